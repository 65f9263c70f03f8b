#pragma once
// Charts photographed through a known radial lens, for known-answer tests of
// the distortion runs. The lens shows, at the photograph point p (radius rd
// from the picture centre, normalised by the half diagonal), the chart point
// at radius ru = rd (1 + k rd^2). Each chart is drawn analytically with a
// Gaussian blur of SIGMA chart pixels and grey noise of NOISE levels (fixed
// seed), so a chart at 12 MP draws in about a second.
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <random>

namespace lenscharts {

struct Lens
{
    cv::Size size;
    double k = 0.0;
    // Chart held at a tilt (see tilted()): VIEW maps a point of the chart
    // plane to where an undistorted lens shows it, VIEWINV back.
    cv::Matx33d view = cv::Matx33d::eye();
    cv::Matx33d viewInv = cv::Matx33d::eye();

    cv::Point2d centre() const { return cv::Point2d(size.width / 2.0, size.height / 2.0); }
    double halfDiagonal() const { return 0.5 * std::hypot(double(size.width), double(size.height)); }

    static cv::Point2d mapped(const cv::Matx33d& h, const cv::Point2d& p)
    {
        const cv::Vec3d v = h * cv::Vec3d(p.x, p.y, 1.0);
        return cv::Point2d(v[0] / v[2], v[1] / v[2]);
    }
    // Chart point shown at the photograph point P.
    cv::Point2d chartOf(const cv::Point2d& p) const
    {
        const cv::Point2d c = centre(), d = p - c;
        const double r2 = (d.x * d.x + d.y * d.y) / (halfDiagonal() * halfDiagonal());
        return mapped(viewInv, c + d * (1.0 + k * r2));
    }
    // Photograph point that shows the chart point U.
    cv::Point2d photoOf(const cv::Point2d& u) const { return distorted(mapped(view, u)); }
    // Photograph point of the undistorted point U (Newton on the radius).
    cv::Point2d distorted(const cv::Point2d& u) const
    {
        const cv::Point2d c = centre(), d = u - c;
        const double ru = std::hypot(d.x, d.y) / halfDiagonal();
        if (ru == 0.0)
            return c;
        double rd = ru;
        for (int i = 0; i < 50; ++i)
            rd -= (rd + k * rd * rd * rd - ru) / (1.0 + 3.0 * k * rd * rd);
        return c + d * (rd / ru);
    }
};

// LENS with the chart turned by YAWDEG about the vertical axis and then
// PITCHDEG about the horizontal one through the picture centre, seen from
// FOCAL pixels: at the centre one chart pixel is one picture pixel.
inline Lens tilted(Lens lens, double yawDeg, double pitchDeg, double focal)
{
    const double a = yawDeg * CV_PI / 180.0, b = pitchDeg * CV_PI / 180.0;
    const cv::Matx33d yaw(std::cos(a), 0.0, std::sin(a), 0.0, 1.0, 0.0, -std::sin(a), 0.0, std::cos(a));
    const cv::Matx33d pitch(1.0, 0.0, 0.0, 0.0, std::cos(b), -std::sin(b), 0.0, std::sin(b), std::cos(b));
    const cv::Matx33d R = yaw * pitch;
    const cv::Point2d c = lens.centre();
    const cv::Matx33d toCentre(1.0, 0.0, -c.x, 0.0, 1.0, -c.y, 0.0, 0.0, 1.0);
    const cv::Matx33d back(1.0, 0.0, c.x, 0.0, 1.0, c.y, 0.0, 0.0, 1.0);
    const cv::Matx33d project(focal * R(0, 0), focal * R(0, 1), 0.0, focal * R(1, 0), focal * R(1, 1), 0.0, R(2, 0),
                              R(2, 1), focal);
    lens.view = back * project * toCentre;
    lens.viewInv = lens.view.inv();
    return lens;
}

// SMIA TV distortion of the lens alone for a tilted chart: the chart points
// at lattice indices (+-halfCols, +-halfRows) of PITCH about the centre plus
// SHIFT, placed as the chart square to the camera at the picture centre would
// show them (the tilt's affine part there), then through the lens.
inline double smiaSquareOnTruth(const Lens& lens, double pitch, int halfCols, int halfRows,
                                cv::Point2d shift = cv::Point2d(0.0, 0.0))
{
    const cv::Point2d c = lens.centre();
    const double e = 1e-3;
    const cv::Point2d dx = (Lens::mapped(lens.view, c + cv::Point2d(e, 0)) - Lens::mapped(lens.view, c - cv::Point2d(e, 0))) / (2 * e);
    const cv::Point2d dy = (Lens::mapped(lens.view, c + cv::Point2d(0, e)) - Lens::mapped(lens.view, c - cv::Point2d(0, e))) / (2 * e);
    auto y = [&](int i, int j) {
        const cv::Point2d d = shift + cv::Point2d(i * pitch, j * pitch);
        return lens.distorted(c + dx * d.x + dy * d.y).y;
    };
    const double B = y(0, halfRows) - y(0, -halfRows);
    const double A1 = y(-halfCols, halfRows) - y(-halfCols, -halfRows);
    const double A2 = y(halfCols, halfRows) - y(halfCols, -halfRows);
    return 100.0 * ((A1 + A2) / 2.0 - B) / B;
}

inline double phi(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Draws VALUE(chart point) for every pixel centre, adds noise (one seeded
// stream per row), rounds to 8 bits; rows are drawn in parallel.
template <class F>
cv::Mat drawChart(const Lens& lens, double noise, unsigned seed, const F& value)
{
    cv::Mat img(lens.size, CV_8UC1);
    cv::parallel_for_(cv::Range(0, img.rows), [&](const cv::Range& rows) {
        for (int y = rows.start; y < rows.end; ++y) {
            std::mt19937 rng(seed * 1000003u + unsigned(y));
            std::normal_distribution<double> n(0.0, noise > 0.0 ? noise : 1.0);
            uchar* row = img.ptr<uchar>(y);
            for (int x = 0; x < img.cols; ++x) {
                const double v = value(lens.chartOf(cv::Point2d(x, y)));
                row[x] = cv::saturate_cast<uchar>(v + (noise > 0.0 ? n(rng) : 0.0));
            }
        }
    });
    return img;
}

// Distance of V from the nearest multiple of PITCH.
inline double offLattice(double v, double pitch)
{
    return v - pitch * std::round(v / pitch);
}

// Grid of dark lines WIDTH wide (230 ground, 30 lines), one crossing at the
// picture centre, HALFCOLS x HALFROWS crossings on each side of it; the
// lines reach half a pitch past the outermost crossings.
struct GridChart
{
    double pitch = 36.0, width = 2.0, sigma = 1.0, noise = 2.0;
    int halfCols = 12, halfRows = 9;
    cv::Point2d shift{0.0, 0.0};  // crossing lattice offset from the centre
};

inline cv::Mat drawGrid(const Lens& lens, const GridChart& g, unsigned seed = 1)
{
    const cv::Point2d c = lens.centre() + g.shift;
    const double reachX = (g.halfCols + 0.5) * g.pitch, reachY = (g.halfRows + 0.5) * g.pitch;
    const double h = 0.5 * g.width, s = g.sigma;
    return drawChart(lens, g.noise, seed, [&](const cv::Point2d& u) {
        const double dx = u.x - c.x, dy = u.y - c.y;
        const double inX = phi((reachX - std::fabs(dx)) / s), inY = phi((reachY - std::fabs(dy)) / s);
        const double fx = offLattice(dx, g.pitch), fy = offLattice(dy, g.pitch);
        const double vLine = (phi((fx + h) / s) - phi((fx - h) / s)) * inY;
        const double hLine = (phi((fy + h) / s) - phi((fy - h) / s)) * inX;
        const double cover = 1.0 - (1.0 - vLine) * (1.0 - hLine);
        return 230.0 - 200.0 * cover * inX * inY;
    });
}

// Chessboard of SQUARE-pixel squares with an inner corner at the picture
// centre (plus SHIFT), HALFCOLS x HALFROWS inner corners on each side of it,
// on a light margin; dark 30, light 220.
struct ChessChart
{
    double square = 48.0, sigma = 1.0, noise = 2.0;
    int halfCols = 10, halfRows = 7;
    cv::Point2d shift{0.25, 0.25};
};

inline cv::Mat drawChessboard(const Lens& lens, const ChessChart& b, unsigned seed = 1)
{
    const cv::Point2d c = lens.centre() + b.shift;
    const double reachX = (b.halfCols + 1) * b.square, reachY = (b.halfRows + 1) * b.square;
    const double s = b.sigma;
    return drawChart(lens, b.noise, seed, [&](const cv::Point2d& u) {
        const double dx = u.x - c.x, dy = u.y - c.y;
        auto wave = [&](double v) {
            const double f = offLattice(v, b.square);
            const int cell = int(std::floor(v / b.square));
            return ((cell & 1) ? -1.0 : 1.0) * (2.0 * phi(std::min(std::fabs(f), 0.5 * b.square) / s) - 1.0);
        };
        // Inside the board: +1 dark/light pattern, outside: light margin.
        const double in = phi((reachX - std::fabs(dx)) / s) * phi((reachY - std::fabs(dy)) / s);
        const double pattern = wave(dx) * wave(dy);  // +1 light, -1 dark
        const double board = 125.0 + 95.0 * pattern;
        return in * board + (1.0 - in) * 220.0;
    });
}

// Dark round dots (diameter DIAMETER, 30 on a 220 ground) on a square
// lattice of PITCH with one dot at the picture centre plus SHIFT,
// HALFCOLS x HALFROWS dots on each side of it.
struct DotChart
{
    double pitch = 40.0, diameter = 16.0, sigma = 1.0, noise = 2.0;
    int halfCols = 12, halfRows = 9;
    cv::Point2d shift{0.0, 0.0};
};

inline cv::Mat drawDots(const Lens& lens, const DotChart& d, unsigned seed = 1)
{
    const cv::Point2d c = lens.centre() + d.shift;
    return drawChart(lens, d.noise, seed, [&](const cv::Point2d& u) {
        const double dx = u.x - c.x, dy = u.y - c.y;
        const double i = std::round(dx / d.pitch), j = std::round(dy / d.pitch);
        if (std::fabs(i) > d.halfCols || std::fabs(j) > d.halfRows)
            return 220.0;
        const double r = std::hypot(dx - i * d.pitch, dy - j * d.pitch);
        return 220.0 - 190.0 * phi((0.5 * d.diameter - r) / d.sigma);
    });
}

// SMIA TV distortion 100 (A - B) / B of a chart frame whose corner points sit
// at lattice indices (+-halfCols, +-halfRows) of PITCH about the picture
// centre plus SHIFT: B the centre column's height, A the mean of the sides'.
inline double smiaTruth(const Lens& lens, double pitch, int halfCols, int halfRows,
                        cv::Point2d shift = cv::Point2d(0.0, 0.0))
{
    const cv::Point2d c = lens.centre() + shift;
    auto y = [&](int i, int j) { return lens.photoOf(c + cv::Point2d(i * pitch, j * pitch)).y; };
    const double B = y(0, halfRows) - y(0, -halfRows);
    const double A1 = y(-halfCols, halfRows) - y(-halfCols, -halfRows);
    const double A2 = y(halfCols, halfRows) - y(halfCols, -halfRows);
    return 100.0 * ((A1 + A2) / 2.0 - B) / B;
}

} // namespace lenscharts
