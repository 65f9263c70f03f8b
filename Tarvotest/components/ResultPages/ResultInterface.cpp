/*
 * Receives the record of a finished measurement, decides whether its result pages open or its
 * failure is shown, and later writes its files as one set. setResult keeps the record in m_result,
 * and the save methods read it from there. A save runs from saveResult to saveResultSet, which
 * opens m_set, lets the writers and the pictures put their files into its private folder, and then
 * finishes it. Failures on the way are collected in m_set, so one bad file keeps the whole set out
 * of the result folder. Writers are looked up by the record's m_method in two maps, one for
 * summary files and one for sub-results.
 */
#include "ResultInterface.h"

#include "Color24Output.h"
#include "CustomOutput.h"
#include "DistortOutput.h"
#include "EsfrResult.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ObjectBase.h"
#include "AnalysisPage/roishow/ResultMsgManager.h"
#include "ResultSaveBase2.h"
#include "RunReason.h"
#include "ResultPages/DotPatternResult/DotPatternResultSave.h"
#include "ResultPages/SFRplusResult/SFRplusResultSave.h"
#include "ResultPages/esfrResult/EsfrResultSave.h"
#include "ResultPages/DynamicRange/DRResultSave.h"
#include "ResultPages/GrayChartResult/GryChartResultSave.h"
#include "ResultPages/mtfresult/SFRResultSave.h"
#include "ResultPages/siemensstarResult/SimensStarResultSave.h"
#include "ResultPages/tvlineResult/TvlineResultSave.h"
#include "SFRplusOutput.h"
#include "StatusText.h"
#include "TvLineResult.h"

#include "ResultPages/WindowPicture.h"
#include "SafeSave.h"
#include "TextValue.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QImage>
#include <QImageWriter>

#include <memory>
#include <vector>

namespace {

// A factory that builds the writer WRITER for one file.
template <typename Writer>
ResultInterface::WriterFactory writerFactory()
{
    // The caller owns the new writer; writeOne holds it in a unique_ptr.
    return [](const QString& path, ResultInterface* ri, ObjectBase* record) -> ResultSaveBase2* {
        return new Writer(path, ri, record);
    };
}

// The result files of each kind: its writer writes the kind's summary file
// and, for kinds with a file-name ending, the file of each of its records
// that a composite output (eSFR, SFRplus, custom chart) holds. Records of
// any other kind have no result file: saving them writes nothing and
// succeeds.
struct KindFiles
{
    int kind;
    ResultInterface::WriterFactory writer;
    // The ending starts with its own underscore and follows a name part that ends in one, so
    // sub-result 2 of prefix run7 becomes run7_2__SFR.csv.
    const char* subResultEnding;   // null: no file as a sub-result
};

// METHOD_CUSTOM has no row, so a custom chart gets no summary file, only the files of its
// sub-results.
const KindFiles kKindFiles[] = {
    {METHOD_TVLINE, writerFactory<TvlineResultSave>(), "_TvLine.csv"},
    {METHOD_MTF, writerFactory<SFRResultSave>(), "_SFR.csv"},
    {METHOD_DR, writerFactory<DRResultSave>(), "_DynamicRange.csv"},
    {METHOD_GRAYCHART, writerFactory<GryChartResultSave>(), nullptr},
    {METHOD_SIEMENS, writerFactory<SimensStarResultSave>(), "_SiemensStar.csv"},
    {METHOD_ESFR, writerFactory<EsfrResultSave>(), nullptr},
    {METHOD_SFRPLUS, writerFactory<SFRplusResultSave>(), nullptr},
    {METHOD_DOTPATTERN, writerFactory<DotPatternResultSave>(), nullptr},
};

// A kind added here also needs a branch in subResultsOf, or its list of sub-results stays empty.
bool isComposite(int kind)
{
    return kind == METHOD_ESFR || kind == METHOD_SFRPLUS || kind == METHOD_CUSTOM;
}

// The vector is a copy, but the records in it still belong to RECORD. Their order matters, because
// the position gives the number in the file name. Entries may be null, so callers check each one.
std::vector<ObjectBase*> subResultsOf(ObjectBase* record)
{
    if (auto* esfr = qobject_cast<EsfrResult*>(record))
        return std::vector<ObjectBase*>(esfr->subResults.begin(), esfr->subResults.end());
    if (auto* plus = qobject_cast<SFRplusOutput*>(record))
        return plus->subResults;
    if (auto* custom = qobject_cast<CustomOutput*>(record))
        return custom->outputVec();
    return {};
}

} // namespace

