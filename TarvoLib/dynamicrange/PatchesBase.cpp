#include "dynamicrange/PatchesBase.h"
#include "Logger.h"
#include "Notifier.h"
#include "PolyFit.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cstdint>
#include <cmath>

namespace {

void ensureShape(cv::Mat& m, int rows, int cols)
{
    if (m.rows != rows || m.cols != cols || m.type() != CV_32F)
        m.create(rows, cols, CV_32F);
}

bool insideImage(const cv::Rect& r, const cv::Mat& img)
{
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0
        && r.x + r.width <= img.cols && r.y + r.height <= img.rows;
}

// Mean and population deviation of the channels of an 8-bit patch, from
// exact integer sums (one pass over the interleaved row).
template <int CN>
void patchMeanStd(const cv::Mat& roi, double* mean, double* sd)
{
    int64_t s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    const int n = roi.cols * CN;
    for (int y = 0; y < roi.rows; ++y) {
        const uchar* p = roi.ptr<uchar>(y);
        // 255^2 per pixel: a row of up to 66000 pixels fits 32 bits.
        uint32_t a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
        if (CN == 3) {
            for (int x = 0; x < n; x += 3) {
                const uint32_t v0 = p[x], v1 = p[x + 1], v2 = p[x + 2];
                a0 += v0;
                a1 += v1;
                a2 += v2;
                b0 += v0 * v0;
                b1 += v1 * v1;
                b2 += v2 * v2;
            }
        } else {
            for (int x = 0; x < n; ++x) {
                const uint32_t v0 = p[x];
                a0 += v0;
                b0 += v0 * v0;
            }
        }
        s[0] += a0;
        s[1] += a1;
        s[2] += a2;
        q[0] += b0;
        q[1] += b1;
        q[2] += b2;
    }
    const double cnt = static_cast<double>(roi.total());
    for (int c = 0; c < CN; ++c) {
        mean[c] = s[c] / cnt;
        const double var = (static_cast<double>(q[c]) - static_cast<double>(s[c]) * s[c] / cnt) / cnt;
        sd[c] = std::sqrt(std::max(0.0, var));
    }
}

// Slope d level / d stop at patch I from the least-squares line through
// ln(level) of the patch and of its nearest exposures below and above (one
// side at the ends of the chart). On the log scale a power-law tone curve is
// a straight line, so the slope is right however far apart the steps lie; a
// patch without a positive level, or without a second exposure, gets 0.
double localSlope(const std::vector<float>& stops, const std::vector<float>& level, size_t i)
{
    if (!(level[i] > 0.0f))
        return 0.0;
    const size_t none = stops.size();
    size_t below = none, above = none;
    for (size_t k = 0; k < stops.size(); ++k) {
        if (k == i || !(level[k] > 0.0f))
            continue;
        if (stops[k] < stops[i] && (below == none || stops[k] > stops[below]))
            below = k;
        if (stops[k] > stops[i] && (above == none || stops[k] < stops[above]))
            above = k;
    }
    std::vector<size_t> use = {i};
    if (below != none)
        use.push_back(below);
    if (above != none)
        use.push_back(above);
    if (use.size() < 2)
        return 0.0;
    double ms = 0, my = 0;
    for (size_t k : use) {
        ms += stops[k];
        my += std::log(static_cast<double>(level[k]));
    }
    ms /= use.size();
    my /= use.size();
    double sxy = 0, sxx = 0;
    for (size_t k : use) {
        const double dx = stops[k] - ms;
        sxy += dx * (std::log(static_cast<double>(level[k])) - my);
        sxx += dx * dx;
    }
    return level[i] * sxy / sxx;
}

void reportFailure(TARVORETURN hr)
{
    qDebug() << "hr = " << hr;
    ASSERT(0);
}

} // namespace

