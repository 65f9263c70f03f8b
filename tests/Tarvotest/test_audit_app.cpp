// Program start-up lines, the result-file table blocks of saveTable, saves of
// records that have no result file, and the catalogue entries of the
// program's windows and controls.
#include "Color24Output.h"
#include "CustomOutput.h"
#include "DistortOutput.h"
#include "DotPatternOutput.h"
#include "DynamicRangeOutput.h"
#include "EsfrResult.h"
#include "FovOutput.h"
#include "GrayChartOutput.h"
#include "Logger.h"
#include "MainPage/Translator.h"
#include "MaterialUI/Device.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "ProgramStart.h"
#include "RecordOfKind.h"
#include "RecordingNotifier.h"
#include "ResultSaveFixture.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/ResultSaveBase2.h"
#include "SFRplusOutput.h"
#include "SiemensStarOutput.h"
#include "TvLineResult.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A writer whose table area writes three tables through saveTable.
class ThreeTables : public ResultSaveBase2
{
public:
    using ResultSaveBase2::ResultSaveBase2;

protected:
    // These areas add nothing and return 0, which counts as success, so the tables in the saved
    // file come from saveTableArea alone.
    TARVORETURN saveSpareArea1() override { return 0; }
    TARVORETURN saveSummaryArea() override { return 0; }
    TARVORETURN saveSpareArea2() override { return 0; }
    TARVORETURN saveExtraArea() override { return 0; }
    TARVORETURN saveTableArea() override
    {
        QString names[3] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // The data has two columns under three names, so its row has one field fewer than the
        // header: 0.5000,2.00,, under a,b,c,,.
        cv::Mat data = (cv::Mat_<float>(1, 2) << 0.5f, 2.0f);
        for (int i = 0; i < 3; ++i) {
            // The arguments are the same on each pass and carry no number, so the numbers in the
            // file have to come from the writer's own count.
            const TARVORETURN hr = saveTable(names, 3, data);
            if (hr < 0)
                return hr;
        }
        return 0;
    }
};

// Matches the factory signature that setSummaryWriter takes. It keeps no pointer to the new
// writer, which passes to the caller.
ResultSaveBase2* makeThreeTables(const QString& path, ResultInterface* ri, ObjectBase* rec)
{
    return new ThreeTables(path, ri, rec);
}

using AuditSave = ResultSaveTest;

} // namespace

TEST_F(AuditSave, TablesOfOneFileAreNumberedInOrder)
{
    // Three blocks in one file carry their own numbers, so a reader can tell
    // them apart.
    ri.setSummaryWriter(5, makeThreeTables);
    GrayChartOutput grey;
    // The method number selects the registered writer, so it has to equal the 5 given to
    // setSummaryWriter.
    grey.m_method = 5;
    ri.setResult(&grey);
    ri.saveResult(dir.filePath(QStringLiteral("g")), false);
    QByteArray body;
    ASSERT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("g_summary.csv")), &body));
    for (int k = 0; k < 3; ++k) {
        // For k = 1 this is the whole block from TABLE,1,BEGIN_0 to TABLE,1,END. If all three
        // tables were numbered 0, block 0 would be found three times and blocks 1 and 2 not at
        // all, so a count of exactly 1 for each k catches repeated numbers.
        const QByteArray block = "TABLE," + QByteArray::number(k) + ",BEGIN_0,\r\na,b,c,,\r\n0.5000,2.00,,\r\n,\r\nTABLE,"
            + QByteArray::number(k) + ",END,\r\n";
        EXPECT_EQ(body.count(block), 1) << k << body.constData();
    }
    // Numbering starts at 0, so three tables end at number 2.
    EXPECT_FALSE(body.contains("TABLE,3,"));
}