ResultInterface::ResultInterface(QObject* parent)
    : QObject(parent)
{
    connect(ResultMsgManager::instance(), &ResultMsgManager::imgPath, this, &ResultInterface::setImgPath);
    // The table goes through the public setters, so a later call for the same kind replaces the
    // entry made here.
    for (const KindFiles& files : kKindFiles) {
        setSummaryWriter(files.kind, files.writer);
        if (files.subResultEnding)
            setSubResultWriter(files.kind, QLatin1String(files.subResultEnding), files.writer);
    }
}

ResultInterface::~ResultInterface() = default;

QObject* ResultInterface::result() const
{
    // For callers that know a record is set. The save methods read m_result directly and handle a
    // null themselves.
    ASSERT(m_result);
    return m_result.data();
}

void ResultInterface::setSummaryWriter(int kind, WriterFactory factory)
{
    m_summaryWriters[kind] = std::move(factory);
}

void ResultInterface::setSubResultWriter(int kind, const QString& ending, WriterFactory factory)
{
    m_subWriters[kind] = std::make_pair(ending, std::move(factory));
}

// The type's own error code wins over m_nResult when it is not zero: errCode 5 with m_nResult 0
// gives 5, errCode 0 with m_nResult -3 gives -3. A null record counts as failed.
int ResultInterface::statusOf(const ObjectBase* record)
{
    if (!record)
        return TARVO_ERROR_FAILED;
    int own = 0;
    if (auto* tv = qobject_cast<const TvLineResult*>(record))
        own = tv->errCode;
    else if (auto* color = qobject_cast<const Color24Output*>(record))
        own = color->errCode;
    else if (auto* distort = qobject_cast<const DistortOutput*>(record))
        own = distort->reErrCode;
    return own != 0 ? own : record->m_nResult;
}

QString ResultInterface::failureText(const ObjectBase* record)
{
    // The leading :: is needed, since the member of the same name would otherwise hide the free
    // function.
    return ::failureText(statusOf(record), runReason(record));
}

void ResultInterface::setResult(QObject* pObj)
{
    // Stored before any check, so even a null, failed or unknown record replaces the earlier one
    // and is what a later save works on.
    m_result = pObj;
    ObjectBase* record = dynamic_cast<ObjectBase*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    const int kind = record->m_method;
    if (kind < METHOD_TVLINE || kind > METHOD_CUSTOM)
        return;

    // Sent before the status is checked, so the adjusted image goes out for a failed run too.
    if (auto* tv = qobject_cast<TvLineResult*>(record)) {
        Logger::instance()->logToConsole(LOG_DEBUG, "tvline lmt: %d", tv->lmt);
        QImage adjust = tv->adjustImg;
        emit ResultMsgManager::instance()->tvlineAdjustImg(adjust);
    }

    // Any nonzero status stops here, whereas saveResultSet refuses only negative ones.
    const int status = statusOf(record);
    if (status != 0) {
        // A failed run never opens its result pages: its status text is shown.
        logBoth(LOG_ERROR, QStringLiteral("analysis of kind %1 failed: %2").arg(kind).arg(status));
        notifyCritical(QString(), failureText(record));
        return;
    }

    // Kinds that break out of the switch reach resultAnalysisOK; those that return do not announce
    // anything.
    switch (kind) {
    case METHOD_DISTORT:
    case METHOD_FOV:
        return;   // shown by their own pages
    case METHOD_GRAYCHART:
        Logger::instance()->logToConsole(LOG_DEBUG, "result analysis ok!!");
        break;
    case METHOD_ESFR:
        Logger::instance()->logToConsole(LOG_DEBUG, "result num: %d", int(subResultsOf(record).size()));
        Logger::instance()->logToConsole(LOG_DEBUG, "result analysis OK!!!");
        break;
    case METHOD_SFRPLUS:
        logBoth(LOG_ERROR, QStringLiteral("result analysis OK"));
        break;
    case METHOD_TVLINE:
    case METHOD_MTF:
    case METHOD_DR:
    case METHOD_COLOR24:
    case METHOD_SIEMENS:
    case METHOD_DOTPATTERN:
    case METHOD_CUSTOM:
        break;
    default:
        return;   // 2 and 6 name no measurement
    }
    emit resultAnalysisOK(pObj);
}

// WHY goes to the log and TEXT to the operator; with an empty TEXT the general save error is shown
// instead.
void ResultInterface::reportSaveFailure(const QString& why, const QString& text)
{
    logBoth(LOG_ERROR, why);
    const QString shown = text.isEmpty() ? errorText(TARVO_ERROR_SAVE_RESULT) : text;
    notifyCritical(tr("Error"), shown);
    emit saveResultFailed(shown);
}

