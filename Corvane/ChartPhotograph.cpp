/*
 * Produces the whole photograph in the constructor: it builds the chart-to-frame matrix, renders
 * the chart, lets the caller edit it, warps it, and then adds blur, light, noise and compression
 * in that order. Warping looks up a chart position for each frame pixel, which needs the inverse
 * matrix but only the direct distortion formula. map goes the other way with the same matrix and
 * k, and therefore has to solve the distortion numerically. The two paths must stay in step, or
 * the reported positions would no longer match the picture.
 */
#include "ChartPhotograph.h"
#include "ChartRenderer.h"
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;

cv::Point2d apply(const cv::Matx33d& h, const cv::Point2d& p)
{
    const cv::Vec3d v = h * cv::Vec3d(p.x, p.y, 1.0);
    return {v[0] / v[2], v[1] / v[2]};
}
} // namespace

ChartPhotograph::ChartPhotograph(const ChartLayout& layout, const Conditions& cond, const ChartEdit& edit)
    : m_layout(layout), m_cond(cond)
{
    const double W = cond.width, H = cond.height;
    const double f = std::max(W, H) * 1.2;           // focal length, pixels
    // For a chart 10 units wide at fraction 0.8 of a 1600 pixel frame this is 128 pixels per unit.
    const double s = cond.chartFraction * W / layout.width; // pixels per unit at the chart centre
    const double rx = cond.tiltXDeg * kPi / 180, ry = cond.tiltYDeg * kPi / 180, rz = cond.rotationDeg * kPi / 180;
    const cv::Matx33d Rx(1, 0, 0, 0, std::cos(rx), -std::sin(rx), 0, std::sin(rx), std::cos(rx));
    const cv::Matx33d Ry(std::cos(ry), 0, std::sin(ry), 0, 1, 0, -std::sin(ry), 0, std::cos(ry));
    const cv::Matx33d Rz(std::cos(rz), -std::sin(rz), 0, std::sin(rz), std::cos(rz), 0, 0, 0, 1);
    // Read from the right: the chart is first turned in its own plane, then tilted about y, then
    // about x.
    const cv::Matx33d R = Rx * Ry * Rz;
    // Chart plane point (X, Y) in pixels at unit magnification, camera at distance f.
    const double cx = (W - 1) / 2 + cond.shift.x * W, cy = (H - 1) / 2 + cond.shift.y * H;
    const cv::Matx33d K(f, 0, cx, 0, f, cy, 0, 0, 1);
    // Chart points have depth 0, so the third rotation column drops out and the translation takes
    // its place. The distance equals the focal length, so magnification at the chart centre is 1
    // and s holds there.
    const cv::Matx33d Rt(R(0, 0), R(0, 1), 0, R(1, 0), R(1, 1), 0, R(2, 0), R(2, 1), f);
    const cv::Matx33d S(s, 0, 0, 0, s, 0, 0, 0, 1);
    m_unitToIdeal = K * Rt * S;

    // Chart rendered at about the photograph's own resolution.
    ChartRenderer renderer(layout, int(std::lround(layout.width * s * 1.05)));
    cv::Mat chart = renderer.render();
    // The edit happens before the warp, so changes go through the same lens and noise as the rest
    // of the chart.
    if (edit)
        edit(chart, renderer);
    // chart pixel -> units
    const double rs = renderer.scale();
    // Undoes ChartRenderer::toPixel: pixel i has its centre at (i + 0.5) / rs from the left
    // border. The half pixel must agree with the renderer, or the image would shift against map.
    const cv::Matx33d pixToUnit(1 / rs, 0, (0.5 / rs) - layout.width / 2, 0, 1 / rs, (0.5 / rs) - layout.height / 2, 0, 0, 1);
    const cv::Matx33d idealToPix = (m_unitToIdeal * pixToUnit).inv();

    // Distortion, light and vignetting are centred on the frame, while cx and cy follow the
    // chart's shift.
    const double ccx = (W - 1) / 2, ccy = (H - 1) / 2, R2 = (ccx * ccx + ccy * ccy);
    m_image.create(cond.height, cond.width, CV_8UC3);
    // Working in strips keeps the lookup table small: at 6000 pixels wide, 128 rows take about 6
    // MB instead of 192 MB for 4000 rows.
    const int strip = 128;
    cv::Mat map(strip, cond.width, CV_32FC2);
    for (int y0 = 0; y0 < cond.height; y0 += strip) {
        // The last strip may be shorter; 1200 rows leave 48 after nine full strips.
        const int rows = std::min(strip, cond.height - y0);
        for (int r = 0; r < rows; ++r) {
            cv::Vec2f* m = map.ptr<cv::Vec2f>(r);
            const double dy = y0 + r - ccy;
            for (int x = 0; x < cond.width; ++x) {
                const double dx = x - ccx;
                const double g = 1.0 + cond.k * (dx * dx + dy * dy) / R2;
                const double ux = ccx + dx * g, uy = ccy + dy * g;
                const cv::Vec3d v = idealToPix * cv::Vec3d(ux, uy, 1.0);
                m[x] = cv::Vec2f(float(v[0] / v[2]), float(v[1] / v[2]));
            }
        }
        // A view into m_image that already has the right size and type, so remap writes straight
        // into the photograph. Pixels that fall outside the chart get the surround colour.
        cv::Mat dst = m_image.rowRange(y0, y0 + rows);
        cv::remap(chart, dst, map.rowRange(0, rows), cv::noArray(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, cond.surround);
    }

    // Blur comes before noise, so the noise stays sharp from pixel to pixel.
    if (cond.blurSigma > 0)
        cv::GaussianBlur(m_image, m_image, cv::Size(0, 0), cond.blurSigma);
    if (cond.lightGradient != 0 || cond.vignetting != 0 || cond.noiseSigma > 0) {
        cv::Mat f32;
        // Floating point lets gain and noise combine without rounding or clipping in between; the
        // conversion back does both once.
        m_image.convertTo(f32, CV_32FC3);
        cv::Mat noise;   // only made when there is noise to add
        if (cond.noiseSigma > 0) {
            noise.create(f32.size(), CV_32FC3);
            // A fixed seed makes the same conditions give the same noise.
            cv::RNG rng(cond.seed);
            rng.fill(noise, cv::RNG::NORMAL, 0.0, cond.noiseSigma);
        }
        for (int y = 0; y < f32.rows; ++y) {
            cv::Vec3f* p = f32.ptr<cv::Vec3f>(y);
            const cv::Vec3f* n = noise.empty() ? nullptr : noise.ptr<cv::Vec3f>(y);
            const double dy = (y - ccy);
            for (int x = 0; x < f32.cols; ++x) {
                const double dx = (x - ccx);
                // dx / W runs from about -0.5 to 0.5, so a gradient of 0.2 means gains of 0.9 at
                // the left and 1.1 at the right. At the corners the vignetting factor is 1 -
                // vignetting. Noise is added after the gain and is not scaled by it.
                double gain = 1.0 + cond.lightGradient * (dx / W);
                gain *= 1.0 - cond.vignetting * (dx * dx + dy * dy) / R2;
                for (int c = 0; c < 3; ++c)
                    p[x][c] = float(p[x][c] * gain + (n ? n[x][c] : 0.f));
            }
        }
        f32.convertTo(m_image, CV_8UC3);
    }
    // Encoding and decoding in memory leaves real JPEG artefacts in the picture, noise included.
    if (cond.jpegQuality > 0) {
        std::vector<uchar> buf;
        cv::imencode(".jpg", m_image, buf, {cv::IMWRITE_JPEG_QUALITY, cond.jpegQuality});
        m_image = cv::imdecode(buf, cv::IMREAD_COLOR);
    }
}

cv::Point2d ChartPhotograph::distort(const cv::Point2d& u) const
{
    const double ccx = (m_cond.width - 1) / 2.0, ccy = (m_cond.height - 1) / 2.0;
    const double R2 = ccx * ccx + ccy * ccy;
    const double dx = u.x - ccx, dy = u.y - ccy;
    const double ru = std::sqrt(dx * dx + dy * dy);
    // The centre has no direction to move in, and returning early avoids 0 / 0 below.
    if (ru < 1e-12 || m_cond.k == 0)
        return u;
    // Solve ru = rd * (1 + k rd^2 / R2) for rd.
    double rd = ru;
    for (int i = 0; i < 30; ++i) {
        const double g = rd * (1 + m_cond.k * rd * rd / R2) - ru;
        const double d = 1 + 3 * m_cond.k * rd * rd / R2;
        rd -= g / d;
    }
    return {ccx + dx * rd / ru, ccy + dy * rd / ru};
}

cv::Point2d ChartPhotograph::map(const cv::Point2d& p) const
{
    return distort(apply(m_unitToIdeal, p));
}

// Measures along the chart's x axis only; under tilt the scale along y can differ.
double ChartPhotograph::localScale(const cv::Point2d& p) const
{
    const double h = 0.05;
    const cv::Point2d a = map(p - cv::Point2d(h, 0)), b = map(p + cv::Point2d(h, 0));
    return std::hypot(b.x - a.x, b.y - a.y) / (2 * h);
}

// Reports failure as false, whether OpenCV returns it or throws, for instance for a file extension
// it has no encoder for.
bool ChartPhotograph::write(const QString& path) const
{
    try {
        return cv::imwrite(path.toStdString(), m_image);
    } catch (const cv::Exception&) {
        return false;
    }
}