TARVORETURN PatchesBase::calcMeanStd(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches,
                                     cv::Mat& mean, cv::Mat& stddev)
{
    const int n = static_cast<int>(patches.size());
    const int c = srcImg.channels();
    if (n < 2 || c != 3 || srcImg.depth() != CV_8U || srcImg.empty()) {
        Logger::instance()->logToConsole(LOG_DEBUG, "patch size: %d; srcimg channels:%d", n, c);
        return TARVO_ERROR_INVALID_PARAM;
    }
    ensureShape(mean, n, 4);
    ensureShape(stddev, n, 4);
    cv::Mat grey;
    for (int i = 0; i < n; ++i) {
        const cv::Rect& r = patches[i];
        if (!insideImage(r, srcImg))
            return TARVO_ERROR_INVALID_PARAM;
        const cv::Mat roi = srcImg(r);
        double m[3], s[3];
        patchMeanStd<3>(roi, m, s);
        for (int k = 0; k < 3; ++k) {
            mean.at<float>(i, k) = static_cast<float>(m[k]);
            stddev.at<float>(i, k) = static_cast<float>(s[k]);
        }
        // The grey conversion is per pixel: converting the patch alone gives
        // the same values as converting the whole photograph.
        cv::cvtColor(roi, grey, cv::COLOR_BGR2GRAY);
        patchMeanStd<1>(grey, m, s);
        mean.at<float>(i, 3) = static_cast<float>(m[0]);
        stddev.at<float>(i, 3) = static_cast<float>(s[0]);
    }
    return TARVO_OK;
}

TARVORETURN PatchesBase::calcSN(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches, cv::Mat& sn)
{
    cv::Mat mean, stddev;
    const TARVORETURN hr = calcMeanStd(srcImg, patches, mean, stddev);
    if (hr < 0) {
        reportFailure(hr);
        return hr;
    }
    ensureShape(sn, mean.rows, mean.cols);
    for (int i = 0; i < mean.rows; ++i)
        for (int k = 0; k < mean.cols; ++k) {
            const float d = stddev.at<float>(i, k);
            sn.at<float>(i, k) = d == 0.0f ? 0.0f : mean.at<float>(i, k) / d;
        }
    return TARVO_OK;
}

TARVORETURN PatchesBase::calcStdSNR(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches, cv::Mat& snr)
{
    cv::Mat ratio;
    const TARVORETURN hr = calcSN(srcImg, patches, ratio);
    if (hr < 0)
        return hr;
    ensureShape(snr, ratio.rows, ratio.cols);
    for (int i = 0; i < ratio.rows; ++i)
        for (int k = 0; k < ratio.cols; ++k)
            snr.at<float>(i, k) = 20.0f * std::log10(ratio.at<float>(i, k));
    return TARVO_OK;
}

TARVORETURN PatchesBase::calcGamma(const cv::Mat& srcImg, const std::vector<float>& density,
                                   const std::vector<cv::Rect>& patches, float& gamma, float& offset)
{
    ASSERT(density.size() == patches.size());
    ASSERT(srcImg.channels() == 3);
    if (srcImg.channels() != 3)
        return TARVO_ERROR_INVALID_PARAM;
    cv::Mat mean, stddev;
    const TARVORETURN hr = calcMeanStd(srcImg, patches, mean, stddev);
    if (hr < 0) {
        reportFailure(hr);
        return hr;
    }
    return gammaFromMeans(mean, density, gamma, offset);
}

TARVORETURN PatchesBase::gammaFromMeans(const cv::Mat& mean, const std::vector<float>& density,
                                        float& gamma, float& offset)
{
    std::vector<cv::Point2f> pts;
    const size_t n = std::min(density.size(), static_cast<size_t>(mean.rows));
    for (size_t i = 0; i < n; ++i) {
        const float g = mean.at<float>(static_cast<int>(i), 3);
        const float y = static_cast<float>(std::log10(static_cast<double>(g) / 255.0));
        if (g < 255.0f && y >= -10000.0f && y <= 10000.0f)
            pts.emplace_back(-density[i], y);
    }
    // A line needs two distinct exposures.
    if (polyDistinctAbscissae(pts) < 2) {
        Logger::instance()->logToConsole(LOG_DEBUG, "gamma: %d usable patches, line not fitted", static_cast<int>(pts.size()));
        return TARVO_ERROR_FAILED;
    }
    cv::Vec4f line;
    cv::fitLine(pts, line, cv::DIST_L2, 0, 0.01, 0.01);
    if (line[0] == 0.0f)
        return TARVO_ERROR_FAILED;
    gamma = line[1] / line[0];
    Logger::instance()->logToConsole(LOG_DEBUG, "gamma:%.2f", gamma);
    Logger::instance()->logToFile(LOG_DEBUG, "gamma:%.2f", gamma);
    offset = line[3] - gamma * line[2];
    return TARVO_OK;
}

