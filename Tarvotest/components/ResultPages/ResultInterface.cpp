#include "ResultInterface.h"

#include "Color24Output.h"
#include "CustomOutput.h"
#include "DistortOutput.h"
#include "EsfrResult.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ObjectBase.h"
#include "AnalysisPage/ResultMsgManager.h"
#include "ResultSaveBase2.h"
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

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace {

// Kinds whose records are saved to a summary file, and kinds whose
// sub-results of a composite output get a file of their own. Records of any
// other kind have no result file: saving them writes nothing and succeeds.
bool hasSummaryFile(int kind)
{
    switch (kind) {
    case 0: case 1: case 3: case 5: case 8: case 9: case 10: case 11: return true;
    default: return false;
    }
}

bool hasSubResultFile(int kind)
{
    return kind == 0 || kind == 1 || kind == 3 || kind == 8;
}

// A factory that builds the writer WRITER for one file.
template <typename Writer>
ResultInterface::WriterFactory writerFactory()
{
    return [](const QString& path, ResultInterface* ri, ObjectBase* record) -> ResultSaveBase2* {
        return new Writer(path, ri, record);
    };
}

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
    // Each kind's file writers are added here as the result pages of that
    // kind provide them (setSummaryWriter / setSubResultWriter).
    setSummaryWriter(1, writerFactory<SFRResultSave>());
    setSubResultWriter(1, QStringLiteral("_SFR.csv"), writerFactory<SFRResultSave>());
    setSummaryWriter(0, writerFactory<TvlineResultSave>());
    setSubResultWriter(0, QStringLiteral("_TvLine.csv"), writerFactory<TvlineResultSave>());
    setSummaryWriter(8, writerFactory<SimensStarResultSave>());
    setSubResultWriter(8, QStringLiteral("_SiemensStar.csv"), writerFactory<SimensStarResultSave>());
    setSummaryWriter(11, writerFactory<DotPatternResultSave>());
    setSummaryWriter(9, writerFactory<EsfrResultSave>());
    setSummaryWriter(10, writerFactory<SFRplusResultSave>());
    setSummaryWriter(3, writerFactory<DRResultSave>());
    setSubResultWriter(3, QStringLiteral("_DynamicRange.csv"), writerFactory<DRResultSave>());
    setSummaryWriter(5, writerFactory<GryChartResultSave>());
}

ResultInterface::~ResultInterface() = default;

QObject* ResultInterface::result() const
{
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
    QString text = errorText(statusOf(record));
    if (auto* color = qobject_cast<const Color24Output*>(record); color && !color->errText.isEmpty())
        text += QLatin1Char('\n') + color->errText;
    return text;
}

void ResultInterface::setResult(QObject* pObj)
{
    m_result = pObj;
    ObjectBase* record = dynamic_cast<ObjectBase*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    const int kind = record->m_method;
    if (kind < 0 || kind > 13)
        return;

    if (auto* tv = qobject_cast<TvLineResult*>(record)) {
        Logger::instance()->logToConsole(LOG_DEBUG, "tvline lmt: %d", tv->lmt);
        QImage adjust = tv->adjustImg;
        emit ResultMsgManager::instance()->tvlineAdjustImg(adjust);
    }

    const int status = statusOf(record);
    if (status != 0) {
        // A failed run never opens its result pages: its status text is shown.
        logBoth(LOG_ERROR, QStringLiteral("analysis of kind %1 failed: %2").arg(kind).arg(status));
        notifyCritical(QString(), failureText(record));
        return;
    }

    switch (kind) {
    case 2:
    case 6:
    case 7:
    case 12:
        return;   // shown by their own pages
    case 5:
        Logger::instance()->logToConsole(LOG_DEBUG, "result analysis ok!!");
        break;
    case 9:
        Logger::instance()->logToConsole(LOG_DEBUG, "result num: %d", int(subResultsOf(record).size()));
        Logger::instance()->logToConsole(LOG_DEBUG, "result analysis OK!!!");
        break;
    case 10:
        logBoth(LOG_ERROR, QStringLiteral("result analysis OK"));
        break;
    default:
        break;
    }
    emit resultAnalysisOK(pObj);
}

