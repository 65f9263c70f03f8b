/*
 * Runs the analyses of one chart picture through a table of step methods: grey patches, slanted
 * edges, colour patches, uniformity, distortion and field of view. The constructor creates the
 * output record, and the steps take their rectangles and parameters from the shared input record
 * and add their readings to that output. doExcute must be the way in, because it checks the
 * picture first and the steps then dereference srcImg without a test of their own. Its final code
 * is both returned and stored in the output record.
 */
#include "SFRplusAlg.h"

#include "AlgSteps.h"
#include "ChartPatchCheck.h"
#include "Color24Output.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "SFRplusDistortion.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "color/ColourPatchImages.h"
#include "dynamicrange/DynamicRange.h"
#include "mtf/ChartEdgeMtf.h"

#include <QDebug>
#include <QImage>
#include <QString>
#include <QVector>

#include <cfloat>
#include <cmath>

// IN must be a non-null SFRplusInput, as the casts here and in input() are unchecked. Its picture
// and uniformity patches must be set before construction: the record takes both here, so a picture
// set later would reach the steps but not the record.
SFRplusAlg::SFRplusAlg(ObjectBase* in)
{
    m_pInput = in;
    SFRplusOutput* out = new SFRplusOutput(nullptr);
    // The caller's matrix often lives only as long as the call: the record
    // keeps its own header on the same pixels and points srcImg at it, so
    // the picture stays valid for as long as the record.
    const cv::Mat* src = static_cast<SFRplusInput*>(in)->srcImg;
    // A missing picture is let through here; doExcute reports it as an error code.
    if (src) {
        out->m_image = *src;
        out->setSrcImg(&out->m_image);
    }
    // The uniformity rectangles, parallel to the readings, for the pages
    // that place them on the chart.
    out->vReserve = static_cast<SFRplusInput*>(in)->getUniformPatches();
    m_pOut = out;
}

SFRplusAlg::~SFRplusAlg() = default;

SFRplusInput* SFRplusAlg::input() const
{
    return static_cast<SFRplusInput*>(m_pInput);
}

SFRplusOutput* SFRplusAlg::output() const
{
    return static_cast<SFRplusOutput*>(m_pOut);
}

// Call this before cutting a rectangle out with img(r), since OpenCV throws when the region leaves
// the matrix. It dereferences srcImg, so the picture must be set.
bool SFRplusAlg::insideImage(const cv::Rect& r, const char* what) const
{
    return chartPatchInside(*input()->srcImg, r, "sfrplus", what);
}

TARVORETURN SFRplusAlg::doExcute()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start analysis sfrplus"));
    const cv::Mat* img = input()->srcImg;
    // The record handed out carries the run's code, so a failed run is never
    // read as a success.
    if (!img || img->empty()) {
        logBoth(LOG_ERROR, QStringLiteral("sfrplus: no chart image"));
        output()->m_nResult = TARVO_ERROR_SRC_IMG_NOT_SET;
        return TARVO_ERROR_SRC_IMG_NOT_SET;
    }
    // The uniformity step reads the channel means as B, G, R; with a single channel cv::mean would
    // leave G and R at 0 and falsify the luminance.
    if (img->channels() != 3) {
        logBoth(LOG_ERROR, QString::asprintf("sfrplus: the chart image has %d channels, not 3", img->channels()));
        output()->m_nResult = TARVO_ERROR_FAILED;
        return TARVO_ERROR_FAILED;
    }
    // The order here also sets the order in subResults: the grey result goes in before the edges,
    // and the edges before the colour result.
    TARVORETURN (SFRplusAlg::*steps[])() = { &SFRplusAlg::grayCirclePatchesAnalysis, &SFRplusAlg::sfrPatchesAnalysis,
                                             &SFRplusAlg::colorActualAnalysis, &SFRplusAlg::lightUniformAnalysis,
                                             &SFRplusAlg::distortionAnalysis, &SFRplusAlg::fieldViewAnalysis };
    const TARVORETURN hr = runAlgSteps(this, steps);
    output()->m_nResult = hr;
    return hr;
}

