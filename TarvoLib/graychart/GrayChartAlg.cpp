/*
 * Measures a photographed grey chart by setting the known density of each patch against the levels
 * its pixels have in the picture. Control passes from runGrayChart through gryChrtCall to run,
 * which checks the input, loads the picture, places the patch rectangles and measures them. It
 * then takes either the short grey-row evaluation (picture type 0) or five steps for sensitivity,
 * slopes, noise, signal-to-noise and gamma with flare. The later steps work from the patch data
 * and output tables that measurePatches fills, so measuring must come first. Failures travel back
 * as negative codes and end up in the output record.
 */
#include "graychart/GrayChartAlg.h"
#include "color/ManualSekaAlgLib.h"
#include "fit/LsqPolyfit.h"
#include "AlgRunner.h"
#include "AlgSteps.h"
#include "Logger.h"
#include "OwnedIplImage.h"
#include "ReadImg.h"

#include <QDebug>
#include <opencv2/core/core_c.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>

namespace {

// Stands for a result that could not be computed. Sensitivities without camera data and a flare
// that was not asked for get 0 instead.
const float kNotComputed = -1.0f;
const float kMidGrey = -0.2993302f;         // log10(128/255)
const float kIdealExponent = 0.45454544f;   // 1/2.2
const float kStdOutputLevel = -0.33629906f; // log10(0.461)
// Converts a log10 difference into photographic stops: a tenfold exposure is about 3.32 stops.
const double kStopsPerDecade = 1.0 / std::log10(2.0);

// Arguments come in the picture's B, G, R order. The weights sum to 1, so a neutral grey keeps its
// level.
float luma(double b, double g, double r)
{
    return static_cast<float>(0.2126 * static_cast<float>(r) + 0.7152 * static_cast<float>(g)
                              + 0.0722 * static_cast<float>(b));
}

// Keeps later logarithms finite: a level of 0 becomes 1e-7, which gives an image density of about
// 9.4 instead of infinity.
float nonZero(float v) { return v == 0.0f ? 1e-7f : v; }

// Polynomial c evaluated at x in single precision (Horner form).
float horner(const cv::Mat& c, float x)
{
    // Row i holds the coefficient of x to the power i, so the loop starts at the last row. With
    // coefficients 1, 2, 3 and x = 2 it goes 3, 8, 17.
    float v = 0.0f;
    for (int i = c.rows - 1; i >= 0; --i)
        v = v * x + c.at<float>(i, 0);
    return v;
}

// Rounds half away from zero.
int roundHalfAway(double v) { return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The start values are inclusive and the end values exclusive. A rectangle wholly outside the
// picture gets an end no greater than its start, so loops over it visit nothing.
struct Visit
{
    int x0, x1, y0, y1;  // pixels of the rectangle inside the picture
};

Visit clip(const cv::Rect& r, const IplImage* img)
{
    Visit v;
    v.x0 = std::max(r.x, 0);
    v.y0 = std::max(r.y, 0);
    v.x1 = std::min(r.x + r.width, img->width);
    v.y1 = std::min(r.y + r.height, img->height);
    return v;
}

// Rows are widthStep bytes apart, which may exceed width times channels because of padding. There
// is no bounds check; x and y must already be clipped.
inline const uchar* pixel(const IplImage* img, int x, int y)
{
    return reinterpret_cast<const uchar*>(img->imageData + static_cast<size_t>(y) * img->widthStep)
        + static_cast<size_t>(x) * img->nChannels;
}

} // namespace

// The cast is unchecked, so the caller must pass a GrayChartInput. The picture type stays -1 until
// takeDensities reads it.
GrayChartAlg::GrayChartAlg(ObjectBase* in)
    : ObjectBase(nullptr)
{
    m_pInput = static_cast<GrayChartInput*>(in);
    m_pOut = new GrayChartOutput(nullptr);
    m_picType = -1;
}

GrayChartAlg::~GrayChartAlg() = default;

// The first pass finds the means, the second sums squared deviations from them. Mean and stddev
// are ordered B, G, R, luma. At least two pixels must lie in the picture because the spread
// divides by n - 1; takePatchRects enforces that for the patches.
void GrayChartAlg::rectAverageRMSE(cv::Rect rect, IplImage* img, CvScalar& mean, CvScalar& stddev, CvScalar& noise)
{
    qDebug() << "now in % d Line" << __LINE__ << "rectAverageRMSE";
    // Zeroed first, so a missing picture or one of another format leaves defined results.
    mean = stddev = noise = cvScalarAll(0);
    if (!img || img->nChannels < 3 || img->depth != IPL_DEPTH_8U)
        return;
    const Visit v = clip(rect, img);
    double sb = 0, sg = 0, sr = 0, sy = 0;
    long n = 0;
    for (int x = v.x0; x < v.x1; ++x)
        for (int y = v.y0; y < v.y1; ++y) {
            const uchar* p = pixel(img, x, y);
            sb += p[0];
            sg += p[1];
            sr += p[2];
            sy += luma(p[0], p[1], p[2]);
            ++n;
        }
    const double N = static_cast<double>(n);
    const double mb = sb / N, mg = sg / N, mr = sr / N, my = sy / N;
    mean = cvScalar(mb, mg, mr, my);
    double qb = 0, qg = 0, qr = 0, qy = 0, qry = 0, qby = 0;
    for (int x = v.x0; x < v.x1; ++x)
        for (int y = v.y0; y < v.y1; ++y) {
            const uchar* p = pixel(img, x, y);
            const double b = p[0], g = p[1], r = p[2], Y = luma(p[0], p[1], p[2]);
            qb += (b - mb) * (b - mb);
            qg += (g - mg) * (g - mg);
            qr += (r - mr) * (r - mr);
            qy += (Y - my) * (Y - my);
            // The mean of R - Y equals the mean of R minus the mean of Y, so the colour
            // differences need no pass of their own to find their means.
            const double dry = (r - Y) - (mr - my), dby = (b - Y) - (mb - my);
            qry += dry * dry;
            qby += dby * dby;
        }
    const double d = N - 1.0;
    stddev = cvScalar(std::sqrt(qb / d), std::sqrt(qg / d), std::sqrt(qr / d), std::sqrt(qy / d));
    // These remain variances, while the first and last entries of noise are deviations.
    const double vry = qry / d, vby = qby / d;
    const double sY = stddev.val[3];
    // The total adds luma variance and weighted colour variances before the root. With a luma
    // deviation of 2 and both colour variances at 4 it is sqrt(4 + 1.116 + 0.352), about 2.34.
    noise = cvScalar(sY, vry, vby, std::sqrt(sY * sY + 0.279 * vry + 0.088 * vby));
}

// Takes the median of each channel separately, in B, G, R order; the fourth entry stays 0. An
// unusable picture or an empty rectangle leaves all entries at 0.
void GrayChartAlg::rectMedian(cv::Rect rect, IplImage* img, CvScalar& median)
{
    qDebug() << "now in % d Line" << __LINE__ << "rectMedian";
    median = cvScalarAll(0);
    if (!img || img->nChannels < 3 || img->depth != IPL_DEPTH_8U)
        return;
    const Visit v = clip(rect, img);
    std::vector<double> lists[3];
    for (int x = v.x0; x < v.x1; ++x)
        for (int y = v.y0; y < v.y1; ++y) {
            const uchar* p = pixel(img, x, y);
            for (int c = 0; c < 3; ++c)
                lists[c].push_back(p[c]);
        }
    const size_t N = lists[0].size();
    if (N == 0)
        return;
    for (int c = 0; c < 3; ++c) {
        std::sort(lists[c].begin(), lists[c].end());
        // An even count averages the two middle values: 10, 12, 20, 40 gives 16.
        median.val[c] = (N % 2) ? lists[c][(N - 1) / 2] : (lists[c][N / 2 - 1] + lists[c][N / 2]) * 0.5;
    }
}

// Appends to idealPix row by row, so the caller must clear it before a new run. Null densities
// append nothing.
void GrayChartAlg::getDensityAnCalIdlPix(const float* density, int& rows, int& cols, QVector<float>& idealPix)
{
    qDebug() << "now in % d Line" << __LINE__ << "getDensityAnCalIdlPix";
    for (int r = 0; r < rows && density; ++r)
        for (int c = 0; c < cols; ++c) {
            // Density becomes a linear reflectance, is scaled by 1/1.01 and then gamma-encoded.
            // Density 1 gives 0.1, then 0.099, then 0.3495, which is level 89.1.
            float t = std::pow(10.0f, -density[r * cols + c]);
            t = t / 1.01f;
            t = std::pow(t, kIdealExponent);
            idealPix.append(255.0f * t);
        }
    qDebug() << "now in % d Line" << __LINE__ << "getDensityAnCalIdlPix";
}

// Fits log level against log exposure and reports the mean slope: gamma0 over all points, gamma1
// for the part on the dark side of mid grey, gamma2 for the bright side. A part with fewer than
// two points or a failed fit keeps -1.
void GrayChartAlg::calGamma(std::vector<cv::Point_<float> >& points, int order, float& gamma0, float& gamma1,
                            float& gamma2)
{
    qDebug() << "now in % d Line" << __LINE__ << "calGamma";
    gamma0 = gamma1 = gamma2 = kNotComputed;
    const int m = static_cast<int>(points.size());
    if (m <= 1)
        return;
    // Splits in the middle when no neighbouring pair crosses mid grey; five points split at index
    // 3.
    int s = roundHalfAway(m / 2.0);
    // The direction is taken from the first two points alone, and equal levels count as rising.
    const bool rising = points[1].y - points[0].y >= 0;
    for (int k = 1; k < m; ++k) {
        const float y0 = points[k - 1].y, y1 = points[k].y;
        // The last crossing found wins, and the point just before it starts the tail. Levels -0.9,
        // -0.5, -0.2, -0.1 cross at k = 2, so s is 1: the head has one point and the tail three.
        if (rising ? (y0 <= kMidGrey && y1 > kMidGrey) : (y1 <= kMidGrey && y0 > kMidGrey))
            s = k - 1;
    }
    typedef std::vector<cv::Point_<float> > Pts;
    const Pts head(points.begin(), points.begin() + s), tail(points.begin() + s, points.end());
    // On a falling series the head is the bright part, so the two parts swap to keep gamma1 dark
    // and gamma2 bright.
    Pts sets[3] = {points, rising ? head : tail, rising ? tail : head};
    float* outs[3] = {&gamma0, &gamma1, &gamma2};
    for (int f = 0; f < 3; ++f) {
        if (sets[f].size() < 2)
            continue;
        bool ok = false;
        const cv::Mat c = polyfit(sets[f], order, &ok);
        if (!ok)
            continue;
        // The derivative is averaged over all m points, even for a fit made from one part. At
        // order 1 this is simply the slope coefficient; at order 2 it depends on where the points
        // lie.
        float sum = 0.0f;
        for (int k = 0; k < m; ++k) {
            const float x = points[k].x;
            float d = 0.0f, xp = 1.0f;
            for (int i = 1; i < c.rows; ++i) {
                d += i * c.at<float>(i, 0) * xp;
                xp *= x;
            }
            sum += d;
        }
        *outs[f] = sum / m;
    }
}

// Fills element 0 of each curve entry with the straight-line fit and element 1 with the quadratic
// one, or -1 where a fit fails. Element 2 stays 0 for the caller to fill. With fewer than two
// points the curve is left as it was.
void GrayChartAlg::LogELogNorPixFstSndFit(std::vector<cv::Point_<float> >& points, std::vector<cv::Vec3f>& curve)
{
    qDebug() << "now in % d Line" << __LINE__ << "LogELogNorPixFstSndFit";
    const int m = static_cast<int>(points.size());
    if (m < 2)
        return;
    curve.assign(m, cv::Vec3f(0, 0, 0));
    for (int order = 1; order <= 2; ++order) {
        bool ok = false;
        const cv::Mat c = polyfit(points, order, &ok);
        for (int i = 0; i < c.rows; ++i)
            qDebug() << "coef" << i << c.at<float>(i, 0);
        for (int k = 0; k < m; ++k) {
            curve[k][order - 1] = ok ? horner(c, points[k].x) : kNotComputed;
            qDebug() << "point" << points[k].x << points[k].y << curve[k][order - 1];
        }
    }
}

// Picks a reference patch midway between the places where luma crosses 10 % and 60 % of its range,
// then relates the darkest patch to ten times that luma through gamma. For 200, 150, 100, 50, 20,
// 10 and gamma 0.5 the crossings are at indices 4 and 1, the reference is index 3 (luma 50), and
// the flare is 100 * (10 / sqrt(500))², which is 20.
void GrayChartAlg::calCamVeilingFlare(const std::vector<double>& luma, float& flare, float gamma)
{
    qDebug() << "now in % d Line" << __LINE__ << "calCamVeilingFlare";
    flare = kNotComputed;
    const int M = static_cast<int>(luma.size());
    // The negated comparison also turns away NaN, and the -1 that calGamma leaves for a failed fit
    // stops here too.
    if (M < 2 || !(gamma > 0.0f) || !std::isfinite(gamma))
        return;
    float ymax = static_cast<float>(luma[0]), ysmall = static_cast<float>(luma[0]);
    for (double v : luma) {
        ymax = std::max(ymax, static_cast<float>(v));
        ysmall = std::min(ysmall, static_cast<float>(v));
    }
    const float R = ymax - ysmall;
    // A range below one level means the patches do not differ enough to find crossings.
    if (R < 1.0f)
        return;
    const float L10 = 0.1f * R, L60 = 0.6f * R;
    int i10 = -1, i60 = -1;
    for (int k = 1; k < M; ++k) {
        const float a = static_cast<float>(luma[k - 1]), b = static_cast<float>(luma[k]);
        // The sign change needs levels strictly on both sides of the threshold, and the last such
        // pair wins.
        if (static_cast<float>((a - L10) * (b - L10)) < 0.0f)
            i10 = k - 1;
        if (static_cast<float>((a - L60) * (b - L60)) < 0.0f)
            i60 = k - 1;
    }
    const double ymin = *std::min_element(luma.begin(), luma.end());
    // With neither crossing found this rounds to -1, and the flare stays uncomputed.
    const int j = roundHalfAway((i10 + i60) * 0.5);
    if (j < 0 || j >= M || !(luma[j] > 0.0))
        return;
    const double g = gamma;
    flare = static_cast<float>(100.0 * std::pow(ymin / std::pow(10.0 * luma[j], g), 1.0 / g));
}

// Fits density as a quadratic in log level and reads from it the exposure that yields a given
// output level. The points carry log level in x and density in y. Lux and time must not be 0,
// which sensitivities checks beforehand.
void GrayChartAlg::calSentity(std::vector<cv::Point_<float> >& points, float lux, float aperture, float time,
                              float& sos, float& sat)
{
    qDebug() << "now in % d Line" << __LINE__ << "calSentity";
    bool ok = false;
    const cv::Mat c = polyfit(points, 2, &ok);
    if (!ok) {
        sos = sat = kNotComputed;
        return;
    }
    // The density that would produce the standard output level; its negative power of ten is the
    // relative exposure there.
    const float dsos = horner(c, kStdOutputLevel);
    const float rho = std::pow(10.0f, -dsos);
    const double N2 = static_cast<double>(aperture) * aperture;
    // With aperture 4, 1000 lux, relative exposure 0.2 and 0.01 s this is 46.37 * 16 / 1000 / 0.2
    // / 0.01, about 371.
    sos = static_cast<float>(((46.37 * N2) / lux) / rho / time);
    // Log level 0 is full scale, so the constant term alone is the density at which the picture
    // reaches level 255.
    float rhoSat = std::pow(10.0f, -c.at<float>(0, 0));
    // Caps the extrapolated exposure, and a NaN takes the cap as well. A density of -0.2 at full
    // scale would give 1.585 and is held at 1.414.
    if (!(rhoSat < 1.414))
        rhoSat = 1.414f;
    sat = static_cast<float>(((364.6 * N2) / lux) / rhoSat / time);
}

// Each point holds a patch's noise in x and its signal in y; density needs at least as many
// entries. Three straight lines are fitted: signal over exposure for the gain, exposure over
// signal for saturation, and noise over density for the noise floor. One value per point is
// appended to snr.
void GrayChartAlg::calSNRAnDyRng(std::vector<cv::Point_<float> >& points, const float* density,
                                 std::vector<float>& snr, float& dynamicRange)
{
    const int m = static_cast<int>(points.size());
    std::vector<cv::Point_<float> > A, B, C;
    std::vector<float> rho(m);
    for (int i = 0; i < m; ++i) {
        rho[i] = std::pow(10.0f, -density[i]);
        A.emplace_back(rho[i], points[i].y);
        B.emplace_back(points[i].y, rho[i]);
        C.emplace_back(density[i], points[i].x);
    }
    bool okA = false, okB = false, okC = false;
    const cv::Mat a = polyfit(A, 1, &okA);
    const cv::Mat b = polyfit(B, 1, &okB);
    const cv::Mat c = polyfit(C, 1, &okC);
    const float g = a.at<float>(1, 0);
    // Without a gain (signal that does not follow the exposure) nothing
    // scene-referred can be computed.
    float rhoMin = rho.empty() ? 0.0f : *std::min_element(rho.begin(), rho.end());
    float rhoMax = rho.empty() ? 0.0f : *std::max_element(rho.begin(), rho.end());
    // The fitted signal must change by at least 0.001 level over the chart's exposure range;
    // patches of equal density have no range and so no gain.
    const bool gain = okA && std::isfinite(g) && std::fabs(g) * (rhoMax - rhoMin) >= 1e-3f;
    for (int i = 0; i < m; ++i) {
        const float sigma = points[i].x;
        snr.push_back(gain && sigma != 0.0f ? rho[i] * g / sigma : kNotComputed);
    }
    dynamicRange = kNotComputed;
    // Exposure at which the fitted line reaches level 253.725, just under full scale.
    const float rhoSat = b.at<float>(0, 0) + b.at<float>(1, 0) * 253.725f;
    const float noiseAt2 = c.at<float>(0, 0) + c.at<float>(1, 0) * 2.0f;
    for (int i = 0; i < a.rows; ++i)
        qDebug() << a.at<float>(i, 0);
    qDebug() << noiseAt2 << rhoSat << g << "calSNRAnDyRng";
    if (!gain || !okB || !okC)
        return;
    // Dividing by the gain turns the noise at density 2 from levels into exposure, so it can be
    // compared with saturation. Noise 0.5 and gain 250 give 0.002; with saturation at 1.0 the
    // range is 500.
    const float floor = noiseAt2 / g;
    if (floor == 0.0f || !std::isfinite(floor))
        return;
    dynamicRange = std::fabs(rhoSat / floor);
}

// Appends n densities rising from dMin, spaced evenly in the cube root of reflectance. The
// contrast is limited so that the last density does not pass dMax. With n = 1 only dMin is written
// and the step's division is never reached.
void GrayChartAlg::generateTestCardDensity(int n, double contrast, double dMin, double dMax, std::vector<double>& out)
{
    if (n < 1)
        return;
    const double c = std::min(contrast, std::pow(10.0, dMax - dMin));
    const double c3 = std::cbrt(c);
    double q = c3;
    out.push_back(dMin);
    for (int k = 1; k < n; ++k) {
        // For contrast 1000, n = 3 and dMin = 0, q runs 10, 5.5, 1 and the densities are 0, 0.78
        // and 3.
        q = q - (c3 - 1.0) / (n - 1);
        out.push_back(dMin + std::log10(c / (q * q * q)));
    }
}

// Returns TARVO_OK even when the measurement fails; the outcome has to be read from m_nResult in
// the output.
TARVORETURN GrayChartAlg::runGrayChart(ObjectBase* input, ObjectBase** output)
{
    GrayChartAlg alg(input);
    // The lambda reports success because gryChrtCall has already stored the run's own code. Only a
    // negative code from the guard itself replaces it below.
    const TARVORETURN hr = runGuarded(METHOD_GRAYCHART, [&alg] {
        alg.gryChrtCall();
        return TARVO_OK;
    });
    if (hr < 0)
        alg.m_pOut->m_nResult = hr;
    *output = alg.getOutput();
    return TARVO_OK;
}

void GrayChartAlg::gryChrtCall()
{
    const TARVORETURN hr = run();
    m_pOut->m_nResult = hr;
    if (hr < 0)
        Logger::instance()->logToConsole(LOG_INFO, "In GrayChartAlg::gryChrtCall run ended with %d", hr);
}

TARVORETURN GrayChartAlg::run()
{
    // Every run starts from nothing measured.
    m_img.reset();
    m_idealPix.clear();
    m_patches = Patches();
    // The order matters: loadPicture uses the path stored by takeDensities, takePatchRects checks
    // against the loaded picture's size, and measurePatches reads the checked rectangles.
    TARVORETURN (GrayChartAlg::*const measure[])() = { &GrayChartAlg::takeDensities, &GrayChartAlg::loadPicture,
                                                       &GrayChartAlg::takePatchRects,
                                                       &GrayChartAlg::measurePatches };
    const TARVORETURN hr = runAlgSteps(this, measure);
    if (hr < 0)
        return hr;
    // Picture type 0 ends here, so its slope, noise and signal-to-noise tables keep the zeros set
    // in measurePatches.
    if (m_picType == 0)
        return colourChartGreyRow();
    TARVORETURN (GrayChartAlg::*const greyChart[])() = { &GrayChartAlg::sensitivities, &GrayChartAlg::densitySlopes,
                                                         &GrayChartAlg::noiseAndDynamicRange,
                                                         &GrayChartAlg::signalToNoise, &GrayChartAlg::gammaAndFlare };
    return runAlgSteps(this, greyChart);
}

TARVORETURN GrayChartAlg::takeDensities()
{
    GrayChartInput* in = m_pInput;
    qDebug() << "In GrayChartAlg::gryChrtCall m_method, m_imgPath" << in->m_method << m_imgPath;
    m_imgPath = in->imgPath;
    // Negative counts are treated as 0 and then refused as missing densities.
    const int rows = std::max(in->rows, 0), cols = std::max(in->cols, 0);
    m_pOut->rows = in->rows;
    m_pOut->cols = in->cols;
    m_picType = in->picType;
    if (!in->density || rows * cols < 1)
        return TARVO_ERROR_DENSITY_NOT_SET;
    // The output receives only the first row of densities, while the ideal levels below cover
    // every row.
    m_pOut->density.assign(in->density, in->density + cols);
    int r = rows, c = cols;
    getDensityAnCalIdlPix(in->density, r, c, m_idealPix);
    return TARVO_OK;
}

TARVORETURN GrayChartAlg::loadPicture()
{
    // Decoded straight into its B, G, R buffer.
    m_img.reset(readBgrIplImage(m_imgPath));
    qDebug() << "grychrt_img = " << static_cast<void*>(m_img.get());
    if (!m_img) {
        qDebug() << "In GrayChartAlg::gryChrtCall no picture, gryChrtCall";
        return TARVO_ERROR_FILE_OPEN;
    }
    qDebug() << "grychrt_img->height, width = " << m_img->height << m_img->width;
    return TARVO_OK;
}

TARVORETURN GrayChartAlg::takePatchRects()
{
    // Entries: method, chart area, patches, [flare rectangle].
    const GrayChartInput* in = m_pInput;
    if (in->autoManualType != 1)
        return TARVO_ERROR_SELECTION_INCOMPLETE;
    const int entries = in->roiList.size();
    const int flareFlag = in->ifCalFlare == 1 ? 1 : 0;
    // Leaves out the method entry and the optional flare rectangle, and P also leaves out the
    // chart area. Twelve entries with flare give n = 10 and P = 9.
    const int n = entries - 1 - flareFlag;
    const int P = n - 1;
    // Slopes and line fits need at least two patches.
    if (P < 2)
        return TARVO_ERROR_SELECTION_INCOMPLETE;
    // Later steps read one density and one ideal level per patch, so there may not be more patches
    // than densities.
    if (P > std::max(in->rows, 0) * std::max(in->cols, 0))
        return TARVO_ERROR_DENSITY_INCOMPLETE;
    // One slot for each entry after the method: slot 0 is the chart area, patch p sits in slot p +
    // 1, and a flare rectangle comes last.
    m_pRoiRects.assign(static_cast<size_t>(entries - 1), cv::Rect());
    ManualSekaAlgLib::parseRoiList(m_iRoiMethod, m_pRoiRects.data(), in->roiList);
    m_nRoiNum = n;
    m_patches.count = P;
    for (int p = 0; p < P; ++p) {
        const cv::Rect& rc = m_pRoiRects[static_cast<size_t>(p) + 1];
        // A patch that leaves the picture is refused rather than clipped, so the reported width
        // and area match the pixels measured. Two pixels are the least that gives a spread.
        if (rc.width < 1 || rc.height < 1 || rc.area() < 2 || rc.x < 0 || rc.y < 0
            || rc.x + rc.width > m_img->width || rc.y + rc.height > m_img->height)
            return TARVO_ERROR_ROI_OUT_OF_IMAGE;
    }
    return TARVO_OK;
}

// Reduces each patch to its mean, spread and median, and stores them both in the output tables and
// as point lists for the fits.
TARVORETURN GrayChartAlg::measurePatches()
{
    typedef GrayChartOutput Out;
    Out* out = m_pOut;
    const int P = m_patches.count;
    out->createLogExpAnaLeLu(P, Out::LeColumns);
    out->createDensityPixLev(P, Out::DpColumns);
    // One row fewer than patches, as each slope joins two neighbours.
    out->createSlope(P - 1, Out::SlColumns);
    out->createSnSNR(P, Out::SnColumns);
    out->createNoiseSNRiso(P, Out::NsColumns);
    out->Slope.setTo(0);
    out->SnSNR.setTo(0);
    out->NoiseSNRiso.setTo(0);
    const float* D = m_pInput->density;
    m_patches.sigma.assign(static_cast<size_t>(P), cv::Vec4f());
    int steps = 0;
    for (int p = 0; p < P; ++p) {
        const cv::Rect rc = m_pRoiRects[static_cast<size_t>(p) + 1];
        CvScalar mean, sd, noise, med;
        rectAverageRMSE(rc, m_img.get(), mean, sd, noise);
        // Reordered from B, G, R, luma so that one channel index selects both a deviation here and
        // its signal in DensityPixLev.
        m_patches.sigma[static_cast<size_t>(p)] =
            cv::Vec4f(static_cast<float>(sd.val[3]), static_cast<float>(sd.val[2]), static_cast<float>(sd.val[1]),
                      static_cast<float>(sd.val[0]));  // Y, R, G, B
        float* le = out->LogExpAnaLeLu.ptr<float>(p);
        le[Out::LeWidth] = static_cast<float>(rc.width);
        le[Out::LeHeight] = static_cast<float>(rc.height);
        le[Out::LeArea] = static_cast<float>(rc.width * rc.height);
        const float B0 = static_cast<float>(mean.val[0]), G0 = static_cast<float>(mean.val[1]),
                    R0 = static_cast<float>(mean.val[2]);
        const float Rp = nonZero(R0), Gp = nonZero(G0), Bp = nonZero(B0);
        float Y = luma(B0, G0, R0);
        float Yn;
        if (Y == 0.0f) {
            Y = 1e-7f;
            Yn = 3.92156862538684e-10f;
        } else {
            Yn = Y / 255.0f;
        }
        const float L = std::log10(Yn);
        le[Out::LeLuma] = Y;
        le[Out::LeNormLuma] = Yn;
        // Relative exposure is 10 to the power -D, so its logarithm is the negated density.
        le[Out::LeLogExposure] = -D[p];
        le[Out::LeLogNormLuma] = L;
        // Counts neighbouring patches at least 8 levels apart: 200, 190, 185 counts one step.
        if (p >= 1 && std::fabs(Y - out->LogExpAnaLeLu.at<float>(p - 1, Out::LeLuma)) >= 8.0f)
            ++steps;
        m_patches.luma.push_back(Y);
        // The two lists have their axes swapped: this one gives density from level for the
        // sensitivities, the next gives level from exposure for gamma and the curve.
        m_patches.densityPoints.emplace_back(L, D[p]);
        m_patches.logExpPoints.emplace_back(-D[p], L);
        rectMedian(rc, m_img.get(), med);
        float* dp = out->DensityPixLev.ptr<float>(p);
        dp[Out::DpChartDensity] = D[p];
        dp[Out::DpImageDensity + Out::ChY] = -std::log10(Yn);
        dp[Out::DpImageDensity + Out::ChR] = -std::log10(Rp / 255.0f);
        dp[Out::DpImageDensity + Out::ChG] = -std::log10(Gp / 255.0f);
        dp[Out::DpImageDensity + Out::ChB] = -std::log10(Bp / 255.0f);
        dp[Out::DpSignal + Out::ChY] = Y;
        dp[Out::DpSignal + Out::ChR] = Rp;
        dp[Out::DpSignal + Out::ChG] = Gp;
        dp[Out::DpSignal + Out::ChB] = Bp;
        // This is the luma of the three channel medians, not the median of the pixels' luma.
        dp[Out::DpMedianLuma] = luma(med.val[0], med.val[1], med.val[2]);
        dp[Out::DpSignalAgain] = Rp;
        dp[Out::DpSignalAgain + 1] = Gp;
        dp[Out::DpSignalAgain + 2] = Bp;
    }
    out->setVisualPatch(steps);
    return TARVO_OK;
}

// Works out gamma, exposure error and fitted curves for the grey row of a colour chart.
TARVORETURN GrayChartAlg::colourChartGreyRow()
{
    GrayChartOutput* out = m_pOut;
    const int P = m_patches.count;
    const std::vector<cv::Point_<float> >& logExpPoints = m_patches.logExpPoints;
    std::vector<cv::Point_<float> > inner;
    // The first and last patch are left out of gamma and exposure error. With only two patches
    // nothing remains, and both results become -1.
    if (P >= 3)
        inner.assign(logExpPoints.begin() + 1, logExpPoints.end() - 1);
    float g0, g1, g2;
    calGamma(inner, 1, g0, g1, g2);
    float e = 0.0f;
    int k = 0;
    for (int p = 0; p < P; ++p) {
        CvScalar avg;
        const cv::Rect& rc = m_pRoiRects[static_cast<size_t>(p) + 1];
        ManualSekaAlgLib::blockAverage(avg, rc.x, rc.y, rc.width, rc.height, m_img.get());
        const double Yb = avg.val[3];
        qDebug() << "In GrayChartAlg::gryChrtCall patch" << p << "Yb" << Yb << "ideal" << m_idealPix[p] << "gamma"
                 << g0;
        if (p >= 1 && p <= P - 2) {
            // Sums the log ratio of measured to ideal level; a positive total means the picture is
            // brighter than ideal.
            e += std::log10(static_cast<float>(Yb)) - std::log10(m_idealPix[p]);
            ++k;
        }
    }
    out->gamma = g0;
    // Dividing by gamma turns the mean level ratio into an exposure ratio before converting to
    // stops. A mean of 0.1 with gamma 0.5 is about 0.66 stops. A gamma of 0 or less, including -1,
    // gives no result.
    out->exposeError = (k > 0 && g0 > 0.0f) ? static_cast<float>(kStopsPerDecade * e / k / g0) : kNotComputed;
    std::vector<cv::Vec3f> curve;
    LogELogNorPixFstSndFit(m_patches.logExpPoints, curve);
    // Fills the element left free by the fits with the ideal level on a 0 to 1 scale.
    for (int p = 0; p < static_cast<int>(curve.size()); ++p)
        curve[p][2] = m_idealPix[p] / 255.0f;
    out->fitCurve = curve;
    qDebug() << "In GrayChartAlg::gryChrtCall if (m_picType == 0) grychrt_img = " << static_cast<void*>(m_img.get());
    return TARVO_OK;
}

TARVORETURN GrayChartAlg::sensitivities()
{
    float lux = 0, aperture = 0, time = 0;
    m_pInput->getSensity(lux, aperture, time);
    // All three values are needed, and lux and time are divisors; if one is 0 the sensitivities
    // are reported as 0.
    if (lux != 0.0f && aperture != 0.0f && time != 0.0f) {
        calSentity(m_patches.densityPoints, lux, aperture, time, m_pOut->sos, m_pOut->sat);
    } else {
        m_pOut->sos = 0.0f;
        m_pOut->sat = 0.0f;
    }
    return TARVO_OK;
}

// Compares how fast image density changes with chart density between neighbours, per channel.
// Chart 0.3 to 0.5 and image 0.2 to 0.3 give 0.5; equal chart densities give -1.
TARVORETURN GrayChartAlg::densitySlopes()
{
    typedef GrayChartOutput Out;
    Out* out = m_pOut;
    const float* D = m_pInput->density;
    for (int j = 0; j + 1 < m_patches.count; ++j) {
        float* s = out->Slope.ptr<float>(j);
        s[Out::SlChartDensity] = D[j];
        const float dD = D[j + 1] - D[j];
        for (int ch = 0; ch < Out::Channels; ++ch) {
            const int col = Out::DpImageDensity + ch;
            s[Out::SlImageDensity + ch] =
                dD == 0.0f ? kNotComputed
                           : (out->DensityPixLev.at<float>(j + 1, col) - out->DensityPixLev.at<float>(j, col)) / dD;
        }
    }
    return TARVO_OK;
}

// Runs the noise evaluation once per channel, pairing each patch's deviation with its mean signal.
TARVORETURN GrayChartAlg::noiseAndDynamicRange()
{
    typedef GrayChartOutput Out;
    Out* out = m_pOut;
    const int P = m_patches.count;
    float range[Out::Channels] = {kNotComputed, kNotComputed, kNotComputed, kNotComputed};
    for (int ch = 0; ch < Out::Channels; ++ch) {
        std::vector<cv::Point_<float> > pts;
        for (int p = 0; p < P; ++p)
            pts.emplace_back(m_patches.sigma[static_cast<size_t>(p)][ch],
                             out->DensityPixLev.at<float>(p, Out::DpSignal + ch));
        std::vector<float> snr;
        calSNRAnDyRng(pts, m_pInput->density, snr, range[ch]);
        for (int p = 0; p < P; ++p) {
            out->NoiseSNRiso.at<float>(p, Out::NsNoise + ch) = m_patches.sigma[static_cast<size_t>(p)][ch];
            out->NoiseSNRiso.at<float>(p, Out::NsSceneSnr + ch) = snr[static_cast<size_t>(p)];
        }
    }
    // Copied by name because the output's range order need not match the channel order.
    out->dynamicRange[Out::DrR] = range[Out::ChR];
    out->dynamicRange[Out::DrG] = range[Out::ChG];
    out->dynamicRange[Out::DrB] = range[Out::ChB];
    out->dynamicRange[Out::DrY] = range[Out::ChY];
    return TARVO_OK;
}

TARVORETURN GrayChartAlg::signalToNoise()
{
    typedef GrayChartOutput Out;
    Out* out = m_pOut;
    for (int p = 0; p < m_patches.count; ++p) {
        float* s = out->SnSNR.ptr<float>(p);
        for (int ch = 0; ch < Out::Channels; ++ch) {
            const float sd = m_patches.sigma[static_cast<size_t>(p)][ch];
            // A perfectly even patch has no finite ratio and gets -1 in both forms. Otherwise
            // signal 100 with deviation 2 gives 50, or about 34 dB.
            if (sd == 0.0f) {
                s[Out::SnRatio + ch] = kNotComputed;
                s[Out::SnDecibel + ch] = kNotComputed;
            } else {
                s[Out::SnRatio + ch] = out->DensityPixLev.at<float>(p, Out::DpSignal + ch) / sd;
                s[Out::SnDecibel + ch] = 20.0f * std::log10(s[Out::SnRatio + ch]);
            }
        }
    }
    return TARVO_OK;
}

TARVORETURN GrayChartAlg::gammaAndFlare()
{
    const int P = m_patches.count;
    std::vector<cv::Point_<float> > gpts = m_patches.logExpPoints;
    std::vector<double> fl = m_patches.luma;
    // Unless the chart has exactly one row, only the first half of the patches is used, rounded
    // down: 21 patches leave 10. Two or three patches leave a single point, too few for a gamma.
    if (std::max(m_pInput->rows, 0) != 1) {
        gpts.resize(static_cast<size_t>(P / 2));
        fl.resize(static_cast<size_t>(P / 2));
    }
    float g0, g1, g2;
    calGamma(gpts, 1, g0, g1, g2);
    m_pOut->gamma = g0;
    // The flare uses the bright-side gamma, not the overall one that is reported, so it stays -1
    // when that part could not be fitted.
    if (m_pInput->ifCalFlare == 1)
        calCamVeilingFlare(fl, m_pOut->veilingFlare, g2);
    else
        m_pOut->veilingFlare = 0.0f;
    qDebug() << "In GrayChartAlg::gryChrtCall grychrt_img = " << static_cast<void*>(m_img.get());
    return TARVO_OK;
}
