#include "Hdr32.h"

#include "ColorPatches.h"
#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "Roi.h"
#include "StatusCodes.h"
#include "StatusText.h"
#include "StudyBase.h"

#include <QDebug>

Hdr32::Hdr32(QObject* parent)
    : AutoAnalysisBase(parent)
{
    useSharedProviders(QStringLiteral("hdr32Img"));
}

void Hdr32::release()
{
    qDebug() << "In Hdr32::release";
}

void Hdr32::getRect(const std::vector<cv::Point>& pts, std::vector<cv::Point>& out)
{
    out.clear();
    if (pts.size() != 4) {
        ASSERT(pts.size() == 4);
        return;
    }
    size_t tl = 0, br = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const int s = pts[i].x + pts[i].y;
        if (s <= pts[tl].x + pts[tl].y)
            tl = i;
        if (s >= pts[br].x + pts[br].y)
            br = i;
    }
    std::vector<cv::Point> pair;
    for (size_t i = 0; i < pts.size(); ++i)
        if (i != tl && i != br)
            pair.push_back(pts[i]);
    if (pair.size() != 2) {
        ASSERT(pair.size() == 2);
        return;
    }
    out.push_back(pts[tl]);
    out.push_back(pts[br]);
    if (pair[1].x > pair[0].x) {
        out.push_back(pair[1]);
        out.push_back(pair[0]);
    } else {
        out.push_back(pair[0]);
        out.push_back(pair[1]);
    }
}

cv::Rect Hdr32::mainRoi(const std::vector<cv::Point>& o)
{
    const cv::Point TL = o[0], BR = o[1], TR = o[2], BL = o[3];
    const int x = (TL.x + BL.x) / 2;
    const int y = (TL.y + TR.y) / 2;
    const int w = ((TR.x + BR.x) - (TL.x + BL.x)) / 2;
    const int h = ((BL.y + BR.y) - (TL.y + TR.y)) / 2;
    return cv::Rect(x, y, w, h);
}

std::vector<cv::Point2d> Hdr32::fieldCorners(const std::vector<cv::Rect>& markers,
                                              const std::vector<cv::Point>& ordered)
{
    std::vector<cv::Point2d> corners;
    if (ordered.size() != 4 || markers.size() != 4)
        return corners;
    std::vector<bool> used(markers.size(), false);
    // TL, TR, BR, BL of getRect's TL, BR, TR, BL.
    for (const size_t k : {size_t(0), size_t(2), size_t(1), size_t(3)}) {
        for (size_t i = 0; i < markers.size(); ++i) {
            const cv::Rect& r = markers[i];
            if (!used[i] && cv::Point(r.x + r.width / 2, r.y + r.height / 2) == ordered[k]) {
                used[i] = true;
                corners.emplace_back(r.x + r.width / 2.0, r.y + r.height / 2.0);
                break;
            }
        }
    }
    if (corners.size() != 4)
        corners.clear();
    return corners;
}

void Hdr32::autoAnalysis()
{
    FUNCTION_TRACE;
    qDebug() << "In Hdr32::autoAnalysis";
    if (!isFileExist(m_szImgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("image path not right"));
        return;
    }
    StudyBase study(m_szImgPath, nullptr);
    study.usePhotograph(m_srcImg);   // the photograph is not read again
    std::vector<cv::Rect> markers;
    const int located = study.circleMarkerLocate(markers);
    if (markers.size() != 4) {
        Logger::instance()->logToFile(LOG_ERROR, "%s", "circle marker自动识别错误，理论上圆形标记有且仅有4个");
        Logger::instance()->logToConsole(LOG_ERROR, "%s", "circle marker auto located failed！！！");
        releasePhotograph();
        emit analysisFailed();
        // The operator learns why, as on the eSFR page: the status text and
        // what the search found.
        notifyCritical(QStringLiteral("Error"),
                       failureText(located < 0 ? located : TARVO_ERROR_CIRCLE_MARKERS, study.why()));
        return;
    }
    std::vector<cv::Point> centres;
    for (const cv::Rect& r : markers)
        centres.emplace_back(r.x + r.width / 2, r.y + r.height / 2);
    std::vector<cv::Point> ordered;
    getRect(centres, ordered);
    Logger::instance()->logToConsole(LOG_DEBUG, "%s", "reg marker auto located OK!!");
    if (!m_pPatchInterface) {
        logBoth(LOG_ERROR, QStringLiteral("vantor not set"));
        return;
    }
    // The ROI goes to the grey-step analyser, which keeps its result in it;
    // it is never freed here. One region serves every locating, so each run's
    // result replaces the one before.
    const cv::Rect rect = mainRoi(ordered);
    if (!m_chartRoi) {
        m_chartRoi = new Roi(rect, nullptr);
    } else {
        m_chartRoi->setX(rect.x);
        m_chartRoi->setY(rect.y);
        m_chartRoi->setWidth(rect.width);
        m_chartRoi->setHeight(rect.height);
    }
    // The grey steps are laid through the markers themselves, so that a
    // turned or keystoned chart is measured where its steps lie.
    if (auto* patches = qobject_cast<ColorPatches*>(m_pPatchInterface))
        patches->setChartCorners(m_chartRoi, fieldCorners(markers, ordered));
    preAnalysis();
    emit addRoi(m_chartRoi);
}
