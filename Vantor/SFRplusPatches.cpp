/*
 * Turns the regions a page has located into one SFRplusInput, measures the whole image with it and
 * hands out the record. doAnalysis drives the work: it checks the two areas, lets convert and then
 * densityStdColorSet fill a local input, clips the patches to the image and only then calls
 * CallAlg. Regions, bar points and setting must therefore be in place beforehand. Each refusal is
 * logged and returns its code with ppResult untouched.
 */
#include "SFRplusPatches.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "CommonFunc.h"
#include "Logger.h"
#include "Roi.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"

#include <QDebug>
#include <QPoint>

namespace {

// Null when the variant holds no QObject or one that is not a Roi, so callers test the result
// before using it.
Roi* roiOf(const QVariant& v)
{
    return qobject_cast<Roi*>(v.value<QObject*>());
}

// Patches of a 5 x 4 area, row by row, each its cell shrunk to 0.7.
void areaPatches(const Roi* area, std::vector<cv::Rect>& out)
{
    if (!area)
        return;
    // Integer division drops the remainder: an area 503 wide and 402 high gives cells of 100 x
    // 100, leaving 3 columns at the right and 2 rows at the bottom uncovered.
    const int cw = area->width / 5;
    const int ch = area->height / 4;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            cv::Rect cell(area->x + c * cw, area->y + r * ch, cw, ch);
            out.push_back(zoomRect(cell, 0.7f));
            qDebug() << "In SFRplusPatches::convert rectTemp x, y, w, h" << cell.x << cell.y << cell.width << cell.height;
        }
}

std::vector<cv::Point> barPoints(const QVariantList& list)
{
    std::vector<cv::Point> pts;
    for (const QVariant& v : list) {
        // An entry that does not convert to a point yields (0, 0) instead of being dropped, so pts
        // keeps the length of the list.
        const QPoint p = v.toPoint();
        pts.emplace_back(p.x(), p.y());
    }
    return pts;
}

} // namespace

SFRplusPatches::SFRplusPatches(QObject* parent)
    : PatchBase(parent)
{
}

void SFRplusPatches::convert(ObjectBase* pInput)
{
    FUNCTION_TRACE;
    // PINPUT must really be an SFRplusInput, and a fresh one: regions and lines are appended, so a
    // second call on the same record would double them.
    SFRplusInput* in = static_cast<SFRplusInput*>(pInput);
    for (const QVariant& v : m_sfrRois)
        if (const Roi* r = roiOf(v))
            in->sfrPatches.push_back(r->rect());
    if (m_colorGrayList.size() != 2)
        ASSERT(m_colorGrayList.size() == 2);
    // A missing area is passed as null and adds no patches, so a short list is not read past its
    // end.
    areaPatches(m_colorGrayList.size() > 0 ? roiOf(m_colorGrayList.at(0)) : nullptr, in->colorPatches);
    areaPatches(m_colorGrayList.size() > 1 ? roiOf(m_colorGrayList.at(1)) : nullptr, in->grayPatches);
    in->lines.push_back(barPoints(m_topBar));
    in->lines.push_back(barPoints(m_bottomBar));
    in->uniformPatches = m_spacePatches;
    qDebug() << "After SFRplusPatches::convert *pInput->getUniformPatches() = m_spacePatches";
    if (const BaseSetting* set = qobject_cast<const BaseSetting*>(setting)) {
        in->chartParams[0] = set->spaceLen;
        in->chartParams[1] = set->incidentLux;
        in->chartParams[2] = set->barHeight;
        in->chartParams[3] = set->lenChartDis;
    }
}

TARVORETURN SFRplusPatches::densityStdColorSet(ObjectBase* pInput)
{
    FUNCTION_TRACE;
    SFRplusInput* in = static_cast<SFRplusInput*>(pInput);
    const BaseSetting* set = qobject_cast<const BaseSetting*>(setting);
    // The count has to equal the 5 x 4 = 20 patches that areaPatches cuts from an area.
    if (!set || set->densities.size() != 20) {
        logFailure("density not ok");
        return TARVO_ERROR_INVALID_PARAM;
    }
    in->density.assign(set->densities.begin(), set->densities.end());
    if (set->stdColors.size() != 20) {
        logFailure("standard color not ok");
        return TARVO_ERROR_INVALID_PARAM;
    }
    in->stdColors.assign(set->stdColors.begin(), set->stdColors.end());
    return TARVO_OK;
}

TARVORETURN SFRplusPatches::doAnalysis(ObjectBase** ppResult)
{
    FUNCTION_TRACE;
    // The colour and grey patches are cut from two areas: both must be there.
    if (m_colorGrayList.size() < 2 || !roiOf(m_colorGrayList.at(0)) || !roiOf(m_colorGrayList.at(1))) {
        ASSERT(m_colorGrayList.size() == 2);
        logFailure("colour and grey areas not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    SFRplusInput input(nullptr);
    convert(&input);
    const TARVORETURN set = densityStdColorSet(&input);
    if (set < 0) {
        logFailure("density or stdanrd color set wront");
        return set;
    }
    Logger::instance()->logToFile(LOG_INFO, "Before ImgCvt::QImageTocvmat m_srcImg width, height = %d, %d",
                                  srcImg.width(), srcImg.height());
    cv::Mat M = wholeImageMatrix();

    // Every region is cut out of the image by the measurement: regions that
    // reach over its border are clipped, one wholly outside refuses the run.
    const cv::Rect image(0, 0, M.cols, M.rows);
    // The chain stops at the first list that fails and leaves the later ones unclipped, which does
    // not matter because the run is then refused.
    bool inside = clipToImage(input.sfrPatches, image) && clipToImage(input.colorPatches, image) && clipToImage(input.grayPatches, image);
    for (std::vector<cv::Rect>& row : input.uniformPatches)
        inside = inside && clipToImage(row, image);
    if (!inside) {
        logFailure("patch out of image");
        return TARVO_ERROR_ROI_OUT_OF_IMAGE;
    }
    input.m_image = M;
    // The input keeps the address of the local M, so M has to outlive the CallAlg below.
    input.setSrcImg(&M);

    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&input, &output);
    if (hr < 0) {
        logFailure("sfrplus model analysis failed");
        delete output;  // a failed run's record is not handed out
        return hr;
    }
    if (!output)
        return hr;  // the kind's algorithm is not part of this build
    *ppResult = output;
    handOut(output);
    return hr;
}