void ResultInterface::reportSaveFailure(const QString& why)
{
    logBoth(LOG_ERROR, why);
    const QString text = errorText(TARVO_ERROR_SAVE_RESULT);
    notifyCritical(tr("Error"), text);
    emit saveResultFailed(text);
}

void ResultInterface::saveResult(QString szSavePath, bool bClose)
{
    ObjectBase* record = dynamic_cast<ObjectBase*>(m_result.data());
    if (!record) {
        reportSaveFailure(QStringLiteral("result obj not set"));
        return;
    }
    if (statusOf(record) < 0) {
        // A failed run is never saved as a result; the operator is told why.
        logBoth(LOG_DEBUG, QStringLiteral("result not ok"));
        const QString text = errorText(statusOf(record));
        notifyCritical(tr("Error"), text);
        emit saveResultFailed(text);
        return;
    }
    // The prefix names files in the chosen folder: it must be a plain name.
    const QFileInfo target(szSavePath);
    const QString prefix = target.fileName();
    if (prefix.isEmpty() || prefix == QLatin1String(".") || prefix == QLatin1String("..")
        || prefix.contains(QLatin1Char('\\'))) {
        reportSaveFailure(QStringLiteral("result file prefix not allowed: %1").arg(szSavePath));
        return;
    }
    if (!QDir().mkpath(target.absolutePath())) {
        reportSaveFailure(QStringLiteral("result folder cannot be made: %1").arg(target.absolutePath()));
        return;
    }

    const int kind = record->m_method;
    bool failed = false;

    auto summary = m_summaryWriters.find(kind);
    if (summary != m_summaryWriters.end()) {
        std::unique_ptr<ResultSaveBase2> writer(summary->second(szSavePath + QStringLiteral("_summary.csv"), this, record));
        if (!writer || writer->doSave() < 0)
            failed = true;
    } else if (hasSummaryFile(kind)) {
        logBoth(LOG_ERROR, QStringLiteral("no result file writer for kind %1").arg(kind));
        failed = true;
    }

    if (kind == 9 || kind == 10 || kind == 13) {
        const std::vector<ObjectBase*> subs = subResultsOf(record);
        int i = 0;
        for (ObjectBase* sub : subs) {
            ++i;
            if (!sub || statusOf(sub) < 0)
                continue;   // a failed sub-result uses up its number
            if (sub->m_method == 0 && kind == 9) {
                if (auto* tv = qobject_cast<TvLineResult*>(sub))
                    Logger::instance()->logToConsole(LOG_DEBUG, "mtf,size: %d", int(tv->getMoudle().size()));
            }
            if (saveSubResult(QStringLiteral("%1_%2_").arg(szSavePath).arg(i), sub) < 0)
                failed = true;
        }
    }

    if (failed) {
        reportSaveFailure(QStringLiteral("a result file of %1 was not written").arg(szSavePath));
        return;
    }
    emit saveResultFinished(bClose);
}

int ResultInterface::saveSubResult(const QString& path, ObjectBase* sub)
{
    auto it = m_subWriters.find(sub->m_method);
    if (it == m_subWriters.end()) {
        if (!hasSubResultFile(sub->m_method))
            return 0;
        logBoth(LOG_ERROR, QStringLiteral("no result file writer for sub-results of kind %1").arg(sub->m_method));
        return TARVO_ERROR_FAILED;
    }
    std::unique_ptr<ResultSaveBase2> writer(it->second.second(path + it->second.first, this, sub));
    if (!writer)
        return TARVO_ERROR_FAILED;
    const int hr = writer->doSave();
    return hr < 0 ? hr : 0;
}

void ResultInterface::saveResultNew(QString, QString qstrImgPath, bool)
{
    m_imgPath = qstrImgPath;
}

void ResultInterface::setImgPath(QString szPath)
{
    m_imgPath = szPath;
}
