/*
 * Measures a grey-step chart for dynamic range: patch levels, output densities, signal-to-noise
 * ratios, gamma, f-stop noise and ISO speed. The order matters. Patches and densities are first
 * sorted together from dark to bright, then analysisPatch stores the patch means and deviations in
 * m_mean and m_stddev, which gamma, noise and speed reuse without reading the image again. The
 * patch and density lists are reached through pointers into the input object, so sorting reorders
 * the input itself and that object must outlive the run. A figure that cannot be computed is
 * stored as -1 and does not fail the run.
 */
#include "dynamicrange/DynamicRange.h"
#include "dynamicrange/DrQuality.h"
#include "dynamicrange/PatchesBase.h"
#include "AlgSteps.h"
#include "Logger.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Logs the code and raises ASSERT(0). It does not end the step: the caller still has to return hr
// itself.
void reportFailure(TARVORETURN hr)
{
    qDebug() << "hr = " << hr;
    ASSERT(0);
}

// Distinct from 0, which calcDrQuality uses for a range that reaches the darkest patch.
const float kNotComputed = -1.0f;

} // namespace

// IN must really be a DynamicRangeInput, as the cast is unchecked, and its patch list must already
// be filled because the three zone tables get their row count here. The output's inputDensity
// points at the input's own vector, so it follows the later sort but dangles once the input is
// gone.
DynamicRange::DynamicRange(ObjectBase* in)
{
    m_pInput = in;
    DynamicRangeInput* input = static_cast<DynamicRangeInput*>(in);
    m_srcImg = input->m_image;
    DynamicRangeOutput* out = new DynamicRangeOutput(nullptr);
    out->inputDensity = &input->densityVec;
    m_pOut = out;
    m_patches = &input->patchVec;
    m_density = &input->densityVec;
    m_zonePixel = &out->zonePixel;
    m_zoneDensity = &out->zoneDensity;
    m_zoneSNR = &out->zoneSNR;
    const int n = static_cast<int>(m_patches->size());
    // Zero until the per-patch step fills them (a failed run shows no stale memory).
    *m_zoneDensity = cv::Mat::zeros(n, 5, CV_32F);
    *m_zonePixel = cv::Mat::zeros(n, 4, CV_32F);
    *m_zoneSNR = cv::Mat::zeros(n, 8, CV_32F);
}

DynamicRange::~DynamicRange() = default;

// Runs the whole analysis on a temporary input built from plain arguments. On success the caller
// receives the output object in OUT and must delete it; on failure OUT is null. Each rectangle
// must lie inside IMG, since taking the sub-image requires it.
TARVORETURN DynamicRange::analysePatches(const cv::Mat& img, const std::vector<cv::Rect>& rects,
                                         const std::vector<float>& density, int reserved, ObjectBase*& out)
{
    DynamicRangeInput drIn;
    drIn.m_image = img;
    drIn.m_nReserved = reserved;
    drIn.setPatches(static_cast<int>(rects.size()));
    drIn.densityVec = density;
    for (const cv::Rect& r : rects) {
        SDrPatch patch;
        // A view sharing IMG's pixels, not a copy.
        patch.image = img(r);
        patch.rect = r;
        drIn.patchVec.push_back(patch);
    }
    TARVORETURN hr = TARVO_ERROR_FAILED;
    out = nullptr;
    {
        DynamicRange dr(&drIn);
        hr = dr.doExcute();
        out = dr.getOutput();
    }
    // drIn dies when this function returns, so the output's pointer to its density list is cut
    // before the output is handed out.
    if (out)
        static_cast<DynamicRangeOutput*>(out)->inputDensity = nullptr;
    if (hr < 0) {
        delete out;
        out = nullptr;
    }
    return hr;
}

std::vector<cv::Rect> DynamicRange::rects() const
{
    std::vector<cv::Rect> r;
    r.reserve(m_patches->size());
    for (const SDrPatch& p : *m_patches)
        r.push_back(p.rect);
    return r;
}

