/*
 * Locates an eSFR chart in the loaded photograph, gives the parts found to the analyser and sends
 * the page one flat list of ROIs. autoAnalysis empties the old results, locates, checks the
 * markers and the analyser, fills the analyser and only then builds the list. Each failed check
 * leaves through fail, which drops the photograph.
 */
#include "Esfr.h"

#include "AnalysisPage/ImgProvider.h"

#include "CommonFunc.h"
#include "EsfrPatches.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "Roi.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "eSFRStudy.h"

#include <QDebug>

Esfr::Esfr(QObject* parent)
    : AutoAnalysisBase(parent)
{
    useSharedProviders(QStringLiteral("EsfrImg"), QStringLiteral("AutoAnalysisModelPage"));
}

Esfr::~Esfr() = default;

// The photograph is let go before the signal, so a directly connected slot already finds an empty
// image. Callers return right after this call.
void Esfr::fail(const QString& text)
{
    releasePhotograph();
    emit analysisFailed();
    notifyCritical(QStringLiteral("Error"), text);
}

void Esfr::autoAnalysis()
{
    m_circleMarker.clear();
    m_tvLineMarker.clear();
    m_sfrPatchGroups.clear();
    // From here on the ROI pointers sent with the last updatePatches are invalid.
    clearRunRois();
    // Nothing of an earlier photograph may reach this run's measurement.
    EsfrPatches* analyser = qobject_cast<EsfrPatches*>(m_pPatchInterface);
    // A missing analyser is passed over here and reported only after the locating, so a locating
    // error is shown first.
    if (analyser) {
        analyser->m_tvlinePatches.clear();
        analyser->m_sfrPatches.clear();
        analyser->m_colorPatches.clear();
        analyser->m_grayPatches.clear();
        analyser->m_lines.clear();
    }
    logBoth(LOG_DEBUG, QStringLiteral("now start auto analysis esfr "));
    if (!isFileExist(m_szImgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("image path not exist"));
        fail(tr("The photograph %1 does not exist.").arg(m_szImgPath));
        return;
    }
    eSFRStudy study(m_szImgPath, nullptr);
    study.usePhotograph(m_srcImg);   // the photograph is not read again
    const int code = study.locate();
    if (code < 0) {
        Logger::instance()->logToConsole(LOG_DEBUG, "%s", "esfr locate failed!!");
        fail(failureText(code, study.why()));
        return;
    }
    Logger::instance()->logToConsole(LOG_DEBUG, "%s", "esfr locate ok");
    // The results are copied into members because study ends with this function.
    m_circleMarker = study.m_circleMarkers;
    m_tvLineMarker = study.m_tvLineMarkers;
    m_sfrPatchGroups = study.m_sfrPatchGroups;
    const std::vector<std::vector<cv::Point2f>> lines = study.getLineSample();

    // A locate without a negative code can still bring another number of markers, hence this
    // separate check with its own status.
    if (m_circleMarker.size() != 4) {
        Logger::instance()->logToFile(LOG_ERROR, "circle marker不正确，%d个！！！", int(m_circleMarker.size()));
        Logger::instance()->logToConsole(LOG_ERROR, "circle marker不正确，%d个！！！", int(m_circleMarker.size()));
        fail(errorText(TARVO_ERROR_CIRCLE_MARKERS));
        return;
    }
    if (!analyser) {
        logBoth(LOG_ERROR, QStringLiteral("don't set the patches interface"));
        fail(tr("No eSFR analyser is set."));
        return;
    }
    analyser->setCircleMarker(m_circleMarker);
    analyser->setTvlinePatches(m_tvLineMarker);
    analyser->setSfrPatches(m_sfrPatchGroups);
    analyser->setLines(lines);
    Logger::instance()->logToConsole(LOG_DEBUG, "%s", "分析子设置完成");

    // The order is markers, TV-line wedges, SFR edges, colour, then grey patches. The four markers
    // take entries 0 to 3; with two wedges at 4 and 5, the edges begin at 6.
    QVariantList list;
    for (const cv::Rect& r : m_circleMarker)
        list << QVariant::fromValue(newRunRoi(r));
    for (size_t i = 0; i < m_tvLineMarker.size(); ++i) {
        const cv::Rect& r = m_tvLineMarker[i];
        qDebug() << "In Esfr::autoAnalysis i m_tvLineMarker = " << i << r.x << r.y << r.width << r.height;
        list << QVariant::fromValue(newRunRoi(r));
    }
    // A rectangle with no width or no height is left out, so an entry may give fewer ROIs than it
    // has rectangles.
    for (const std::vector<SPatchesInfo>& group : m_sfrPatchGroups)
        for (const SPatchesInfo& info : group)
            for (const cv::Rect& r : info.rects)
                if (r.width != 0 && r.height != 0)
                    list << QVariant::fromValue(newRunRoi(r));
    // The colour and grey lists were emptied at the start, so what they hold now came from the set
    // calls above; read before those, they would add nothing.
    for (const cv::Rect& r : analyser->m_colorPatches)
        list << QVariant::fromValue(newRunRoi(r));
    for (const cv::Rect& r : analyser->m_grayPatches)
        list << QVariant::fromValue(newRunRoi(r));

    // The page picture at the display scale of the rectangles drawn over it
    // (the load scaled it so; another page may have replaced it since).
    m_pSecondProvider->setImage(m_pFirstProvider->image());
    emit updateImg();
    // The analyser gets the photograph, profile and setting before updatePatches, so a slot that
    // starts measuring on that signal finds them in place.
    preAnalysis();
    Logger::instance()->logToConsole(LOG_DEBUG, "%s", "定位完成");
    emit updatePatches(list);
}
