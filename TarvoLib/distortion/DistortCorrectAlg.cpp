/*
 * Resamples a picture so that its radial distortion disappears, and tabulates how far three
 * distortion models depart from the ideal radius. Both corrections run the same way: prepare fixes
 * an odd-sized working picture, its centre and the normalising radius, a lambda turns a scaled
 * radius into a source length, and remapRadial tabulates that lambda and samples the picture in
 * bands. The finished image reaches the frame's output through store as the last step, so a
 * rejected call leaves the earlier result in place. The table methods need no picture: they read
 * coefficient sets and the global fit radius.
 */
#include "DistortCorrectAlg.h"

#include "DistortCoefFit.h"
#include "DistortOutput.h"
#include "DistortState.h"
#include "OwnedIplImage.h"
#include "QDistortLib.h"

#include <QDebug>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <opencv2/imgproc.hpp>

namespace {

// An empty list passes as finite, so a caller for which emptiness matters has to test it
// separately, as the polynomial correction does first.
bool allFinite(const std::vector<float>& v)
{
    for (float x : v) {
        if (!std::isfinite(x))
            return false;
    }
    return true;
}

// The tangent model on the side c3 chooses (tan for c3 >= 0, atan below).
float tangentModel(bool tanForm, float k, float r)
{
    // The branch is an argument because the users decide differently: the picture correction goes
    // by the sign of k, the distortion table by the sign of c3.
    return tanForm ? tanDistortModel(k, r) : atanDistortModel(k, r);
}

} // namespace

void cartesianToPolar(float x, float y, float& angle, float& length)
{
    angle = std::atan2(y, x);
    length = std::sqrt(x * x + y * y);
}

void polarToCartesian(float angle, float length, float& x, float& y)
{
    x = length * std::cos(angle);
    y = length * std::sin(angle);
}

cv::Scalar bilinearInterp(const cv::Mat& img, int W, int H, float x, float y)
{
    // Truncation gives the upper left of the four neighbours. The sample also reads ix + 1 and iy
    // + 1, so with W = 5 an x of 3.5 uses columns 3 and 4, while x = 4.0 already counts as
    // outside.
    const int ix = int(x);
    const int iy = int(y);
    cv::Scalar out(0, 0, 0, 0);
    // Points left of or above the picture (also those in (-1, 0), which
    // truncate to 0) are outside: black.
    if (!(x >= 0.0f) || !(y >= 0.0f) || ix + 1 >= W || iy + 1 >= H)
        return out;
    const double u = double(x) - ix;
    const double v = double(y) - iy;
    const int ch = img.channels();
    const uchar* r0 = img.ptr<uchar>(iy) + size_t(ix) * size_t(ch);
    const uchar* r1 = img.ptr<uchar>(iy + 1) + size_t(ix) * size_t(ch);
    for (int c = 0; c < ch && c < 4; ++c) {
        out[c] = (1 - u) * (1 - v) * r0[c] + (1 - u) * v * r1[c] + u * (1 - v) * r0[ch + c] + u * v * r1[ch + c];
    }
    return out;
}

// Fewer than two points give an empty list, because the step divides by n - 1.
std::vector<float> linspace(float lo, float hi, int n)
{
    std::vector<float> v;
    if (n < 2)
        return v;
    v.reserve(size_t(n));
    for (int i = 0; i < n - 1; ++i)
        v.push_back(lo + float(i) * (hi - lo) / float(n - 1));
    // The end value is stored as given, so rounding in the step cannot move it off hi.
    v.push_back(hi);
    return v;
}

float polyHorner(const std::vector<float>& coefs, float x)
{
    // Multiplies by x and adds the next coefficient, highest power first: {2, 0, 1} at x = 3 runs
    // through 2, 6 and 19. An empty list gives 0.
    float y = 0.0f;
    for (float c : coefs)
        y = y * x + c;
    return y;
}

std::vector<float> polyHorner(const std::vector<float>& coefs, const std::vector<float>& xs)
{
    std::vector<float> ys;
    ys.reserve(xs.size());
    for (float x : xs)
        ys.push_back(polyHorner(coefs, x));
    return ys;
}

float tanModelCurvature(float k, float r)
{
    if (k == 0.0f)
        return 0.0f;
    // With a = 10 k the slope of tan(a r) / a is 1 / cos^2(a r), and differentiating once more
    // gives the quotient returned below.
    const double a = 10.0 * k;
    const double c = std::cos(a * r);
    return float(2.0 * a * std::sin(a * r) / (c * c * c));
}

