// The result interface: the status check of every kind, the adjusted
// TV-line image, the guarded record, and saves through the kinds' writers.
#include "BorrowedSubRecords.h"
#include "AnalysisPage/roishow/ResultMsgManager.h"
#include "Color24Output.h"
#include "CustomOutput.h"
#include "DistortOutput.h"
#include "DotPatternOutput.h"
#include "DynamicRangeOutput.h"
#include "EsfrResult.h"
#include "FovOutput.h"
#include "GrayChartOutput.h"
#include "Logger.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "RecordOfKind.h"
#include "RecordingNotifier.h"
#include "RunReason.h"
#include "ResultSaveFixture.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/ResultSaveBase2.h"
#include "ResultPages/SaveResultVB.h"
#include "SFRplusOutput.h"
#include "SiemensStarOutput.h"
#include "StatusText.h"
#include "TvLineResult.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes "<kind>,<status>," as its only table line.
class KindWriter : public ResultSaveBase2
{
public:
    using ResultSaveBase2::ResultSaveBase2;
    static int failWith;

protected:
    TARVORETURN saveSpareArea1() override { return 0; }
    TARVORETURN saveSummaryArea() override { return failWith; }
    TARVORETURN saveSpareArea2() override { return 0; }
    TARVORETURN saveExtraArea() override { return 0; }
    TARVORETURN saveTableArea() override
    {
        return writeText(QStringLiteral("%1,%2,\n").arg(m_pSubResult->m_method).arg(m_pSubResult->m_nResult));
    }
};
int KindWriter::failWith = 0;

ResultSaveBase2* makeKindWriter(const QString& path, ResultInterface* ri, ObjectBase* rec)
{
    return new KindWriter(path, ri, rec);
}

// Stores a failure code where the kind keeps it.
void setStatus(ObjectBase* r, int code)
{
    if (auto* tv = qobject_cast<TvLineResult*>(r))
        tv->errCode = code;
    else if (auto* c = qobject_cast<Color24Output*>(r))
        c->errCode = code;
    else if (auto* d = qobject_cast<DistortOutput*>(r))
        d->reErrCode = code;
    else
        r->m_nResult = code;
}

// A writer whose table area writes three tables through saveTable.
class ThreeTables : public ResultSaveBase2
{
public:
    using ResultSaveBase2::ResultSaveBase2;

protected:
    TARVORETURN saveSpareArea1() override { return 0; }
    TARVORETURN saveSummaryArea() override { return 0; }
    TARVORETURN saveSpareArea2() override { return 0; }
    TARVORETURN saveExtraArea() override { return 0; }
    TARVORETURN saveTableArea() override
    {
        QString names[3] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        cv::Mat data = (cv::Mat_<float>(1, 2) << 0.5f, 2.0f);
        for (int i = 0; i < 3; ++i) {
            const TARVORETURN hr = saveTable(names, 3, data);
            if (hr < 0)
                return hr;
        }
        return 0;
    }
};

ResultSaveBase2* makeThreeTables(const QString& path, ResultInterface* ri, ObjectBase* rec)
{
    return new ThreeTables(path, ri, rec);
}

class ResultIface : public ResultSaveTest
{
protected:
    void SetUp() override
    {
        ResultSaveTest::SetUp();
        KindWriter::failWith = 0;
    }
};

} // namespace

TEST_F(ResultIface, StatusOfEveryKind)
{
    // kind, whether a good record is announced
    const std::pair<int, bool> kinds[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}, {5, true},
                                          {6, false}, {7, false}, {8, true}, {9, true}, {10, true}, {11, true},
                                          {12, false}, {13, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.first);
        QSignalSpy ok(&ri, &ResultInterface::resultAnalysisOK);
        auto good = recordOfKind(k.first);
        rec.messages.clear();
        ri.setResult(good.get());
        EXPECT_EQ(ri.m_result.data(), good.get());
        EXPECT_EQ(ok.count(), k.second ? 1 : 0);
        EXPECT_TRUE(rec.messages.isEmpty());

        // A failed run is never announced: its status text is shown.
        auto bad = recordOfKind(k.first);
        setStatus(bad.get(), -10);
        ri.setResult(bad.get());
        EXPECT_EQ(ok.count(), k.second ? 1 : 0);
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages[0].kind, Notifier::Critical);
        EXPECT_EQ(rec.messages[0].text, errorText(-10));
    }
}