TARVORETURN PatchesBase::calcISOSensitivity(const std::vector<float>& level, const std::vector<float>& density,
                                            float incidentLux, float aperture, float shotTime,
                                            float& sos, float& sat)
{
    std::vector<cv::Point_<float> > pts;
    const size_t n = std::min(level.size(), density.size());
    for (size_t i = 0; i < n; ++i) {
        const float r = level[i] / 255.0f;
        if (r >= 0.1f && r <= 0.9f)
            pts.emplace_back(std::log10(r), density[i]);
    }
    if (level.empty() || pts.empty()) {
        notifyCritical(QStringLiteral("Error!"), QStringLiteral("Patches size is 0"));
        return TARVO_ERROR_FAILED;
    }
    bool ok = false;
    const cv::Mat c = polyFitNormal(pts, 2, &ok);
    if (!ok) {
        Logger::instance()->logToConsole(LOG_DEBUG, "ISO: density curve not fitted through %d patches", static_cast<int>(pts.size()));
        return TARVO_ERROR_FAILED;
    }
    const double c0 = c.at<double>(0, 0), c1 = c.at<double>(1, 0), c2 = c.at<double>(2, 0);
    const double N2 = static_cast<double>(aperture) * aperture;
    const double Et = static_cast<double>(incidentLux) * shotTime;
    const double dsos = c0 + c1 * -0.33465818 + c2 * 0.11199609;
    const float v = std::pow(10.0f, static_cast<float>(-dsos));
    sos = v <= 0.0f ? 0.0f : static_cast<float>(46.37 * N2 / (v * Et));
    const float w = static_cast<float>(std::pow(10.0, -c0));
    sat = static_cast<float>(364.6 * N2 / (std::min(static_cast<double>(w), 1.414) * Et));
    return TARVO_OK;
}

TARVORETURN PatchesBase::calcFStopNoise(std::vector<float> level, std::vector<float> noise,
                                        std::vector<float> density, std::vector<float>& fstopNoise)
{
    fstopNoise.clear();
    const size_t n = level.size();
    if (density.size() != n || noise.size() != n || n < 3) {
        ASSERT(0);
        return TARVO_ERROR_INVALID_PARAM;
    }
    std::vector<float> stops(n);
    std::vector<cv::Point_<float> > pts;
    for (size_t i = 0; i < n; ++i) {
        // Exposure in f-stops: log2 of the luminance factor 10^-D.
        stops[i] = float(-double(density[i]) / std::log10(2.0));
        if (level[i] >= 25.5f && level[i] < 230.0f)
            pts.emplace_back(stops[i], level[i]);
    }
    // Order 8 as a rule; fewer exposures in the window than nine take the
    // highest order they determine. Fewer than three give no slope curve.
    const int distinct = polyDistinctAbscissae(pts);
    if (distinct < 3) {
        Logger::instance()->logToConsole(LOG_DEBUG, "f-stop noise: %d exposures in the fit window", distinct);
        return TARVO_ERROR_FAILED;
    }
    const int order = std::min(8, distinct - 1);
    cv::Mat coef;
    if (!polyFitSolve(pts, order, coef)) {
        Logger::instance()->logToConsole(LOG_DEBUG, "f-stop noise: level curve not fitted");
        return TARVO_ERROR_FAILED;
    }
    // The curve's slope holds only between the exposures it was fitted to: at
    // the ends of that range a high-order fit follows the noise of the end
    // patches, and beyond them it runs off. There, and at every patch outside
    // the window, the slope is taken locally from the neighbouring patches.
    float fitLo = pts.front().x, fitHi = pts.front().x;
    for (const cv::Point_<float>& p : pts) {
        fitLo = std::min(fitLo, p.x);
        fitHi = std::max(fitHi, p.x);
    }
    const cv::Mat fitted = polyVal(polyDeriv(coef), stops);
    for (size_t i = 0; i < n; ++i) {
        const double slope = stops[i] > fitLo && stops[i] < fitHi ? fitted.at<double>(static_cast<int>(i), 0)
                                                                   : localSlope(stops, level, i);
        float f = 0.0f;
        if (noise[i] > 0.0f)
            f = static_cast<float>(noise[i] / slope);
        fstopNoise.push_back(f);
        Logger::instance()->logToConsole(LOG_DEBUG, "noise in pixel:%.2f", f);
    }
    return TARVO_OK;
}