float atanModelCurvature(float k, float r)
{
    if (k == 0.0f)
        return 0.0f;
    // The slope of atan(a r) / a is 1 / (1 + (a r)^2). Its derivative is negative for r > 0, which
    // is why this side bends the other way.
    const double a = 10.0 * k;
    const double d = 1.0 + (a * r) * (a * r);
    return float(-2.0 * a * a * r / (d * d));
}

DistortCorrectAlg::DistortCorrectAlg(QDistortLib* lib)
    : m_pDistortLib(lib)
{
}

// Fills G for one correction. G.work may share the pixels of SRC, so SRC has to stay alive and
// unchanged until the correction is done.
TARVORETURN DistortCorrectAlg::prepare(IplImage* src, Geometry& g)
{
    if (!src)
        return TARVO_ERROR_FAILED;
    const cv::Mat source = cv::cvarrToMat(src);
    if (source.empty() || source.depth() != CV_8U)
        return TARVO_ERROR_INVALID_PARAM;
    // Even sizes grow by one so that the centre falls on a whole pixel: 640 x 480 becomes 641 x
    // 481 with its centre at (320, 240). The result has this size too, not that of the source.
    g.W = source.cols % 2 == 0 ? source.cols + 1 : source.cols;
    g.H = source.rows % 2 == 0 ? source.rows + 1 : source.rows;
    if (g.W == source.cols && g.H == source.rows)
        g.work = source; // only read
    else
        cv::resize(source, g.work, cv::Size(g.W, g.H), 0, 0, cv::INTER_LINEAR);
    g.cx = (g.W - 1) / 2;
    g.cy = (g.H - 1) / 2;
    // The normalising radius runs from the picture centre to the top left corner of the region of
    // interest, so normalised radius 1 lies at that corner. It is a divisor later, hence the test
    // for 0.
    const double dx = double(g.cx - g_roiTopLeft.x);
    const double dy = double(g.cy - g_roiTopLeft.y);
    g.rmax = std::sqrt(dx * dx + dy * dy);
    if (!(g.rmax > 0.0)) {
        qDebug() << "distortCorrectPic: normalising radius is 0";
        return TARVO_ERROR_INVALID_PARAM;
    }
    return TARVO_OK;
}

IplImage* DistortCorrectAlg::newResult(const Geometry& g, cv::Mat& pixels)
{
    // PIXELS is a header over the image's own memory, not a copy. The caller owns the image, and
    // PIXELS is valid as long as that image lives.
    IplImage* img = cvCreateImage(cvSize(g.W, g.H), IPL_DEPTH_8U, g.work.channels());
    pixels = cv::cvarrToMat(img);
    return img;
}

void DistortCorrectAlg::store(IplImage* result)
{
    m_pDistortLib->m_pOutput->takeCorrectedImg(result);
}

namespace {

// Factor length / rho of a radial correction at every quarter pixel of
// radius up to the farthest corner; entries whose length was refused are
// marked unusable.
struct RadialTable
{
    static constexpr double kStep = 0.25;
    std::vector<double> ratio;
    std::vector<uchar> usable;
};

RadialTable radialTable(int W, int H, int cx, int cy, double rmax, float f,
                        const DistortCorrectAlg::SourceLength& sourceLength)
{
    // With F = 0 every radius would scale to u = 0 and lose its place on the curve, so a tiny
    // value stands in.
    if (f == 0.0f)
        f = 1e-7f;
    const float frmax = float(rmax);
    const double farthest = std::hypot(double(std::max(cx, W - 1 - cx)), double(std::max(cy, H - 1 - cy)));
    // The corner needs its own entry and the one after it for interpolation. For 641 x 481 the
    // farthest corner is 400 pixels away, which gives 1603 entries; the corner falls on 1600 and
    // also reads 1601.
    const int n = int(farthest / RadialTable::kStep) + 3;
    RadialTable t;
    t.ratio.assign(size_t(n), 0.0);
    t.usable.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        // The first entry is taken slightly off the centre, because length / rho would be 0 / 0 at
        // radius 0.
        const double rho = i == 0 ? 1e-3 : i * RadialTable::kStep;
        float length = 0.0f;
        if (sourceLength(float(rho) / frmax * f, length) && std::isfinite(length)) {
            t.ratio[size_t(i)] = double(length) / rho;
            t.usable[size_t(i)] = 1;
        }
    }
    return t;
}