// The three listed steps decide the return code. The f-stop noise and speed calculations come
// afterwards because they need m_mean and m_stddev from analysisPatch; they return nothing and
// show failure as -1 in their output fields.
TARVORETURN DynamicRange::doExcute()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("doExcute"));
    if (!m_srcImg.data)
        Logger::instance()->logToConsole(LOG_DEBUG, "img data not ok");
    TARVORETURN (DynamicRange::*steps[])() = { &DynamicRange::sortPatches, &DynamicRange::analysisPatch,
                                               &DynamicRange::calcGamma };
    const TARVORETURN hr = runAlgSteps(this, steps);
    if (hr < 0)
        return hr;
    calcFstopNoise();
    calaISOSensity();
    return hr;
}

// Orders patches and densities by falding density, darkest patch first, so grey levels normally
// rise with the index. calcDrQuality depends on this order when it searches down from the bright
// end.
TARVORETURN DynamicRange::sortPatches()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("sortPatches"));
    const int n = static_cast<int>(m_density->size());
    if (n < 2) {
        setRunReason(m_pOut, QCoreApplication::translate("DynamicRange",
                                                         "The density list has %1 values; the steps need at least 2.")
                                 .arg(n));
        ASSERT(0);
        return TARVO_ERROR_INVALID_PARAM;
    }
    // Density i belongs to patch i: lists of different length cannot be paired.
    if (m_patches->size() != m_density->size()) {
        Logger::instance()->logToConsole(LOG_DEBUG, "patch number %d not match the density number %d",
                                         static_cast<int>(m_patches->size()), n);
        setRunReason(m_pOut, QCoreApplication::translate("DynamicRange",
                                                         "The chart has %1 grey steps and the density list %2 values.")
                                 .arg(static_cast<int>(m_patches->size()))
                                 .arg(n));
        ASSERT(m_patches->size() == m_density->size());
        return TARVO_ERROR_INVALID_PARAM;
    }
    cv::Mat d(n, 1, CV_32F);
    for (int i = 0; i < n; ++i)
        d.at<float>(i, 0) = (*m_density)[i];
    cv::Mat idx;
    // idx holds source positions, not densities: {0.1, 1.5, 0.8} gives {1, 2, 0}, and the lists
    // become {1.5, 0.8, 0.1}.
    cv::sortIdx(d, idx, cv::SORT_EVERY_COLUMN | cv::SORT_DESCENDING);
    // Copies are needed because the originals are cleared and refilled in place, which keeps the
    // pointers to those vectors valid.
    const std::vector<SDrPatch> patches = *m_patches;
    const std::vector<float> density = *m_density;
    m_patches->clear();
    m_density->clear();
    for (int k = 0; k < n; ++k) {
        const int i = idx.at<int>(k, 0);
        m_patches->push_back(patches[i]);
        m_density->push_back(density[i]);
        Logger::instance()->logToConsole(LOG_DEBUG, "density:%.2f", density[i]);
    }
    return TARVO_OK;
}

// Fills the zone tables and keeps the per-patch statistics for the later calculations. Rows of the
// mean and deviation matrices follow the sorted patches; columns 0 to 3 are blue, green, red and
// grey.
TARVORETURN DynamicRange::analysisPatch()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("analysisPatch"));
    DynamicRangeOutput* out = static_cast<DynamicRangeOutput*>(m_pOut);
    const int n = static_cast<int>(m_patches->size());
    out->zoneExtra = cv::Mat::zeros(n, 4, CV_32F);
    const int patch = n;
    ASSERT(patch > 2);
    const std::vector<cv::Rect> r = rects();
    if (!m_srcImg.data || m_srcImg.empty()) {
        Logger::instance()->logToConsole(LOG_DEBUG, "source image not exist");
        setRunReason(m_pOut, QCoreApplication::translate("DynamicRange", "There is no photograph to measure."));
        return TARVO_ERROR_INVALID_PARAM;
    }
    cv::Mat mean, stddev;
    const TARVORETURN hr = PatchesBase::calcMeanStd(m_srcImg, r, mean, stddev);
    if (hr < 0) {
        setRunReason(m_pOut, QCoreApplication::translate(
                                 "DynamicRange", "A grey step lies outside the photograph, or the photograph is not "
                                                 "an 8-bit colour picture."));
        reportFailure(hr);
        return hr;
    }
    m_mean = mean;
    m_stddev = stddev;
    std::vector<float> grey;
    matToVec(mean.col(3), grey);
    const std::vector<float> density = *m_density;
    zonePixelMat(grey, density);
    zoneDensityMat(mean, density);
    zoneSNRMat(mean, stddev);
    return TARVO_OK;
}

