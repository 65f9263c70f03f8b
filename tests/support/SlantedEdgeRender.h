#pragma once
// Synthetic slanted edges with a known MTF, for every test and benchmark
// that measures one.
//
// The edge is a Gaussian-blurred step: value = dark + (light - dark) * Phi(d / sigma),
// d the signed distance from the edge line, which passes through (cx, cy)
// tilted by `angleDeg` from the image columns (positive: the lower end further
// right). Point-sampled edges take the value at each pixel centre
// (MTF = exp(-2 pi^2 sigma^2 f^2)); integrated edges average it over the
// pixel's area, which adds the pixel aperture. A horizontal edge is the same
// with rows and columns exchanged.
#include <opencv2/core.hpp>

#include <cmath>
#include <functional>
#include <utility>

namespace mtftest {

inline double phi(double u) { return 0.5 * std::erfc(-u / std::sqrt(2.0)); }
inline double pdf(double u) { return std::exp(-0.5 * u * u) / std::sqrt(2.0 * M_PI); }
// Antiderivative of phi.
inline double phiInt(double u) { return u * phi(u) + pdf(u); }

struct EdgeSpec
{
    int width = 160;
    int height = 160;
    double cx = 80.0;          // a point of the edge line
    double cy = 80.0;
    double angleDeg = 5.0;     // tilt from the columns
    double sigma = 1.0;        // Gaussian blur in pixels; 0 or less: a perfect step
    bool integrate = false;    // average over the pixel area
    bool darkLeft = true;      // dark left (vertical) or dark on top (horizontal)
    bool horizontal = false;   // edge along the rows
    // Unsharp mask (point sampling only): the edge plus AMOUNT times its
    // difference from the same edge blurred further by SHARPENSIGMA.
    double amount = 0.0;
    double sharpenSigma = 1.5;
};

// Fraction of the bright side at pixel (x, y), 0 to 1 (beyond with sharpening).
inline double edgeFraction(const EdgeSpec& e, int x, int y)
{
    const double t = e.angleDeg * M_PI / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    double px = x, py = y, ox = e.cx, oy = e.cy;
    if (e.horizontal) {  // swap the roles of rows and columns
        std::swap(px, py);
        std::swap(ox, oy);
    }
    const double sign = e.darkLeft ? 1.0 : -1.0;
    const double d = sign * ((px - ox) * c - (py - oy) * s);
    if (e.sigma <= 0.0)
        return d > 0.0 ? 1.0 : (d == 0.0 ? 0.5 : 0.0);
    if (!e.integrate) {
        const double wider = std::sqrt(e.sigma * e.sigma + e.sharpenSigma * e.sharpenSigma);
        return phi(d / e.sigma) + e.amount * (phi(d / e.sigma) - phi(d / wider));
    }
    // Exact along px (antiderivative), 32 midpoints along py.
    const int sub = 32;
    double acc = 0.0;
    for (int k = 0; k < sub; ++k) {
        const double yy = py - 0.5 + (k + 0.5) / sub;
        const double a = -ox * c - (yy - oy) * s;
        const double u0 = sign * (a + (px - 0.5) * c) / e.sigma;
        const double u1 = sign * (a + (px + 0.5) * c) / e.sigma;
        acc += sign * (phiInt(u1) - phiInt(u0)) * e.sigma / c;
    }
    return acc / sub;
}

// Three-channel image (blue, green, red) of DEPTH (8-bit, or 16-bit with the
// levels scaled by 256). `shiftR`/`shiftB` move the red and blue edges across
// their line (along the rows; along the columns for a horizontal edge) by
// that many pixels; `noise` adds Gaussian noise of that sigma (grey levels)
// from SEED.
inline cv::Mat renderEdge(const EdgeSpec& e, double dark = 40.0, double light = 200.0, double noise = 0.0,
                          unsigned seed = 7, double shiftR = 0.0, double shiftB = 0.0, int depth = CV_8U)
{
    cv::Mat img(e.height, e.width, CV_64FC3);
    cv::RNG rng(seed);
    EdgeSpec shifted[3] = { e, e, e };
    (e.horizontal ? shifted[2].cy : shifted[2].cx) += shiftR;
    (e.horizontal ? shifted[0].cy : shifted[0].cx) += shiftB;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x)
            for (int ch = 0; ch < 3; ++ch) {
                double v = dark + (light - dark) * edgeFraction(shifted[ch], x, y);
                if (noise > 0.0)
                    v += rng.gaussian(noise);
                img.at<cv::Vec3d>(y, x)[ch] = v;
            }
    cv::Mat out;
    img.convertTo(out, CV_MAKETYPE(depth, 3), depth == CV_16U ? 256.0 : 1.0);
    return out;
}

// Frequency (cycles per pixel) where `mtf` first falls to `level`.
inline double solveLevel(const std::function<double(double)>& mtf, double level)
{
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mtf(mid) > level)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

inline double gaussMtf(double sigma, double f) { return std::exp(-2.0 * M_PI * M_PI * sigma * sigma * f * f); }
inline double aperture(double f) { return f == 0.0 ? 1.0 : std::fabs(std::sin(M_PI * f) / (M_PI * f)); }

} // namespace mtftest