TEST_F(AuditSave, KindsWithoutResultFileEndTheSave)
{
    // Kinds that have no result file still end with saveResultFinished,
    // write nothing and tell the operator nothing.
    for (int kind : {2, 4, 6, 7, 12}) {
        SCOPED_TRACE(kind);
        auto record = recordOfKind(kind);
        ri.setResult(record.get());
        // Cleared after setResult, so that only messages raised by the save itself are counted.
        rec.messages.clear();
        QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
        QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
        ri.saveResult(dir.filePath(QStringLiteral("k")), true);
        EXPECT_EQ(done.count(), 1);
        EXPECT_EQ(failed.count(), 0);
        EXPECT_TRUE(rec.messages.isEmpty());
        EXPECT_TRUE(files().isEmpty());
    }

    // A custom output whose sub-results have no files of their own.
    Color24Output color;
    color.m_method = 4;
    FovOutput fov;
    fov.m_method = 12;
    CustomOutput custom;
    custom.m_method = 13;
    // Kinds 4 and 12 both appear in the loop above, so a list made only of them leaves nothing to
    // write, yet the save still has to finish once.
    custom.setOutputVec({&color, &fov});
    ri.setResult(&custom);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    QSignalSpy failed(&ri, &ResultInterface::saveResultFailed);
    ri.saveResult(dir.filePath(QStringLiteral("custom_k")), false);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_TRUE(files().isEmpty());

    // A Siemens-star sub-result gets a file of its own, numbered by its
    // place in the list.
    SiemensStarOutput star;
    star.m_method = 8;
    // The result interface already holds this custom output, so the new list is picked up without
    // another setResult. The star is second in the list and gets number 2: the colour result
    // before it writes no file but still uses up number 1.
    custom.setOutputVec({&color, &star});
    ri.saveResult(dir.filePath(QStringLiteral("custom_k")), false);
    // The spy also counted the previous save, hence 2 and not 1.
    EXPECT_EQ(done.count(), 2);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(files(), QStringList({QStringLiteral("custom_k_2__SiemensStar.csv")}));
}

TEST_F(AuditSave, SfrPlusResultIsLoggedAtErrorLevel)
{
    // The log is moved before setResult, because the line looked for below is written during that
    // call.
    Logger::instance()->setPath(dir.filePath(QStringLiteral("log")));
    SFRplusOutput plus;
    plus.m_method = 10;
    QSignalSpy ok(&ri, &ResultInterface::resultAnalysisOK);
    ri.setResult(&plus);
    EXPECT_EQ(ok.count(), 1);
    QFile log(Logger::instance()->currentFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(log.readAll());
    // Brackets and braces are escaped to match them literally. Level and text must stand next to
    // each other, so the same text logged at another level does not match.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\[LOG_ERROR\\] \\{result analysis OK\\}"))))
        << text.toStdString();
    // The logger is one shared instance, so it is pointed away from the temporary folder before
    // that folder goes.
    Logger::instance()->setPath(QDir::currentPath() + QStringLiteral("/log/"));
}

TEST(AuditCatalogue, WindowsControlsAndChartFamilies)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    Translator* t = Translator::instance();
    QCoreApplication::installTranslator(t);
    struct Row { const char* context; const char* source; const char* en; const char* zh; };
    // The context is part of the key, so Cancel is listed once for each window. Without an entry,
    // translate returns the source text, so rows whose expected text differs from the source, such
    // as about and About, show that the catalogue was really read.
    const Row rows[] = {
        {"AppWindow", "Next", "Next", "下一步"},
        {"AppWindow", "Cancel", "Cancel", "取消"},
        {"MessageDlg", "OK", "OK", "确定"},
        {"MessageDlg", "Cancel", "Cancel", "取消"},
        {"MessageDlg", "Prompt", "Prompt", "提示"},
        {"Chart", "分辨率测试卡", "Resolution Charts", "分辨率测试卡"},
        {"ThumbView", "about", "About", "关于..."},
        {"LanguageSetting", "Chinese", "Chinese", "中文"},
        {"Advertisement", "关闭广告", "CLOSE", "关闭广告"},
        {"ImgPreview", "Error", "Error", "错误"},
    };
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("English")));
    for (const Row& r : rows)
        EXPECT_EQ(QCoreApplication::translate(r.context, r.source), QString::fromUtf8(r.en)) << r.context << r.source;
    EXPECT_EQ(Device::nameFor(Device::Computer), QStringLiteral("computer"));
    // The translator stays installed while its language is replaced, and the same keys must now
    // give the other column.
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("Chinese")));
    for (const Row& r : rows)
        EXPECT_EQ(QCoreApplication::translate(r.context, r.source), QString::fromUtf8(r.zh)) << r.context << r.source;
    EXPECT_EQ(Device::nameFor(Device::Computer), QStringLiteral("电脑"));
    EXPECT_EQ(Device::nameFor(Device::Unknown), QStringLiteral("设备"));
    // The translator is shared, and left installed it would turn the texts of later tests into
    // Chinese.
    QCoreApplication::removeTranslator(t);
}

TEST(AuditStartup, FolderLinesNameTheFolderAsItIs)
{
    ASSERT_TRUE(QFile::exists(programPath())) << programPath().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Links in the temporary path are resolved first, so that the comparison is made with the
    // folder's real path.
    const QString folder = QDir(dir.path()).canonicalPath();
    const StartRun run = startIn(folder);
    ASSERT_TRUE(run.started);
    const QString& output = run.output;
    // Whole lines are compared, so a folder printed in quotes or with anything after it does not
    // match.
    const QStringList lines = output.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("In main appDir = ") + folder)) << output.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("languageProfile = ") + folder + QStringLiteral("/config.ini")))
        << output.toStdString();
}