// Columns are grey level, level as a fraction of 255, negated density and log10 of the fraction. A
// level of 127.5 at density 1 gives 127.5, 0.5, -1 and about -0.30. A level of 0 gives minus
// infinity in the last column.
void DynamicRange::zonePixelMat(const std::vector<float>& pixel, const std::vector<float>& density)
{
    const int n = static_cast<int>(std::min(pixel.size(), density.size()));
    for (int i = 0; i < n && i < m_zonePixel->rows; ++i) {
        float* row = m_zonePixel->ptr<float>(i);
        row[0] = pixel[i];
        row[1] = pixel[i] / 255.0f;
        row[2] = -density[i];
        row[3] = std::log10(1.0f * row[1]);
        Logger::instance()->logToConsole(LOG_DEBUG,
            "In DynamicRange::zonePixelMat pixel, pixel/255, -density, std::log10(1.0f * pTemp[1]) : %.2f, %.2f, %.2f, %.2f",
            row[0], row[1], row[2], row[3]);
    }
}

// Columns: density, then the output densities of grey, red, green and blue
// under the titles Y, R, G, B (image channels 2, 1, 0 for R, G, B).
void DynamicRange::zoneDensityMat(const cv::Mat& pixelLevel, const std::vector<float>& density)
{
    const int n = std::min(pixelLevel.rows, static_cast<int>(density.size()));
    static const int srcCol[4] = {3, 2, 1, 0};
    // The output density is 0 at level 255 and 1 at level 25.5; a level of 0 gives infinity.
    for (int i = 0; i < n && i < m_zoneDensity->rows; ++i) {
        float* row = m_zoneDensity->ptr<float>(i);
        row[0] = density[i];
        for (int k = 0; k < 4; ++k)
            row[k + 1] = -std::log10(pixelLevel.at<float>(i, srcCol[k]) / 255.0f);
    }
}

// Columns 0-3: S/N of Y, R, G, B; columns 4-7: the same in dB.
void DynamicRange::zoneSNRMat(const cv::Mat& pixelLevel, const cv::Mat& patchStd)
{
    ASSERT(pixelLevel.rows == patchStd.rows && pixelLevel.cols == patchStd.cols);
    if (pixelLevel.rows != patchStd.rows || pixelLevel.cols != patchStd.cols)
        return;
    // Element-wise mean over standard deviation. A ratio of 10 becomes 20 dB and a ratio of 100
    // becomes 40 dB.
    cv::Mat ratio;
    cv::divide(pixelLevel, patchStd, ratio, 1.0);
    static const int srcCol[4] = {3, 2, 1, 0};
    for (int i = 0; i < ratio.rows && i < m_zoneSNR->rows; ++i) {
        float* row = m_zoneSNR->ptr<float>(i);
        for (int k = 0; k < 4; ++k)
            row[k] = ratio.at<float>(i, srcCol[k]);
        for (int k = 0; k < 4; ++k)
            row[k + 4] = 20.0f * std::log10(row[k]);
    }
}

// Means and densities pair up by index because inputDensity points at the list sortPatches
// reordered. TARVO_ERROR_FAILED is singled out before the general error test, so a missing tone
// line leaves the rest of the run valid while other errors stop it.
TARVORETURN DynamicRange::calcGamma()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("calcGamma"));
    DynamicRangeOutput* out = static_cast<DynamicRangeOutput*>(m_pOut);
    float gamma = 0.0f, offset = 0.0f;
    // The per-patch step measured the same image and rectangles already.
    const TARVORETURN hr = PatchesBase::gammaFromMeans(m_mean, *out->inputDensity, gamma, offset);
    if (hr == TARVO_ERROR_FAILED) {
        // Too few usable patches for a tone line: the figure is not computable.
        out->gamma = kNotComputed;
        out->gammaOffset = 0.0f;
        return TARVO_OK;
    }
    if (hr < 0) {
        reportFailure(hr);
        return hr;
    }
    out->gamma = gamma;
    out->gammaOffset = offset;
    return hr;
}