// Rows Y0 to Y1 (exclusive) of the maps of a W x H picture into MAPX and
// MAPY (Y1 - Y0 rows each).
void mapRows(const RadialTable& t, int W, int H, int cx, int cy, int y0, int y1, cv::Mat& mapX, cv::Mat& mapY)
{
    const float outside = -1e6f;
    const int n = int(t.ratio.size());
    mapX.create(y1 - y0, W, CV_32F);
    mapY.create(y1 - y0, W, CV_32F);
    for (int y = y0; y < y1; ++y) {
        float* mx = mapX.ptr<float>(y - y0);
        float* my = mapY.ptr<float>(y - y0);
        const double dy = double(y - cy);
        for (int x = 0; x < W; ++x) {
            mx[x] = my[x] = outside;
            const double dx = double(x - cx);
            // The centre has no direction and bypasses the table, so it is kept even if the first
            // entries are unusable.
            if (x == cx && y == cy) {
                mx[x] = float(cx);
                my[x] = float(cy);
                continue;
            }
            // The radius in table steps: dx = 3, dy = 4 is 5 pixels from the centre and lands
            // exactly on entry 20. The fraction beyond the entry weights its successor.
            const double r = std::sqrt(dx * dx + dy * dy) / RadialTable::kStep;
            const int i = int(r);
            // Both neighbours must be usable, otherwise the zero ratio of a refused entry would be
            // blended in and pull the sample towards the centre.
            if (i + 1 >= n || !t.usable[size_t(i)] || !t.usable[size_t(i + 1)])
                continue;
            const double w = r - i;
            // Scaling dx and dy by the same factor keeps the source point on the ray of the target
            // pixel, so no angle has to be computed.
            const double m = t.ratio[size_t(i)] * (1.0 - w) + t.ratio[size_t(i + 1)] * w;
            const double sx = double(cx) + dx * m, sy = double(cy) + dy * m;
            // Left of or above the picture, or needing the last row or
            // column: black, as the per-pixel sampler had it.
            if (!(sx >= 0.0) || !(sy >= 0.0) || int(sx) + 1 >= W || int(sy) + 1 >= H)
                continue;
            mx[x] = float(sx);
            my[x] = float(sy);
        }
    }
}

} // namespace

void DistortCorrectAlg::radialMaps(int W, int H, int cx, int cy, double rmax, float f,
                                   const SourceLength& sourceLength, cv::Mat& mapX, cv::Mat& mapY)
{
    mapRows(radialTable(W, H, cx, cy, rmax, f, sourceLength), W, H, cx, cy, 0, H, mapX, mapY);
}