TARVORETURN SFRplusAlg::grayCirclePatchesAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start analysis gray step patches"));
    const cv::Mat& img = *input()->srcImg;
    // The whole list is checked before the analysis starts, so one rectangle outside the picture
    // ends the step with nothing added to subResults.
    for (const cv::Rect& r : input()->grayPatches) {
        Logger::instance()->logToConsole(LOG_INFO, "roiTemp = %d, %d, %d, %d", r.x, r.y, r.width, r.height);
        Logger::instance()->logToConsole(LOG_INFO, "*pSrcImg = %d, %d", img.cols, img.rows);
        if (!insideImage(r, "grey patch"))
            return TARVO_ERROR_INVALID_PARAM;
    }
    ObjectBase* drOut = nullptr;
    const TARVORETURN hr =
        DynamicRange::analysePatches(img, input()->grayPatches, input()->density, input()->m_nReserved, drOut);
    if (hr >= 0)
        output()->subResults.push_back(drOut);
    else
        logBoth(LOG_ERROR, QStringLiteral("now dynamic range analysis failed!!!"));
    return hr;
}

TARVORETURN SFRplusAlg::sfrPatchesAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start anlaysissing sfr patches"));
    TARVORETURN last = TARVO_OK;
    int number = 0;
    for (const cv::Rect& r : input()->sfrPatches) {
        ++number;
        ObjectBase* mtfOut = nullptr;
        last = measureChartEdge(*input()->srcImg, r, input()->m_nReserved, &mtfOut);
        // A failed edge is logged and skipped while the loop goes on. It adds no entry, so the
        // results cannot be matched to sfrPatches by index alone.
        if (last >= 0) {
            output()->subResults.push_back(mtfOut);
        } else {
            logBoth(LOG_ERROR, QString::asprintf("%d sfr patch analysis failed", number));
            // Only a stored result is handed on, so a failed one is released here; deleting the
            // initial null is harmless.
            delete mtfOut;
        }
    }
    return last;
}

TARVORETURN SFRplusAlg::colorActualAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start color patches"));
    const std::vector<cv::Rect>& rects = input()->colorPatches;
    qDebug() << "pColorPatches->size() = " << rects.size();
    // Patches and reference colours are two separate lists handed on in their own order, one
    // colour per patch, so their sizes must agree.
    if (rects.empty() || rects.size() != input()->stdColors.size()) {
        logBoth(LOG_ERROR, QString::asprintf("sfrplus: %d colour patches for %d reference colours",
                                              static_cast<int>(rects.size()),
                                              static_cast<int>(input()->stdColors.size())));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat& img = *input()->srcImg;
    QVector<QImage> images;
    for (const cv::Rect& r : rects) {
        if (!insideImage(r, "colour patch"))
            return TARVO_ERROR_INVALID_PARAM;
        images.append(ImgCvt::cvMat2QImage(img(r)));
    }
    QVector<cv::Scalar> colours;
    for (const cv::Scalar& c : input()->stdColors)
        colours.append(c);

    Color24Output* colourOut = measureColourPatchImages(images, colours, input()->m_nReserved);
    if (!colourOut)
        return TARVO_ERROR_FAILED;
    // The result is stored before its errCode is examined, so a negative code still leaves the
    // reading in the record.
    output()->subResults.push_back(colourOut);
    return colourOut->errCode < 0 ? colourOut->errCode : TARVO_OK;
}

