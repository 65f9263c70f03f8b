#pragma once
// Synthetic slanted edges with a known MTF for the slanted-edge tests.
//
// The edge is a Gaussian-blurred step: value = dark + (light - dark) * Phi(d / sigma),
// d the signed distance from the edge line, which passes through (cx, cy)
// tilted by `angleDeg` from the image columns. Point-sampled edges take the
// value at each pixel centre (MTF = exp(-2 pi^2 sigma^2 f^2)); integrated
// edges average it over the pixel's area, which adds the pixel aperture.
#include <opencv2/core.hpp>

#include <cmath>
#include <functional>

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
    double sigma = 1.0;        // Gaussian blur in pixels
    bool integrate = false;    // average over the pixel area
    bool darkLeft = true;
    bool horizontal = false;   // edge along the rows (dark on top)
};

// Fraction of the bright side at pixel (x, y), 0 to 1.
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
    if (!e.integrate) {
        const double d = (px - ox) * c - (py - oy) * s;
        return phi(sign * d / e.sigma);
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

// 8-bit three-channel image (blue, green, red). `shiftR`/`shiftB` move the red
// and blue edges along the rows by that many pixels; `noise` adds Gaussian
// noise of that sigma (grey levels) from a fixed seed.
inline cv::Mat renderEdge(const EdgeSpec& e, double dark = 40.0, double light = 200.0, double noise = 0.0,
                          unsigned seed = 7, double shiftR = 0.0, double shiftB = 0.0)
{
    cv::Mat img(e.height, e.width, CV_8UC3);
    cv::RNG rng(seed);
    for (int y = 0; y < e.height; ++y) {
        for (int x = 0; x < e.width; ++x) {
            cv::Vec3b& px = img.at<cv::Vec3b>(y, x);
            for (int ch = 0; ch < 3; ++ch) {
                EdgeSpec shifted = e;
                if (ch == 2)
                    (e.horizontal ? shifted.cy : shifted.cx) += shiftR;
                if (ch == 0)
                    (e.horizontal ? shifted.cy : shifted.cx) += shiftB;
                double v = dark + (light - dark) * edgeFraction(shifted, x, y);
                if (noise > 0.0)
                    v += rng.gaussian(noise);
                px[ch] = cv::saturate_cast<uchar>(v);
            }
        }
    }
    return img;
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