// Any record can carry the reason of its failure: the operator reads the
// status text and, on its own line, that reason; a record without one shows
// the status text alone. A refused save says the same.
TEST_F(ResultIface, FailedRecordShowsItsReasonAfterItsStatus)
{
    const QString why = QStringLiteral("patch 9 (row 2, column 3) is uneven");
    for (int kind = METHOD_TVLINE; kind <= METHOD_CUSTOM; ++kind) {
        SCOPED_TRACE(kind);
        auto bad = recordOfKind(kind);
        setStatus(bad.get(), TARVO_ERROR_CHART_PATCH);
        setRunReason(bad.get(), why);
        rec.messages.clear();
        ri.setResult(bad.get());
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_CHART_PATCH) + QLatin1Char('\n') + why);

        rec.messages.clear();
        QSignalSpy refused(&ri, &ResultInterface::saveResultFailed);
        ri.saveResult(dir.filePath(QStringLiteral("bad")), false);
        ASSERT_EQ(refused.count(), 1);
        EXPECT_EQ(refused.at(0).at(0).toString(), errorText(TARVO_ERROR_CHART_PATCH) + QLatin1Char('\n') + why);
    }
    Color24Output color;
    color.m_method = METHOD_COLOR24;
    color.errCode = TARVO_ERROR_CHART_PATCH;
    rec.messages.clear();
    ri.setResult(&color);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(TARVO_ERROR_CHART_PATCH));
}

TEST_F(ResultIface, UnknownKindsAndNull)
{
    QSignalSpy ok(&ri, &ResultInterface::resultAnalysisOK);
    for (int kind : {-1, 14, 99}) {
        auto r = recordOfKind(kind);
        setStatus(r.get(), -3);
        ri.setResult(r.get());
        EXPECT_EQ(ri.m_result.data(), r.get());
    }
    ri.setResult(nullptr);
    EXPECT_EQ(ok.count(), 0);
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(ResultIface, TvLineAdjustedImageGoesOutFirst)
{
    TvLineResult tv;
    tv.adjustImg = QImage(7, 5, QImage::Format_RGB32);
    tv.errCode = -6;
    QSize received;
    int messagesAtSignal = -1;
    auto c = QObject::connect(ResultMsgManager::instance(), &ResultMsgManager::tvlineAdjustImg, [&](QImage& img) {
        received = img.size();
        messagesAtSignal = rec.messages.size();
    });
    QSignalSpy ok(&ri, &ResultInterface::resultAnalysisOK);
    ri.setResult(&tv);
    QObject::disconnect(c);
    EXPECT_EQ(received, QSize(7, 5));
    EXPECT_EQ(messagesAtSignal, 0);
    EXPECT_EQ(ok.count(), 0);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(-6));
}

TEST_F(ResultIface, DeletedRecordIsNotSaved)
{
    ri.setSummaryWriter(1, makeKindWriter);
    QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    {
        MtfResult r;
        ri.setResult(&r);
    }
    EXPECT_EQ(ri.m_result.data(), nullptr);
    ri.saveResult(dir.filePath(QStringLiteral("x")), true);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ResultIface, SaveThroughTheKindsWriter)
{
    ri.setSummaryWriter(1, makeKindWriter);
    ri.setImgPath(QStringLiteral("/pics/a.png"));
    MtfResult r;
    ri.setResult(&r);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
    ri.saveResult(dir.filePath(QStringLiteral("sub/run")), true);
    ASSERT_EQ(done.count(), 1);
    EXPECT_TRUE(done.at(0).at(0).toBool());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub/run_summary.csv"))));

    // A writer that fails: reported, the earlier file stays.
    KindWriter::failWith = -5;
    ri.saveResult(dir.filePath(QStringLiteral("sub/run")), false);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(failed.count(), 1);
    ASSERT_FALSE(rec.messages.isEmpty());
    // The message names the file that failed.
    EXPECT_TRUE(rec.messages.last().text.startsWith(errorText(-61)));
    EXPECT_TRUE(rec.messages.last().text.contains(QStringLiteral("run_summary.csv")));
    QByteArray body;
    ASSERT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("sub/run_summary.csv")), &body));
    EXPECT_TRUE(body.contains("1,0,"));
}