// Splits the path into folder and prefix: /data/run7 saves into /data with names that begin with
// run7. The folder may still be absent, since saveResultSet makes it.
void ResultInterface::saveResult(QString szSavePath, bool bClose)
{
    // The prefix is the last element; no element may climb out of the
    // folder the operator chose, and no control character may enter a name.
    const QFileInfo target(szSavePath);
    const QString problem = ResultFileSet::pathProblem(szSavePath);
    if (!problem.isEmpty()) {
        reportSaveFailure(QStringLiteral("result path not allowed: %1").arg(szSavePath),
                          errorText(TARVO_ERROR_SAVE_RESULT) + QLatin1Char('\n') + problem);
        return;
    }
    saveResultSet(target.path(), target.fileName(), bClose);
}

// Each way out emits exactly one of saveResultFailed and saveResultFinished, so a listener can
// wait for either.
void ResultInterface::saveResultSet(QString folder, QString prefix, bool bClose, QVariantList pictures)
{
    ObjectBase* record = dynamic_cast<ObjectBase*>(m_result.data());
    if (!record) {
        reportSaveFailure(QStringLiteral("result obj not set"));
        return;
    }
    if (statusOf(record) < 0) {
        // A failed run is never saved as a result; the operator is told why.
        logBoth(LOG_DEBUG, QStringLiteral("result not ok"));
        const QString text = failureText(record);
        notifyCritical(tr("Error"), text);
        emit saveResultFailed(text);
        return;
    }
    // The prefix names files in the chosen folder: it must be a plain name.
    const QString nameProblem = ResultFileSet::nameProblem(prefix);
    if (!nameProblem.isEmpty()) {
        reportSaveFailure(QStringLiteral("result file prefix not allowed: %1").arg(prefix),
                          errorText(TARVO_ERROR_SAVE_RESULT) + QLatin1Char('\n') + nameProblem);
        return;
    }
    // The link test comes first because exists() follows links and reports a dangling one as
    // absent. A link therefore skips mkpath and is refused by beginSave with its own reason.
    if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
        reportSaveFailure(QStringLiteral("result folder cannot be made: %1").arg(folder),
                          tr("不能创建结果文件夹 %1").arg(QDir::cleanPath(folder)));
        return;
    }
    // From here on the set is open, and finishSave must be reached to place or drop its files.
    const QString problem = beginSave(folder);
    if (!problem.isEmpty()) {
        reportSaveFailure(QStringLiteral("result folder refused: %1").arg(problem),
                          errorText(TARVO_ERROR_SAVE_RESULT) + QLatin1Char('\n') + problem);
        return;
    }
    // The return value is not needed: each failure is already noted in m_set. Going on to the
    // pictures lets the final message name all files that failed.
    writeResultFiles(prefix);
    // The windows' pictures are numbered (NAME_<n>.bmp): a save with fewer
    // windows replaces the earlier pictures too.
    static const QRegularExpression numberedPicture(QStringLiteral("^(.*_)[0-9]+(\\.[A-Za-z]+)$"));
    for (const QVariant& entry : pictures) {
        const QVariantList pair = entry.toList();
        QObject* item = pair.value(0).value<QObject*>();
        const QString name = pair.value(1).toString();
        // For run7_window_3.bmp the captures are run7_window_ and .bmp, which claims that name
        // with any number. Without pictures nothing is claimed here, and earlier pictures stay.
        const QRegularExpressionMatch numbered = numberedPicture.match(name);
        if (numbered.hasMatch())
            m_set.claimNumbered(numbered.captured(1), {numbered.captured(2)});
        savePicture(item, name);
    }
    // Pictures left out because their window was closed are not among these failures, so the save
    // can still succeed.
    const QStringList failures = finishSave();
    if (!failures.isEmpty()) {
        reportSaveFailure(QStringLiteral("a result file of %1/%2 was not written").arg(folder, prefix),
                          errorText(TARVO_ERROR_SAVE_RESULT) + QLatin1Char('\n') + failures.join(QLatin1Char('\n')));
        return;
    }
    emit saveResultFinished(bClose);
}

// Opening a set drops one that is still open, together with its staged files.
QString ResultInterface::beginSave(QString folder)
{
    return m_set.begin(folder);
}

QString ResultInterface::stagedPath(QString name)
{
    return m_set.stagedPath(name);
}

// One noted failure is enough for finishSave to put nothing in place.
void ResultInterface::noteFailure(QString name, QString why)
{
    m_set.fail(name, why);
}

QStringList ResultInterface::finishSave()
{
    return m_set.finish();
}

