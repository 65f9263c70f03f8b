/*
 * Marks the displacement of each dot on a copy of the record's picture and hands that to the
 * shared image provider. dealData calls drawGrid, which stops with a logged error, leaving the
 * provider's image as it was, when there is no record or no 8-bit three-channel picture.
 */
#include "DotPatternGridResult.h"

#include "AnalysisPage/ImgProvider.h"
#include "DotPatternOutput.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ResultPages/SharedImgProvider.h"

#include <opencv2/imgproc.hpp>

DotPatternGridResult::DotPatternGridResult(QObject* parent)
    : ResultBase(parent)
    , m_pProvider(sharedImgProvider(QStringLiteral("dotGridImg")))
{
}

void DotPatternGridResult::dealData()
{
    if (drawGrid() < 0)
        logBoth(LOG_ERROR, QStringLiteral("draw grid for dot pattern"));
}

TARVORETURN DotPatternGridResult::drawGrid()
{
    FUNCTION_TRACE;
    auto* record = qobject_cast<DotPatternOutput*>(m_result);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result not set"));
        return TARVO_ERROR_FAILED;
    }
    if (record->m_image.empty() || record->m_image.type() != CV_8UC3) {
        logBoth(LOG_ERROR, QStringLiteral("dot pattern result has no colour picture"));
        return TARVO_ERROR_FAILED;
    }
    cv::Mat picture = record->m_image.clone();
    const cv::Scalar green(0, 255, 0);
    for (const SDotInfo& dot : record->dotVec()) {
        // A zero in either ideal coordinate skips the dot, which keeps stray lines from the
        // picture's edge out.
        if (dot.idealCenter.x == 0 || dot.idealCenter.y == 0)
            continue;
        const cv::Point measured = dot.channelCenter[1];
        cv::line(picture, dot.idealCenter, measured, green, 2, cv::LINE_8);
        cv::circle(picture, dot.idealCenter, 2, green, 2, cv::LINE_8);
        cv::circle(picture, measured, 2, green, 2, cv::LINE_8);
    }
    // The new image has to be in the provider before updateImg tells listeners to fetch it.
    m_pProvider->setImage(ImgCvt::cvmatToQImage(picture));
    emit updateImg();
    return TARVO_OK;
}