TEST_F(ResultIface, KindsWithoutWriterAndFailedRecords)
{
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
    // Kinds that have no result file (dynamic range, colour chart, grey chart,
    // distortion, field of view) still end with saveResultFinished, write
    // nothing and tell the operator nothing.
    for (int kind : {2, 4, 6, 7, 12}) {
        SCOPED_TRACE(kind);
        auto record = recordOfKind(kind);
        ri.setResult(record.get());
        rec.messages.clear();
        const int before = done.count();
        ri.saveResult(dir.filePath(QStringLiteral("k")), true);
        EXPECT_EQ(done.count(), before + 1);
        EXPECT_EQ(failed.count(), 0);
        EXPECT_TRUE(rec.messages.isEmpty());
        EXPECT_TRUE(files().isEmpty());
    }
    EXPECT_EQ(done.count(), 5);

    ri.setSummaryWriter(1, makeKindWriter);
    MtfResult bad;
    bad.m_nResult = -10;
    ri.setResult(&bad);
    rec.messages.clear();
    ri.saveResult(dir.filePath(QStringLiteral("b")), false);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(done.count(), 5);
    EXPECT_TRUE(files().isEmpty());
    // The operator is told why the record was not saved, and the signal carries it.
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].text, errorText(-10));
    EXPECT_EQ(failed.at(0).at(0).toString(), errorText(-10));

    MtfResult good;
    ri.setResult(&good);
    for (const QString& prefix : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a\\b")}) {
        ri.saveResult(dir.path() + QLatin1Char('/') + prefix, false);
    }
    EXPECT_EQ(failed.count(), 5);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ResultIface, CompositeNumbering)
{
    ri.setSubResultWriter(1, QStringLiteral("_SFR.csv"), makeKindWriter);
    ri.setSubResultWriter(0, QStringLiteral("_TvLine.csv"), makeKindWriter);
    MtfResult s1, s2;
    TvLineResult s3;
    Color24Output s4;   // no file, but it uses up its number
    MtfResult s5;
    s2.m_nResult = -1;
    CustomOutput custom;
    custom.setOutputVec({&s1, &s2, &s3, &s4, nullptr, &s5});
    ri.setResult(&custom);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    ri.saveResult(dir.filePath(QStringLiteral("custom_run")), false);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(files(), QStringList({"custom_run_1__SFR.csv", "custom_run_3__TvLine.csv", "custom_run_6__SFR.csv"}));

    // eSFR: summary and sub-results; every file carries the composite's name.
    ri.setSummaryWriter(9, makeKindWriter);
    EsfrResult esfr;
    esfr.subResults = {&s1, &s3};
    const BorrowedSubRecords<EsfrResult> keep{esfr};
    ri.setResult(&esfr);
    ri.saveResult(dir.filePath(QStringLiteral("e")), false);
    EXPECT_EQ(done.count(), 2);
    QFile sub(dir.filePath(QStringLiteral("e_2__TvLine.csv")));
    ASSERT_TRUE(sub.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sub.readLine().startsWith("Tarvotest,2.5.16,ESFR,"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("e_summary.csv"))));
}

// Three blocks in one file carry their own numbers, so a reader can tell
// them apart.
TEST_F(ResultIface, TablesOfOneFileAreNumberedInOrder)
{
    ri.setSummaryWriter(5, makeThreeTables);
    GrayChartOutput grey;
    grey.m_method = 5;
    ri.setResult(&grey);
    ri.saveResult(dir.filePath(QStringLiteral("g")), false);
    QByteArray body;
    ASSERT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("g_summary.csv")), &body));
    for (int k = 0; k < 3; ++k) {
        const QByteArray block = "TABLE," + QByteArray::number(k) + ",BEGIN_0,\r\na,b,c,,\r\n0.5000,2.00,,\r\n,\r\nTABLE,"
            + QByteArray::number(k) + ",END,\r\n";
        EXPECT_EQ(body.count(block), 1) << k << body.constData();
    }
    EXPECT_FALSE(body.contains("TABLE,3,"));
}

// A composite whose sub-results have no files of their own ends its save
// with nothing written; a Siemens-star sub-result gets a file of its own,
// numbered by its place in the list.
TEST_F(ResultIface, CompositeSavesOnlyTheSubResultsThatHaveFiles)
{
    // A custom output whose sub-results have no files of their own.
    Color24Output color;
    color.m_method = 4;
    FovOutput fov;
    fov.m_method = 12;
    CustomOutput custom;
    custom.m_method = 13;
    custom.setOutputVec({&color, &fov});
    ri.setResult(&custom);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
    ri.saveResult(dir.filePath(QStringLiteral("custom_k")), false);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(files().isEmpty());

    SiemensStarOutput star;
    star.m_method = 8;
    custom.setOutputVec({&color, &star});
    ri.saveResult(dir.filePath(QStringLiteral("custom_k")), false);
    EXPECT_EQ(done.count(), 2);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(files(), QStringList({QStringLiteral("custom_k_2__SiemensStar.csv")}));
}