void DistortCorrectAlg::remapRadial(const Geometry& g, float f, const SourceLength& sourceLength, cv::Mat& result)
{
    const RadialTable table = radialTable(g.W, g.H, g.cx, g.cy, g.rmax, f, sourceLength);
    // When RESULT already has this size and type, create keeps its memory. The corrections depend
    // on that: their matrix lies over the output image, and a new allocation would leave that
    // image unfilled.
    result.create(g.H, g.W, g.work.type());
    // Band by band, so that the maps never take more than a few rows each.
    const int band = 32;
    // The band count is rounded up, so 481 rows make 16 bands, the last with a single row. Bands
    // write separate rows, share the table read-only and have maps of their own, so they need no
    // lock.
    cv::parallel_for_(cv::Range(0, (g.H + band - 1) / band), [&](const cv::Range& bands) {
        cv::Mat mapX, mapY;
        for (int b = bands.start; b < bands.end; ++b) {
            const int y0 = b * band, y1 = std::min(g.H, y0 + band);
            mapRows(table, g.W, g.H, g.cx, g.cy, y0, y1, mapX, mapY);
            // The row range is a view into RESULT with the size and type remap produces, so remap
            // writes directly into the picture.
            cv::Mat rows = result.rowRange(y0, y1);
            cv::remap(g.work, rows, mapX, mapY, cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        }
    });
}

TARVORETURN DistortCorrectAlg::distortCorrectPic(float k, float s, IplImage* src)
{
    qDebug() << "distortCorrectPic" << k << s;
    if (!std::isfinite(k) || !std::isfinite(s) || !(s > 0.0f)) {
        qDebug() << "distortCorrectPic: invalid tangent parameters" << k << s;
        return TARVO_ERROR_INVALID_PARAM;
    }
    // The tangent has its pole where 10 k r reaches pi / 2. Up to r = 1 that allows k = 0.1
    // (argument 1.0) and rejects k = 0.2 (argument 2.0).
    if (k > 0.0f && 10.0 * double(k) >= 1.5707963) {
        qDebug() << "distortCorrectPic: tangent coefficient beyond the pole" << k;
        return TARVO_ERROR_INVALID_PARAM;
    }
    Geometry g;
    const TARVORETURN hr = prepare(src, g);
    if (hr != TARVO_OK)
        return hr;
    // F is the ideal radius of the measured radius 1. A pixel at rho = rmax therefore gets u = F,
    // which the lambda inverts to rd = 1 and a source length of rmax / s.
    const float f = tangentModel(k > 0.0f, k, 1.0f);

    const float rmax = float(g.rmax);
    const float tk = 10.0f * k;
    cv::Mat pixels;
    // The owner takes the image before any resampling, so it is freed if a later call throws.
    OwnedIplImage corrected(newResult(g, pixels));
    remapRadial(g, f, [&](float u, float& length) {
        // Inverts the model: ru = tan(tk rd) / tk gives rd = atan(tk ru) / tk, and the other way
        // round for negative k. For k = 0 the radius passes unchanged and the scale s alone acts.
        float rd = u;
        if (k > 0.0f) {
            rd = std::atan(tk * u) / tk;
        } else if (k < 0.0f) {
            // Beyond the pole of tan there is no source point: black.
            if (std::fabs(tk * u) >= 1.5707963f)
                return false;
            rd = std::tan(tk * u) / tk;
        }
        length = rd * rmax / s;
        return true;
    }, pixels);
    // Ownership leaves the local holder here and goes to the output.
    store(corrected.release());
    return TARVO_OK;
}

TARVORETURN DistortCorrectAlg::distortCorrectPic(const std::vector<float>& poly, IplImage* src)
{
    qDebug() << "distortCorrectPic";
    if (poly.empty())
        return TARVO_ERROR_FAILED;
    if (!allFinite(poly)) {
        qDebug() << "distortCorrectPic: polynomial with non-finite coefficients";
        return TARVO_ERROR_INVALID_PARAM;
    }
    Geometry g;
    const TARVORETURN hr = prepare(src, g);
    if (hr != TARVO_OK)
        return hr;
    // Scaling by the polynomial's value at 1 makes the radius rmax map to about itself: u = ru(1),
    // whose fitted inverse is close to 1. Only the fit error moves it.
    const float f = polyHorner(poly, 1.0f);
    std::vector<float> inverse;
    // The inverse is fitted before the result image is created, so a failure costs no allocation.
    if (!inverseDistortPoly(poly, inverse) || !allFinite(inverse)) {
        qDebug() << "distortCorrectPic: the polynomial has no usable inverse";
        return TARVO_ERROR_INVALID_PARAM;
    }

    const float rmax = float(g.rmax);
    cv::Mat pixels;
    OwnedIplImage corrected(newResult(g, pixels));
    remapRadial(g, f, [&](float u, float& length) {
        length = rmax * polyHorner(inverse, u);
        return true;
    }, pixels);
    store(corrected.release());
    return TARVO_OK;
}

bool DistortCorrectAlg::inverseDistortPoly(const std::vector<float>& poly, std::vector<float>& inverse)
{
    qDebug() << "inverseDistortPoly";
    inverse.clear();
    // Ten radii from 0 to 1 in steps of 1/9 against six unknowns leave the system overdetermined.
    const std::vector<float> rd = linspace(0.0f, 1.0f, 10);
    const std::vector<float> ru = polyHorner(poly, rd);
    // rd as a fifth-degree polynomial of ru, least squares through the ten
    // points. Solved on the Vandermonde system itself in double precision:
    // the single-precision normal equations of powers up to ru^10 lose
    // enough digits to move corrected pixels by a pixel or more.
    cv::Mat A(10, 6, CV_64F);
    cv::Mat b(10, 1, CV_64F);
    for (int i = 0; i < 10; ++i) {
        double p = 1.0;
        for (int j = 0; j < 6; ++j) {
            // Column j holds ru^j, starting with the constant term.
            A.at<double>(i, j) = p;
            p *= double(ru[size_t(i)]);
        }
        b.at<double>(i, 0) = double(rd[size_t(i)]);
    }
    cv::Mat c;
    if (!cv::solve(A, b, c, cv::DECOMP_SVD))
        return false;
    // The solution comes lowest power first and is reversed here, because polyHorner expects the
    // highest power first.
    for (int j = 5; j >= 0; --j)
        inverse.push_back(float(c.at<double>(j, 0)));
    return allFinite(inverse);
}

namespace {

// The coefficients the tables read: c3 of the third-order set, c3' and c5 of
// the fifth-order set, k of the tangent set.
struct TableCoefs
{
    float c3, c3b, c5, k;
};

// Radii up to this factor beyond the outermost traced point of the fit get
// model figures; farther out a model would be extrapolated where nothing was
// measured, and its row is not computed (NaN).
const float kTableReach = 1.2f;

bool measuredAt(float r)
{
    // Without a positive fit radius every row counts as measured. With a fit radius of 0.6 the
    // limit is 0.72, so the row at 0.7 is computed and the one at 0.8 is not.
    return !(g_fitRadius > 0.0f) || r <= kTableReach * g_fitRadius;
}

// False when a set is missing or too short.
bool tableCoefs(const std::vector<std::vector<float> >& sets, TableCoefs& c)
{
    // The tangent set needs just its k here, since its scale s is not read by the tables.
    if (!(sets.size() >= 3 && !sets[0].empty() && sets[1].size() >= 2 && sets[2].size() >= 1))
        return false;
    c = {sets[0][0], sets[1][0], sets[1][1], sets[2][0]};
    return true;
}

} // namespace

TARVORETURN DistortCorrectAlg::genLGDResult(const std::vector<std::vector<float> >& coefSets)
{
    qDebug() << "genLGDResult";
    TableCoefs co;
    if (!tableCoefs(coefSets, co))
        return TARVO_ERROR_FAILED;
    const float c3 = co.c3, c3b = co.c3b, c5 = co.c5, k = co.k;
    // The third-order sign chooses the tangent branch, with 0 on the tan side.
    const bool tanForm = !(c3 < 0.0f);
    std::vector<std::vector<float> > table;
    // The row for radius 0 is written directly, as its percentages would divide 0 by 0.
    table.push_back(std::vector<float>(7, 0.0f));
    for (int i = 1; i <= 10; ++i) {
        const float rd = float(i) / 10.0f;
        const float rd3 = rd * rd * rd;
        const float ru3 = rd3 * c3 + rd;
        const float ru35 = rd3 * rd * rd * c5 + rd3 * c3b + rd;
        const float ruT = tangentModel(tanForm, k, rd);
        if (!measuredAt(rd)) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            // The radius is still listed, so row i stays at radius i / 10 and the table keeps its
            // eleven rows.
            table.push_back({rd, nan, nan, nan, nan, nan, nan});
            continue;
        }
        // Differences are ideal minus measured radius, but percentages are measured minus ideal
        // over ideal, so their signs are opposite. With c3 = 0.1 at radius 1, ru3 is 1.1: the
        // difference is 0.1 and the percentage about -9.1.
        table.push_back({rd, ru3 - rd, ru35 - rd, ruT - rd, 100.0f * (rd - ru3) / ru3,
                         100.0f * (rd - ru35) / ru35, 100.0f * (rd - ruT) / ruT});
    }
    m_pDistortLib->m_pOutput->setLGDRes(table);
    return TARVO_OK;
}