// Builds the noise table, one row per value in F, and derives the four quality densities from the
// reciprocals of F.
void DynamicRange::calcFstopNoise()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("calcFstopNoise"));
    DynamicRangeOutput* out = static_cast<DynamicRangeOutput*>(m_pOut);
    // The per-patch step measured the same image and rectangles already.
    std::vector<float> grey, noise;
    matToVec(m_mean.col(3), grey);
    matToVec(m_stddev.col(3), noise);
    const std::vector<float> density = *m_density;
    std::vector<float> F;
    const TARVORETURN hr = PatchesBase::calcFStopNoise(grey, noise, density, F);
    const int m = static_cast<int>(F.size());
    out->fstopNoise.create(m, 4, CV_32F);
    std::vector<float> S;
    for (int i = 0; i < m; ++i) {
        float* row = out->fstopNoise.ptr<float>(i);
        const float D = density[i];
        row[0] = -D;
        row[1] = F[i];
        // Noise relative to the patch's linear luminance: F = 0.1 at density 1 gives 0.1 / 0.1 =
        // 1.
        row[2] = F[i] / std::pow(10.0f, -D);
        // The reciprocal serves as the signal-to-noise ratio, so F = 0.25 gives 4. Zero noise
        // becomes FLT_MAX, which lies above all the thresholds instead of dividing by zero.
        row[3] = F[i] == 0.0f ? FLT_MAX : 1.0f / F[i];
        qDebug() << row[3];
        S.push_back(row[3]);
    }
    // Cleared first because both paths below append exactly four values; a repeated run would
    // otherwise pile them up.
    out->drQuality.clear();
    if (hr < 0) {
        // Without the f-stop noise the dynamic-range densities are not computable.
        for (int k = 0; k < 4; ++k)
            out->drQuality.append(kNotComputed);
        return;
    }
    cv::Mat quality;
    // Entry k is the density where S crosses 1, 2, 4 or 10, interpolated between neighbours. With
    // S = 0.5 and 1.5 at densities 2.0 and 1.8, the crossing of 1 lies at 1.9.
    calcDrQuality(grey, S, density, quality);
    for (int k = 0; k < 4; ++k)
        out->drQuality.append(quality.at<float>(k, 0));
}

// Derives both speed figures from the grey means and the exposure data in the input. They are set
// to -1 together, even if the calculation had written one of them before failing.
void DynamicRange::calaISOSensity()
{
    FunctionTrace trace(QString::fromUtf8(__FILE__), __LINE__, QStringLiteral("calaISOSensity"));
    DynamicRangeInput* input = static_cast<DynamicRangeInput*>(m_pInput);
    DynamicRangeOutput* out = static_cast<DynamicRangeOutput*>(m_pOut);
    const float lux = input->incidentLux;
    const float fnum = input->aperture;
    const float time = input->shotTime;
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(lux > 0.0f && fnum > 0.0f && time > 0.0f)) {
        // Without illuminance, aperture and exposure time there is no speed.
        out->sensitivitySos = kNotComputed;
        out->sensitivitySat = kNotComputed;
        return;
    }
    std::vector<float> grey;
    matToVec(m_mean.col(3), grey);
    float sos = 0.0f, sat = 0.0f;
    const TARVORETURN hr = PatchesBase::calcISOSensitivity(grey, *m_density, lux, fnum, time, sos, sat);
    if (hr < 0) {
        sos = kNotComputed;
        sat = kNotComputed;
    }
    out->sensitivitySos = sos;
    out->sensitivitySat = sat;
}

// Copies a one-row or one-column CV_32F matrix into VEC, replacing its contents; an empty matrix
// leaves VEC empty.
void DynamicRange::matToVec(const cv::Mat& matrix, std::vector<float>& vec)
{
    ASSERT(std::min(matrix.rows, matrix.cols) == 1);
    vec.clear();
    if (matrix.empty())
        return;
    const int count = std::max(matrix.rows, matrix.cols);
    // Element access by row index honours the row stride, which matters for col(3): its values are
    // not adjacent in memory.
    if (matrix.cols == 1) {
        for (int i = 0; i < count; ++i)
            vec.push_back(matrix.at<float>(i, 0));
    } else {
        for (int i = 0; i < count && i < static_cast<int>(matrix.total()); ++i)
            vec.push_back(matrix.ptr<float>(i / matrix.cols)[i % matrix.cols]);
    }
}
