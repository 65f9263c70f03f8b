/*
 * Runs one chart image through five measurements in a fixed sequence and gathers their records in
 * a single result. The constructor creates that result, and doExcute hands the steps to
 * runAlgSteps as member function pointers. The steps share the input, leave the measuring to
 * helper classes and functions, and append the records they get back; the distortion step stores
 * one number instead. The first step also checks the image channels and the list pointers for the
 * later ones, so it has to stay first. A wedge or edge that cannot be measured is dropped, while a
 * failing colour, grey or distortion step returns its error.
 */
#include "EsfrAlg.h"

#include "AlgMsgManager.h"
#include "AlgSteps.h"
#include "ChartPatchCheck.h"
#include "Color24Output.h"
#include "EsfrInput.h"
#include "EsfrResult.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "RadialK1.h"
#include "SafeSave.h"
#include "ScalarGrid.h"
#include "TvLineInput.h"
#include "TvLineResult.h"
#include "color/ColourPatchImages.h"
#include "dynamicrange/DynamicRange.h"
#include "mtf/ChartEdgeMtf.h"
#include "tvline/TVLineAlg.h"

#include <QDebug>
#include <QImage>
#include <QString>
#include <QVector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <iterator>

namespace {

AlgMsgManager* hub()
{
    // Created on first use, so a message can be sent whether or not other code has set up the
    // instance before.
    if (!AlgMsgManager::m_pInstance)
        AlgMsgManager::m_pInstance = new AlgMsgManager(nullptr);
    return AlgMsgManager::m_pInstance;
}

void sendMessage(const QString& text)
{
    emit hub()->normalMsg(METHOD_ESFR, 0, text);
}

void sendProgress(float value)
{
    emit hub()->progress(static_cast<double>(value));
}

} // namespace

EsfrAlg::EsfrAlg(ObjectBase* in)
{
    // The object must really be an EsfrInput: input() repeats this unchecked cast in the steps.
    // The pointer is kept, not copied, so the input has to outlive the analysis.
    m_pInput = in;
    EsfrInput* esfrIn = static_cast<EsfrInput*>(in);
    qDebug() << "patches:" << (esfrIn->pGrayPatches ? static_cast<int>(esfrIn->pGrayPatches->size()) : 0);
    EsfrResult* out = new EsfrResult(nullptr);
    // A deep copy, so the result keeps its picture however the input's pixels change or end later.
    out->m_image = esfrIn->m_image.clone();
    m_pOut = out;
}

EsfrAlg::~EsfrAlg()
{
    // The grid exists only once colorAnalysis has got as far as allocating it.
    if (m_ppDbgr)
        freeScalarGrid(&m_ppDbgr, 1);
}

EsfrInput* EsfrAlg::input() const
{
    return static_cast<EsfrInput*>(m_pInput);
}

EsfrResult* EsfrAlg::output() const
{
    return static_cast<EsfrResult*>(m_pOut);
}

bool EsfrAlg::insideImage(const cv::Rect& r, const char* what) const
{
    return chartPatchInside(input()->m_image, r, "esfr", what);
}

TARVORETURN EsfrAlg::doExcute()
{
    sendMessage(QObject::tr("start analysis"));
    TARVORETURN (EsfrAlg::*steps[])() = { &EsfrAlg::tvlineAnalysis, &EsfrAlg::sfrAnalysis, &EsfrAlg::colorAnalysis,
                                          &EsfrAlg::grayStepAnalysis, &EsfrAlg::distortionAnalysis };
    // The progress reported as each step starts.
    const float progress[] = { 0.1f, 0.2f, 0.4f, 0.6f, 0.8f };
    static_assert(std::size(progress) == std::size(steps), "one progress figure a step");
    const TARVORETURN hr = runAlgSteps(this, steps, [&](std::size_t i) { sendProgress(progress[i]); });
    if (hr < 0) {
        // The record handed out carries the failure, never a success.
        output()->m_nResult = hr;
        return hr;
    }
    output()->m_nResult = TARVO_OK;
    sendMessage(QObject::tr("analysis finished!!"));
    return TARVO_OK;
}