TEST_F(ResultIface, SfrPlusResultIsLoggedAtErrorLevel)
{
    const QString oldPath = Logger::instance()->path();
    Logger::instance()->setPath(dir.filePath(QStringLiteral("log")));
    SFRplusOutput plus;
    plus.m_method = 10;
    QSignalSpy ok(&ri, &ResultInterface::resultAnalysisOK);
    ri.setResult(&plus);
    EXPECT_EQ(ok.count(), 1);
    QFile log(Logger::instance()->currentFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\[LOG_ERROR\\] \\{result analysis OK\\}"))))
        << text.toStdString();
    Logger::instance()->setPath(oldPath);
}

namespace {

// Every file below ROOT, as paths relative to it (hidden ones included).
QStringList treeOf(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Writes a body of BYTES bytes for sub-results of kind 0 (a large file among
// small ones).
class BigTvWriter : public KindWriter
{
public:
    using KindWriter::KindWriter;
    static int bytes;

protected:
    TARVORETURN saveExtraArea() override { return writeText(QString(bytes, QLatin1Char('x'))); }
};
int BigTvWriter::bytes = 0;

ResultSaveBase2* makeBigTvWriter(const QString& path, ResultInterface* ri, ObjectBase* rec)
{
    return new BigTvWriter(path, ri, rec);
}

} // namespace

// Every road into a result folder takes one plain name as the prefix and
// refuses a "Results" that is a link or a file: nothing is written anywhere,
// for every kind of record and every entry point.
TEST_F(ResultIface, HostileNamesAndFoldersWriteNothingAnywhere)
{
    const QString photos = dir.filePath(QStringLiteral("photos"));
    const QString results = photos + QStringLiteral("/Results");
    const QString outside = dir.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(results));
    ASSERT_TRUE(QDir().mkpath(outside));
    const QStringList before = treeOf(dir.path());
    const QString prefixes[] = {QStringLiteral("../../escaped"), QStringLiteral("../escaped"), QStringLiteral("a/b"),
                                QStringLiteral("a\\b"), QStringLiteral("a\nb"), QStringLiteral("a\tb"),
                                QStringLiteral("a\rb"), QStringLiteral("a\x7f"), QStringLiteral(".."),
                                QStringLiteral("."), QString()};
    MtfResult sub1;
    TvLineResult sub2;
    for (int kind : {0, 1, 3, 5, 8, 9, 10, 11, 13}) {
        ri.setSummaryWriter(kind, makeKindWriter);
        ri.setSubResultWriter(kind, QStringLiteral("_k.csv"), makeKindWriter);
    }
    for (int kind : {0, 1, 3, 5, 8, 9, 10, 11, 13}) {
        auto record = recordOfKind(kind);
        // The sub-records live on this stack: the chart records let go of them.
        struct Release
        {
            ObjectBase* r;
            ~Release()
            {
                if (auto* e = qobject_cast<EsfrResult*>(r))
                    e->subResults.clear();
                if (auto* p = qobject_cast<SFRplusOutput*>(r))
                    p->subResults.clear();
            }
        } release{record.get()};
        if (auto* esfr = qobject_cast<EsfrResult*>(record.get()))
            esfr->subResults = {&sub1, &sub2};
        if (auto* plus = qobject_cast<SFRplusOutput*>(record.get()))
            plus->subResults = {&sub1, &sub2};
        if (auto* custom = qobject_cast<CustomOutput*>(record.get()))
            custom->setOutputVec({&sub1, &sub2});
        ri.setResult(record.get());
        for (const QString& prefix : prefixes) {
            SCOPED_TRACE(QStringLiteral("kind %1, prefix \"%2\"").arg(kind).arg(prefix).toStdString());
            QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
            QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
            rec.messages.clear();
            // Folder and prefix in one text: "a/b" there is the prefix b in
            // the folder Results/a (which stays inside); all else is refused.
            const bool oneText = prefix != QLatin1String("a/b");
            if (oneText)
                ri.saveResult(results + QLatin1Char('/') + prefix, false);
            ri.saveResultSet(results, prefix, false);
            EXPECT_EQ(failed.count(), oneText ? 2 : 1);
            EXPECT_EQ(done.count(), 0);
            ASSERT_EQ(rec.messages.size(), oneText ? 2 : 1);   // one message for each refused save
            for (const auto& m : rec.messages)
                EXPECT_TRUE(m.text.contains(QStringLiteral("不是一个简单的文件名"))) << m.text.toStdString();
            EXPECT_EQ(treeOf(dir.path()), before);
        }
    }

    // The picture and report writers of the save windows refuse the same.
    SaveResultVB vb;
    QImage shot(8, 8, QImage::Format_RGB32);
    shot.fill(Qt::white);
    for (const QString& prefix : prefixes) {
        SCOPED_TRACE(prefix.toStdString());
        if (prefix.isEmpty() || prefix == QLatin1String(".") || prefix == QLatin1String(".."))
            continue;   // ".bmp", "..bmp" and "_summary.csv" are plain names
        EXPECT_FALSE(vb.savePicture(QVariant::fromValue(shot), results + QLatin1Char('/') + prefix + ".bmp"));
        EXPECT_FALSE(vb.lastError().isEmpty());
        vb.setPath(results + QLatin1Char('/') + prefix);
        EXPECT_EQ(vb.startWrite(QList<QObject*>{}, nullptr, nullptr), -1);
        EXPECT_FALSE(vb.lastError().isEmpty());
        EXPECT_EQ(treeOf(dir.path()), before);
    }

    // A "Results" that is a link (out of the photo folder) or a file.
    MtfResult good;
    ri.setResult(&good);
    ASSERT_TRUE(QDir(results).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, results));
    for (int road = 0; road < 2; ++road) {
        const QStringList withLink = treeOf(dir.path());
        rec.messages.clear();
        QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
        ri.saveResult(results + QStringLiteral("/IMG_01"), false);
        ri.saveResultSet(results + QLatin1Char('/'), QStringLiteral("IMG_01"), false);
        EXPECT_EQ(vb.createFolder(results), QString());
        EXPECT_TRUE(vb.lastError().contains(results)) << vb.lastError().toStdString();
        EXPECT_FALSE(vb.savePicture(QVariant::fromValue(shot), results + QStringLiteral("/IMG_01.bmp")));
        vb.setPath(results + QStringLiteral("/IMG_01"));
        EXPECT_EQ(vb.startWrite(QList<QObject*>{}, nullptr, nullptr), -1);
        EXPECT_EQ(failed.count(), 2);
        ASSERT_EQ(rec.messages.size(), 2);
        EXPECT_TRUE(rec.messages[0].text.contains(results)) << rec.messages[0].text.toStdString();
        EXPECT_EQ(treeOf(dir.path()), withLink);
        EXPECT_TRUE(QDir(outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Then a plain file of that name.
        ASSERT_TRUE(QFile::remove(results));
        ASSERT_TRUE(tarvotest::writeBytes(results, "x"));
    }
}

// A save is one set: when any file of it fails, the files of the earlier
// save stay exactly as they were and no new file appears; the message names
// the file and the system's reason.
TEST_F(ResultIface, AFailedFileLeavesTheEarlierSetWhole)
{
    ri.setSummaryWriter(9, makeKindWriter);
    ri.setSubResultWriter(1, QStringLiteral("_SFR.csv"), makeKindWriter);
    ri.setSubResultWriter(0, QStringLiteral("_TvLine.csv"), makeBigTvWriter);
    MtfResult s1;
    TvLineResult s2;
    MtfResult s3;
    EsfrResult esfr;
    esfr.subResults = {&s1, &s2, &s3};
    const BorrowedSubRecords<EsfrResult> keep{esfr};
    ri.setResult(&esfr);
    const QString folder = dir.filePath(QStringLiteral("Results"));
    BigTvWriter::bytes = 10;
    ri.saveResult(folder + QStringLiteral("/e"), false);
    const QStringList names = {ResultFileSet::listName(), "e_1__SFR.csv", "e_2__TvLine.csv", "e_3__SFR.csv",
                               "e_summary.csv"};
    ASSERT_EQ(treeOf(folder), names);
    std::map<QString, QByteArray> old;
    for (const QString& n : names)
        old[n] = tarvotest::fileBytes(folder + QLatin1Char('/') + n);

    // The TV-line file no longer fits under the size limit; the others do.
    BigTvWriter::bytes = 400000;
    const int outcome = tarvotest::runUnderFileSizeLimit(100000, [&] {
        QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
        QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
        ri.saveResult(folder + QStringLiteral("/e"), false);
        const QString text = rec.messages.isEmpty() ? QString() : rec.messages.last().text;
        bool ok = failed.count() == 1 && done.count() == 0 && text.contains(QStringLiteral("e_2__TvLine.csv"))
                  && text.contains(QStringLiteral("File too large"));
        for (const QString& n : names)
            ok = ok && tarvotest::fileBytes(folder + QLatin1Char('/') + n) == old[n];
        return ok && treeOf(folder) == names;
    });
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(treeOf(folder), names);
}

// A composite save replaces the whole numbered set: members of an earlier,
// larger save under the same prefix (and the member of a sub-result that
// failed this time) go; other prefixes' files, the operator's own files, a
// link of a member's name and the files it points to stay.
TEST_F(ResultIface, ASmallerCompositeSaveRemovesOnlyTheEarlierMembersItWrote)
{
    ri.setSummaryWriter(9, makeKindWriter);
    ri.setSubResultWriter(1, QStringLiteral("_SFR.csv"), makeKindWriter);
    ri.setSubResultWriter(0, QStringLiteral("_TvLine.csv"), makeKindWriter);
    const QString folder = dir.filePath(QStringLiteral("Results"));
    MtfResult s1, s3, s4;
    TvLineResult s2;
    EsfrResult big;
    big.subResults = {&s1, &s2, &s3, &s4};
    const BorrowedSubRecords<EsfrResult> keepBig{big};
    ri.setResult(&big);
    ri.saveResult(folder + QStringLiteral("/e"), false);
    ri.saveResult(folder + QStringLiteral("/e_1"), false);   // another set whose names look numbered
    ASSERT_EQ(treeOf(folder).size(), 11);
    const QString outside = dir.filePath(QStringLiteral("kept.csv"));
    ASSERT_TRUE(tarvotest::writeBytes(outside, "not a result"));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/e_9__SFR.csv")));
    for (const char* own : {"e_notes.txt", "e_2__TvLine.csv.bak", "e_x__SFR.csv", "e_7__SFR.csv", "e_0.bmp", "e_1.bmp"})
        ASSERT_TRUE(tarvotest::writeBytes(folder + QLatin1Char('/') + QLatin1String(own), "mine"));

    MtfResult t1, t2;
    t2.m_nResult = -1;   // fails this time: its old file is no result of this save
    EsfrResult small;
    small.subResults = {&t1, &t2};
    const BorrowedSubRecords<EsfrResult> keepSmall{small};
    ri.setResult(&small);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    // With pictures of windows closed before the save: left out.
    ri.saveResultSet(folder, QStringLiteral("e"), false,
                     {QVariant(QVariantList{QVariant::fromValue<QObject*>(nullptr), QStringLiteral("e_0.bmp")})});
    EXPECT_EQ(done.count(), 1);
    // What the save put in place (the removed members are not among them).
    EXPECT_EQ(ri.lastSavedFiles(), QStringList({folder + QStringLiteral("/e_summary.csv"),
                                                folder + QStringLiteral("/e_1__SFR.csv")}));
    EXPECT_EQ(treeOf(folder), QStringList({ResultFileSet::listName(), "e_0.bmp", "e_1.bmp", "e_1_1__SFR.csv",
                                           "e_1_2__TvLine.csv", "e_1_3__SFR.csv", "e_1_4__SFR.csv", "e_1__SFR.csv",
                                           "e_1_summary.csv", "e_2__TvLine.csv.bak", "e_7__SFR.csv", "e_9__SFR.csv",
                                           "e_notes.txt", "e_summary.csv", "e_x__SFR.csv"}));
    EXPECT_EQ(tarvotest::fileBytes(outside), QByteArray("not a result"));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/e_9__SFR.csv")).isSymLink());
    for (const char* own : {"e_notes.txt", "e_2__TvLine.csv.bak", "e_x__SFR.csv", "e_7__SFR.csv", "e_0.bmp", "e_1.bmp"})
        EXPECT_EQ(tarvotest::fileBytes(folder + QLatin1Char('/') + QLatin1String(own)), QByteArray("mine")) << own;

    // A member this program wrote that the operator has since replaced with
    // a file of their own is theirs: it stays.
    small.subResults = {&t1, &t2, &s3};
    t2.m_nResult = 0;
    ri.saveResult(folder + QStringLiteral("/e"), false);
    ASSERT_EQ(done.count(), 2);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/e_3__SFR.csv")));
    ASSERT_TRUE(tarvotest::writeBytes(folder + QStringLiteral("/e_3__SFR.csv"), "edited by hand"));
    small.subResults = {&t1};
    ri.saveResult(folder + QStringLiteral("/e"), false);
    ASSERT_EQ(done.count(), 3);
    const QStringList after = treeOf(folder);
    EXPECT_FALSE(after.contains(QStringLiteral("e_2__SFR.csv")));   // this program's, gone
    EXPECT_EQ(tarvotest::fileBytes(folder + QStringLiteral("/e_3__SFR.csv")), QByteArray("edited by hand"));
}

// The result folder may be the photo folder: a save under the photographs'
// own stem removes none of them, however numbered their names look, and
// whatever the list of earlier saves holds (missing, broken, forged, a
// link, a folder, or naming links and folders).
TEST_F(ResultIface, ASaveIntoThePhotoFolderLeavesThePhotographsWhole)
{
    ri.setSummaryWriter(9, makeKindWriter);
    ri.setSubResultWriter(1, QStringLiteral("_SFR.csv"), makeKindWriter);
    const QString folder = dir.filePath(QStringLiteral("photos"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.bmp"));
    ASSERT_TRUE(tarvotest::writeBytes(elsewhere, "far away"));
    std::map<QString, QByteArray> photos;
    for (const char* name : {"shot_1.bmp", "shot_2.bmp", "shot_10.bmp", "shot_1.jpg", "shot_4__SFR.csv", "shot_0.bmp"})
        photos[QLatin1String(name)] = QByteArray("photograph ") + name;
    const QString list = folder + QLatin1Char('/') + ResultFileSet::listName();
    // A line naming the file NAME of the folder: with its own identity, or
    // (OTHER) with another one, as a list copied with the folder would.
    auto entry = [&](const QString& name, bool other) {
        struct stat st {};
        ::lstat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &st);
        return QByteArray::number(qulonglong(st.st_ino) + (other ? 1 : 0)) + '\t' + QByteArray::number(qlonglong(st.st_size)) + '\t'
               + QByteArray::number(qlonglong(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec) + '\t'
               + name.toUtf8() + '\n';
    };
    struct Case
    {
        const char* what;
        std::function<void()> lay;
    };
    const Case cases[] = {
        {"no list", [] {}},
        {"a broken list", [&] { ASSERT_TRUE(tarvotest::writeBytes(list, "\x01\x02shot_1.bmp\nshot_2.bmp\n")); }},
        {"a list of another program", [&] { ASSERT_TRUE(tarvotest::writeBytes(list, "1\t2\t3\tshot_1.bmp\n")); }},
        {"a list naming the photographs with other identities",
         [&] {
             QByteArray text = "tarvotest result files 1\n";
             for (const auto& photo : photos)
                 text += entry(photo.first, true);
             ASSERT_TRUE(tarvotest::writeBytes(list, text));
         }},
        {"a list that is a link to a list elsewhere",
         [&] {
             const QString other = dir.filePath(QStringLiteral("other.list"));
             QByteArray text = "tarvotest result files 1\n";
             text += entry(QStringLiteral("shot_2.bmp"), false);
             ASSERT_TRUE(tarvotest::writeBytes(other, text));
             ASSERT_TRUE(QFile::link(other, list));
         }},
        {"a list that is a folder", [&] { ASSERT_TRUE(QDir().mkpath(list)); }},
        {"a list naming a link and a folder",
         [&] {
             ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/shot_2.bmp")));
             ASSERT_TRUE(QFile::link(elsewhere, folder + QStringLiteral("/shot_2.bmp")));
             photos.erase(QStringLiteral("shot_2.bmp"));
             ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/shot_4.bmp")));
             QByteArray text = "tarvotest result files 1\n";
             text += entry(QStringLiteral("shot_2.bmp"), false);
             text += entry(QStringLiteral("shot_4.bmp"), false);
             ASSERT_TRUE(tarvotest::writeBytes(list, text));
         }},
    };
    MtfResult s1, s2, s3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
        photos[QStringLiteral("shot_2.bmp")] = "photograph shot_2.bmp";
        for (const auto& photo : photos)
            ASSERT_TRUE(tarvotest::writeBytes(folder + QLatin1Char('/') + photo.first, photo.second));
        c.lay();
        // A save with three sub-results and three windows, then one with
        // one sub-result and one window: every numbered name is in reach.
        QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
        for (int subs : {3, 1}) {
            EsfrResult esfr;
            esfr.subResults = {&s1, &s2, &s3};
            esfr.subResults.resize(size_t(subs));
            const BorrowedSubRecords<EsfrResult> keep{esfr};
            ri.setResult(&esfr);
            QVariantList pictures;
            for (int k = 0; k < subs; ++k)
                pictures << QVariant(QVariantList{QVariant::fromValue<QObject*>(nullptr),
                                                 QStringLiteral("shot_%1.bmp").arg(k)});
            ri.saveResultSet(folder, QStringLiteral("shot"), false, pictures);
        }
        EXPECT_EQ(done.count(), 2) << (rec.messages.isEmpty() ? std::string() : rec.messages.last().text.toStdString());
        for (const auto& photo : photos)
            EXPECT_EQ(tarvotest::fileBytes(folder + QLatin1Char('/') + photo.first), photo.second) << photo.first.toStdString();
        EXPECT_EQ(tarvotest::fileBytes(elsewhere), QByteArray("far away"));
        if (QFileInfo(folder + QStringLiteral("/shot_4.bmp")).exists()) {
            EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/shot_4.bmp")).isDir());
        }
        // The photograph that shares its name with sub-result 1 was replaced
        // by it (a file of the same name is the save's own).
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/shot_1__SFR.csv")));
        rec.messages.clear();
    }
}

// A save that fails while its files are put in place (a folder stands where
// one of them goes) puts every earlier file back as it was, whichever file
// it reached: nothing new stays, nothing old is lost, the list of earlier
// saves is unchanged, and the message names the file and why.
TEST_F(ResultIface, AFailedRenamePutsEveryEarlierFileBack)
{
    ri.setSummaryWriter(9, makeKindWriter);
    ri.setSubResultWriter(1, QStringLiteral("_SFR.csv"), makeKindWriter);
    ri.setSubResultWriter(0, QStringLiteral("_TvLine.csv"), makeBigTvWriter);
    const QString folder = dir.filePath(QStringLiteral("Results"));
    MtfResult s1, s3;
    TvLineResult s2;
    EsfrResult esfr;
    const BorrowedSubRecords<EsfrResult> keep{esfr};
    ri.setResult(&esfr);
    // The files are put in place in this order; the obstacle stands at one.
    for (const char* obstacle : {"e_summary.csv", "e_2__TvLine.csv", "e_3__SFR.csv"}) {
        SCOPED_TRACE(obstacle);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        esfr.subResults = {&s1, &s2};
        BigTvWriter::bytes = 10;
        ri.saveResult(folder + QStringLiteral("/e"), false);
        const QString blocked = folder + QLatin1Char('/') + QLatin1String(obstacle);
        QFile::remove(blocked);
        ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/photos")));
        const QStringList before = treeOf(folder);
        std::map<QString, QByteArray> old;
        for (const QString& n : before)
            if (QFileInfo(folder + QLatin1Char('/') + n).isFile())
                old[n] = tarvotest::fileBytes(folder + QLatin1Char('/') + n);

        esfr.subResults = {&s1, &s2, &s3};
        BigTvWriter::bytes = 20;   // every file of this save differs
        rec.messages.clear();
        QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
        QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
        ri.saveResult(folder + QStringLiteral("/e"), false);
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(done.count(), 0);
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_TRUE(rec.messages[0].text.contains(QLatin1String(obstacle))) << rec.messages[0].text.toStdString();
        EXPECT_EQ(treeOf(folder), before);
        for (const auto& file : old)
            EXPECT_EQ(tarvotest::fileBytes(folder + QLatin1Char('/') + file.first), file.second) << file.first.toStdString();
    }
}

// What a killed save leaves (its private folder in Results) is removed by
// the next save there; the folder of a save that still runs is kept.
TEST_F(ResultIface, LeftoversOfAKilledSaveAreRemovedByTheNextSave)
{
    const QString folder = dir.filePath(QStringLiteral("Results"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A process that has ended: a child that exits at once.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const QString dead = folder + QStringLiteral("/.tarvo-save-%1-aB3xYz").arg(gone);
    const QString running = folder + QStringLiteral("/.tarvo-save-1-Qw12Er");
    ASSERT_TRUE(QDir().mkpath(dead));
    ASSERT_TRUE(tarvotest::writeBytes(dead + QStringLiteral("/IMG_summary.csv"), "half"));
    ASSERT_TRUE(QDir().mkpath(running));
    ri.setSummaryWriter(1, makeKindWriter);
    MtfResult r;
    ri.setResult(&r);
    ri.saveResult(folder + QStringLiteral("/IMG"), false);
    EXPECT_EQ(treeOf(folder), QStringList({".tarvo-results.list", ".tarvo-save-1-Qw12Er", "IMG_summary.csv"}));
}