// Works in two passes: the first takes the mean of each patch and the largest value over all
// patches and channels, the second divides by that maximum. If the maximum is 200, a patch with B,
// G, R means 100, 200, 150 has luminance 182.15 and becomes 0.5, 1, 0.75 and about 0.911.
TARVORETURN SFRplusAlg::lightUniformAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start analysis light uniform patches"));
    const std::vector<std::vector<cv::Rect>> rows = input()->getUniformPatches();
    qDebug() << "In SFRplus::lightUniformAnalysis pUniformPatches->size() = " << rows.size();
    const cv::Mat& img = *input()->srcImg;
    std::vector<std::vector<cv::Scalar>> avg;
    // Starting above zero keeps the division defined when the patches are all black; they then
    // come out as 0.
    float maxMean = FLT_MIN;
    for (const std::vector<cv::Rect>& row : rows) {
        qDebug() << "rowPatchesTemp.size() = " << row.size();
        std::vector<cv::Scalar> readings;
        for (const cv::Rect& r : row) {
            if (!insideImage(r, "uniformity patch"))
                return TARVO_ERROR_INVALID_PARAM;
            cv::Scalar m = cv::mean(img(r));
            // Rec. 709 luminance of the B, G, R means.
            m[3] = 0.2126 * m[2] + 0.7152 * m[1] + 0.0722 * m[0];
            const float p = static_cast<float>(std::max(std::max(m[0], m[1]), std::max(m[2], m[3])));
            maxMean = std::max(maxMean, p);
            readings.push_back(m);
        }
        // An empty row still adds an empty list, which keeps the row indices in step with the
        // patch table.
        avg.push_back(readings);
    }
    qDebug() << "pUniformAvg->size() = " << avg.size();
    for (std::vector<cv::Scalar>& row : avg) {
        qDebug() << "rowTemp.size() = " << row.size();
        for (cv::Scalar& m : row)
            m = m / static_cast<double>(maxMean);
    }
    // Written only after every patch has passed, so a failure leaves uniformAvg untouched. Rows
    // are appended, so a second run on the same record would add to the first.
    output()->uniformAvg.insert(output()->uniformAvg.end(), avg.begin(), avg.end());
    return TARVO_OK;
}

TARVORETURN SFRplusAlg::distortionAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start analysis distortion"));
    SFRplusDistortion distortion(input(), output());
    return distortion.evaluateDistortion();
}

// The known bar distance over its height in pixels gives the chart length per pixel; half the
// picture's extent at that scale and the chart distance give the half angle. With bars 1000 pixels
// apart, barHeight 200, lenChartDis 500 and a 4000 x 3000 picture, the half extents are 500, 400
// and 300, giving about 90, 77.3 and 61.9 degrees.
TARVORETURN SFRplusAlg::fieldViewAnalysis()
{
    FUNCTION_TRACE;
    logBoth(LOG_ERROR, QStringLiteral("now start analysis filed of view"));
    const std::vector<std::vector<cv::Point>>& lines = input()->lines;
    if (lines.size() != 2)
        return TARVO_ERROR_FAILED;
    double mean[2] = { 0.0, 0.0 };
    for (int i = 0; i < 2; ++i) {
        if (lines[i].empty()) {
            logBoth(LOG_ERROR, QStringLiteral("sfrplus: a bar without points"));
            return TARVO_ERROR_INVALID_PARAM;
        }
        // Only y counts, so a bar is reduced to its mean height; fabs below makes the order of the
        // two bars irrelevant.
        for (const cv::Point& p : lines[i])
            mean[i] += p.y;
        mean[i] /= static_cast<double>(lines[i].size());
    }
    const float h = static_cast<float>(std::fabs(mean[0] - mean[1]));
    if (!(h > 0.0f)) {
        logBoth(LOG_ERROR, QStringLiteral("sfrplus: the two bars are 0 pixels apart; no field of view"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const float barHeight = input()->chartParams[2];
    const float lenChartDis = input()->chartParams[3];
    // atan2 accepts zeros, so without this test a zero bar height would yield 0 degrees and a zero
    // distance 180 degrees for any picture. fieldView stays as it was.
    if (barHeight == 0.0f || lenChartDis == 0.0f) {
        // Without the chart geometry there is no angle to give; every other
        // reading of the run stands.
        logBoth(LOG_ERROR, QStringLiteral("parmma not  set so can't calc"));
        return TARVO_OK;
    }
    const cv::Mat& img = *input()->srcImg;
    const int W = img.cols;
    const int H = img.rows;
    const float D = std::sqrt(static_cast<float>(W * W + H * H));
    // Diagonal, horizontal, vertical: fieldView receives the angles in this order. barHeight and
    // lenChartDis must share one unit, which then cancels in the angle.
    const float halfExtents[3] = { D * barHeight / h * 0.5f, W * (barHeight / h) * 0.5f, H * (barHeight / h) * 0.5f };
    for (float e : halfExtents) {
        const float a = 2.0f * std::atan2(e, lenChartDis);
        output()->fieldView.push_back(static_cast<float>(a / 3.141592 * 180.0));
    }
    return TARVO_OK;
}