TARVORETURN EsfrAlg::tvlineAnalysis()
{
    sendMessage(QObject::tr("start tvline analysis..."));
    const cv::Mat& img = input()->m_image;
    // Tested before the loop because the BGR to grey conversion below needs three channels.
    if (img.channels() != 3) {
        Logger::instance()->logToConsole(LOG_ERROR, "image channel not right: %d", img.channels());
        Logger::instance()->logToFile(LOG_ERROR, "image channel not right");
        return TARVO_ERROR_FAILED;
    }
    // All four lists are checked here, though only the wedges are used in this step: the following
    // steps dereference theirs without a test.
    if (!input()->pTvlinePatches || !input()->pSfrPatches || !input()->pColorPatches || !input()->pGrayPatches) {
        logBoth(LOG_ERROR, QStringLiteral("esfr: a patch list is missing"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const std::vector<STvlinePatchInfo>& wedges = *input()->pTvlinePatches;
    for (size_t i = 0; i < wedges.size(); ++i) {
        const STvlinePatchInfo& wedge = wedges[i];
        sendMessage(QString("Processing  %1 tvline patch....").arg(i + 1));
        // A wedge off the image is measured as a failed wedge: it leaves no record.
        if (!insideImage(wedge.rect, "tv-line wedge"))
            continue;
        cv::Mat grey;
        cv::cvtColor(img(wedge.rect), grey, cv::COLOR_BGR2GRAY);
        TvLineInput tvIn;
        tvIn.m_image = grey;
        tvIn.m_nReserved = input()->m_nReserved;
        tvIn.setType(wedge.type);
        tvIn.setDir(wedge.patchInfo);
        // The measurement sees only the cropped wedge, so the height of the whole picture has to
        // be passed separately.
        tvIn.setPicHeight(img.rows);
        TARVORETURN hr = TARVO_ERROR_FAILED;
        ObjectBase* tvOut = nullptr;
        {
            // The inner block destroys the algorithm before its record is used; from then on the
            // record belongs to this loop, which either appends it to subResults or deletes it.
            TVLineAlg alg(&tvIn);
            hr = alg.doExcute();
            tvOut = alg.getOutput();
        }
        if (hr >= 0) {
            // The wedge's rectangle on the chart, shown by the eSFR TV-line page.
            TvLineResult* res = static_cast<TvLineResult*>(tvOut);
            res->nReserve1 = wedge.rect.x;
            res->nReserve2 = wedge.rect.y;
            res->nReserve3 = wedge.rect.width;
            res->nReserve4 = wedge.rect.height;
            output()->subResults.append(tvOut);
        } else {
            delete tvOut;
        }
    }
    return TARVO_OK;
}

TARVORETURN EsfrAlg::sfrAnalysis()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("sfrAnalysis"));
    const cv::Mat& srcImg = input()->m_image;
    const std::vector<cv::Rect>& regions = *input()->pSfrPatches;
    for (size_t i = 0; i < regions.size(); ++i) {
        const cv::Rect& r = regions[i];
        Logger::instance()->logToConsole(LOG_DEBUG, "Processing  %d  sfr patches", static_cast<int>(i + 1));
        Logger::instance()->logToConsole(LOG_DEBUG, "x:%d,y:%d,width:%d,height:%d", r.x, r.y, r.width, r.height);
        // u is null for a cv::Mat header laid over foreign memory, so this expects an image whose
        // buffer OpenCV allocated.
        ASSERT(srcImg.u != 0);
        // Starts as null so that the delete after a failure is harmless when no record was handed
        // back. A failed edge does not fail the step.
        ObjectBase* mtfOut = nullptr;
        const TARVORETURN hr = measureChartEdge(srcImg, r, 0, &mtfOut);
        if (hr >= 0)
            output()->subResults.append(mtfOut);
        else
            delete mtfOut;
    }
    Logger::instance()->logToConsole(LOG_DEBUG, "now sfr patches finished!!");
    return TARVO_OK;
}

TARVORETURN EsfrAlg::colorAnalysis()
{
    pColorPatches = input()->pColorPatches;
    ASSERT(pColorPatches->size() == 16);
    // Both counts must be exactly 16, since the loops below index patches and measured colours
    // from 0 to 15.
    if (pColorPatches->size() != static_cast<size_t>(kColorPatches) || input()->stdColors.size() != kColorPatches) {
        logBoth(LOG_ERROR, QString::asprintf("esfr: %d colour patches and %d reference colours, %d of each needed",
                                              static_cast<int>(pColorPatches->size()),
                                              static_cast<int>(input()->stdColors.size()), kColorPatches));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat& img = input()->m_image;
    QVector<QImage> images;
    for (const cv::Rect& r : *pColorPatches) {
        // One bad patch ends the step instead of being skipped: patches and measured colours are
        // paired by index, and a gap would shift every later pair.
        if (!insideImage(r, "colour patch"))
            return TARVO_ERROR_INVALID_PARAM;
        images.append(ImgCvt::cvMat2QImage(img(r)));
    }
    Color24Output* colourOut = measureColourPatchImages(images, input()->stdColors, input()->m_nReserved);
    if (!colourOut)
        return TARVO_ERROR_FAILED;
    // Appended before the error code is looked at, so the result owns the record on the failing
    // return as well and nothing has to be deleted there.
    output()->subResults.append(colourOut);
    if (colourOut->errCode < 0 || !colourOut->dbgr)
        return colourOut->errCode < 0 ? colourOut->errCode : TARVO_ERROR_FAILED;

    // Measured colours written beside each patch into "eSFR.jpg".
    cv::Mat annotated = img.clone();
    // Releases the grid of an earlier run, whose pointer the allocation would otherwise overwrite.
    if (m_ppDbgr)
        freeScalarGrid(&m_ppDbgr, 1);
    allocScalarGrid(&m_ppDbgr, 1, kColorPatches);
    for (int i = 0; i < kColorPatches; ++i)
        m_ppDbgr[0][i] = colourOut->dbgr[0][i];
    for (int i = 0; i < kColorPatches; ++i) {
        const cv::Rect& r = (*pColorPatches)[i];
        const CvScalar& c = m_ppDbgr[0][i];
        const QByteArray text = QString::asprintf("%3.0f, %3.0f, %3.0f", c.val[0], c.val[1], c.val[2]).toLatin1();
        // Every fourth label sits 20 pixels lower, which keeps it off the text line of neighbours
        // at the same height. With r.y = 200, patch 3 is written at y = 230 and patch 2 at y =
        // 210.
        const cv::Point at(r.x, r.y + (i % 4 == 3 ? 30 : 10));
        // Drawn into the clone only, because the grey-step analysis still has to measure the
        // input's own pixels.
        cv::putText(annotated, text.constData(), at, cv::FONT_HERSHEY_SIMPLEX, 0.4, cv::Scalar(0, 255, 0), 1, cv::LINE_8);
    }
    // Written beside and renamed into place, so an earlier picture is only
    // replaced by a complete one; a failed write does not fail the analysis.
    saveImageFile(QStringLiteral("eSFR.jpg"), annotated);
    return TARVO_OK;
}

TARVORETURN EsfrAlg::grayStepAnalysis()
{
    const std::vector<cv::Rect>& rects = *input()->pGrayPatches;
    const int num = static_cast<int>(rects.size());
    ASSERT(num == 20);
    qDebug() << "num:" << num;
    for (const cv::Rect& r : rects) {
        if (!insideImage(r, "grey step"))
            return TARVO_ERROR_INVALID_PARAM;
    }
    ObjectBase* drOut = nullptr;
    const TARVORETURN hr =
        DynamicRange::analysePatches(input()->m_image, rects, input()->density, input()->m_nReserved, drOut);
    // There is no delete in the failure branch, unlike for wedges and edges: analysePatches has
    // then already deleted its record and set drOut to null.
    if (hr >= 0) {
        output()->subResults.append(drOut);
    } else {
        qDebug() << "hr = " << hr;
        ASSERT(0);
    }
    return hr;
}

TARVORETURN EsfrAlg::distortionAnalysis()
{
    const std::vector<std::vector<cv::Point2f>> lines = input()->getLines();
    // calcRadialK1 averages 1/F of the first two lines, F being the constant term of the circle
    // fitted to each, and returns NaN for fewer.
    if (lines.size() < 2) {
        logBoth(LOG_ERROR, QString::asprintf("esfr: %d straight lines given, K1 needs two", static_cast<int>(lines.size())));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat& img = input()->m_image;
    // F depends on where the origin lies, so the points are first moved to put the image centre at
    // (0, 0).
    const float cx = static_cast<float>(img.cols) * 0.5f;
    const float cy = static_cast<float>(img.rows) * 0.5f;
    std::vector<std::vector<cv::Point>> centred;
    centred.reserve(lines.size());
    for (const std::vector<cv::Point2f>& line : lines) {
        std::vector<cv::Point> pts;
        pts.reserve(line.size());
        // The cast truncates towards zero. In a 1920 x 1080 image the centre is (960, 540), so the
        // point (1000.7, 500.2) becomes (40, -39).
        for (const cv::Point2f& p : line)
            pts.emplace_back(static_cast<int>(p.x - cx), static_cast<int>(p.y - cy));
        centred.push_back(pts);
    }
    const double k1 = calcRadialK1(centred);
    // A line without points, or with all of them on one spot, gives F = 0 and so an infinite 1/F,
    // which is caught here. Two exactly straight lines add 0 each, and the resulting K1 of 0 is
    // accepted as a valid figure.
    if (!std::isfinite(k1)) {
        logBoth(LOG_ERROR, QStringLiteral("esfr: the chart lines give no K1 (too few points or points on one spot)"));
        return TARVO_ERROR_FAILED;
    }
    output()->setK1(k1);
    return TARVO_OK;
}