TARVORETURN DistortCorrectAlg::genLGDCurvature(const std::vector<std::vector<float> >& coefSets)
{
    qDebug() << "genLGDCurvature";
    TableCoefs co;
    if (!tableCoefs(coefSets, co))
        return TARVO_ERROR_FAILED;
    const float c3 = co.c3, c3b = co.c3b, c5 = co.c5, k = co.k;
    std::vector<std::vector<float> > table;
    // Starting at 0.02 keeps r away from 0, which the last columns divide by. The ten rows run up
    // to 0.92.
    for (float r = 0.02f; r < 1.0f; r += 0.1f) {
        if (!measuredAt(r)) {
            const float nan = std::numeric_limits<float>::quiet_NaN();
            table.push_back({r, nan, nan, nan, nan, nan, nan});
            continue;
        }
        const float t = c3 >= 0.0f ? tanModelCurvature(k, r) : atanModelCurvature(k, r);
        // Second derivative of c3' r^3 + c5 r^5. Divided by r, the third-order figure becomes the
        // constant 6 c3, which the other two models can be compared with.
        const float p5 = 6.0f * c3b * r + 20.0f * c5 * r * r * r;
        table.push_back({r, 6.0f * c3 * r, p5, t, 6.0f * c3, p5 / r, t / r});
    }
    m_pDistortLib->m_pOutput->setLGDRes2(table);
    return TARVO_OK;
}