// Runs one writer on the staged path of NAME. Every failure is recorded in m_set before false is
// returned, so callers need not report it again.
bool ResultInterface::writeOne(const QString& name, const WriterFactory& factory, ObjectBase* record)
{
    // Asking for the path also enters NAME in the set, and finish then demands that the file
    // exists.
    const QString path = m_set.stagedPath(name);
    if (path.isEmpty()) {
        m_set.fail(name, tr("不是一个简单的文件名"));
        return false;
    }
    std::unique_ptr<ResultSaveBase2> writer(factory(path, this, record));
    if (!writer) {
        m_set.fail(name, tr("没有此结果的文件写入器"));
        return false;
    }
    const int hr = writer->doSave();
    if (hr >= 0)
        return true;
    QString why = writer->errorText();
    // The writer knows only the private folder, which is gone once the set ends, so the message is
    // changed to show the file's final place.
    why.replace(path, QDir(m_set.folder()).filePath(name));
    m_set.fail(name, why.isEmpty() ? errorText(hr) : why);
    return false;
}

bool ResultInterface::writeResultFiles(QString prefix)
{
    ObjectBase* record = dynamic_cast<ObjectBase*>(m_result.data());
    if (!m_set.isOpen())
        return false;
    if (!record) {
        m_set.fail(prefix, tr("没有结果"));
        return false;
    }
    const int kind = record->m_method;
    bool ok = true;

    auto summary = m_summaryWriters.find(kind);
    // A kind without a summary writer is no failure; ok stays true.
    if (summary != m_summaryWriters.end())
        ok = writeOne(prefix + QStringLiteral("_summary.csv"), summary->second, record) && ok;

    if (isComposite(kind)) {
        const std::vector<ObjectBase*> subs = subResultsOf(record);
        QStringList endings;
        // Endings of all sub-result kinds are claimed, not just those in this record, so an
        // earlier save's files of another kind are covered too.
        for (const auto& writer : m_subWriters)
            endings << QLatin1Char('_') + writer.second.first;
        // If the last save wrote run7_1 to run7_5 and this one has three sub-results, the files
        // numbered 4 and 5 become candidates for removal. So does the old file of a sub-result
        // skipped below.
        m_set.claimNumbered(prefix + QLatin1Char('_'), endings);
        int i = 0;
        for (ObjectBase* sub : subs) {
            ++i;
            if (!sub || statusOf(sub) < 0)
                continue;   // a failed sub-result uses up its number
            if (sub->m_method == METHOD_TVLINE && kind == METHOD_ESFR) {
                if (auto* tv = qobject_cast<TvLineResult*>(sub))
                    Logger::instance()->logToConsole(LOG_DEBUG, "mtf,size: %d", int(tv->getMoudle().size()));
            }
            // The loop goes on after a failure so that each bad file gets its own line.
            if (saveSubResult(QStringLiteral("%1_%2_").arg(prefix).arg(i), sub) < 0)
                ok = false;
        }
    }
    return ok;
}

bool ResultInterface::savePicture(QObject* item, QString name)
{
    // With no open set or an unsuitable name the test is false, and the empty staged path below
    // records the failure.
    if (m_set.isOpen() && kelvane::isSafeName(name) && !WindowPicture::isShown(item)) {
        // Closed (or already released) before the save: left out, with a
        // line in the message.
        m_set.leaveOut(name, WindowPicture::closedText());
        return true;
    }
    const QString path = m_set.stagedPath(name);
    if (path.isEmpty()) {
        m_set.fail(name, m_set.isOpen() ? tr("不是一个简单的文件名") : tr("没有打开的保存"));
        return false;
    }
    QImage picture;
    QString why;
    if (!WindowPicture::grab(item, &picture, &why)) {
        m_set.fail(name, why);
        return false;
    }
    // The picture is encoded in memory first, so an encoder error leaves no partial file behind.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The name's suffix picks the format: a name ending in .bmp is written as bmp.
    QImageWriter writer(&buffer, QFileInfo(name).suffix().toLatin1());
    if (!writer.write(picture)) {
        m_set.fail(name, writer.errorString());
        return false;
    }
    if (!saveFileContents(path, bytes, &why)) {
        why.replace(path, QDir(m_set.folder()).filePath(name));
        m_set.fail(name, why);
        return false;
    }
    return true;
}

// PATH is only the start of a file name, such as run7_2_, and SUB must not be null. A kind without
// a writer returns 0, so it does not count as a failure.
int ResultInterface::saveSubResult(const QString& path, ObjectBase* sub)
{
    auto it = m_subWriters.find(sub->m_method);
    if (it == m_subWriters.end())
        return 0;
    return writeOne(path + it->second.first, it->second.second, sub) ? 0 : TARVO_ERROR_SAVE_RESULT;
}

// Only remembers the image path, in the same field as setImgPath; the later call wins. It writes
// no file.
void ResultInterface::saveResultNew(QString, QString qstrImgPath, bool)
{
    m_imgPath = qstrImgPath;
}

void ResultInterface::setImgPath(QString szPath)
{
    m_imgPath = szPath;
}
