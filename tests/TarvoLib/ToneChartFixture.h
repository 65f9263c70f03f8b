#pragma once
// Synthetic grey-step charts for the tone tests: square patches of known
// density on a mid-grey ground, rendered through a known tone curve with
// seeded Gaussian noise.
#include <opencv2/core.hpp>
#include <cmath>
#include <vector>

namespace tonefixture {

struct Chart
{
    cv::Mat image;                  // 8-bit B, G, R
    std::vector<cv::Rect> patches;  // measuring rectangles (inside the patches)
    std::vector<float> density;     // density of each patch
    std::vector<double> level;      // noise-free rendered level of each patch
};

// Level of density D through level = 255 * k * (10^-D)^g (clipped to 255).
inline double toneLevel(double D, double g, double k = 1.0)
{
    return std::min(255.0, 255.0 * k * std::pow(std::pow(10.0, -D), g));
}

// COLS patches per row; SIDE pixels per patch, measured on the inner
// INNER x INNER square. SIGMA[c] is the noise of channel c (B, G, R); with
// SHARED true the same noise sample goes to all channels (grey noise).
inline Chart renderChart(const std::vector<float>& density, double g, double k,
                         const cv::Scalar& sigma, bool shared, unsigned seed,
                         int cols = 6, int side = 48, int inner = 36)
{
    Chart ch;
    const int n = static_cast<int>(density.size());
    const int rows = (n + cols - 1) / cols;
    ch.image.create(rows * side + side, cols * side + side, CV_8UC3);
    ch.image.setTo(cv::Scalar(128, 128, 128));
    cv::RNG rng(seed);
    for (int i = 0; i < n; ++i) {
        const int x0 = side / 2 + (i % cols) * side;
        const int y0 = side / 2 + (i / cols) * side;
        const double L = toneLevel(density[i], g, k);
        for (int y = y0; y < y0 + side; ++y) {
            cv::Vec3b* row = ch.image.ptr<cv::Vec3b>(y);
            for (int x = x0; x < x0 + side; ++x) {
                const double common = rng.gaussian(1.0);
                for (int c = 0; c < 3; ++c) {
                    const double e = shared ? common : rng.gaussian(1.0);
                    row[x][c] = cv::saturate_cast<uchar>(L + sigma[c] * e);
                }
            }
        }
        const int m = (side - inner) / 2;
        ch.patches.emplace_back(x0 + m, y0 + m, inner, inner);
        ch.density.push_back(density[i]);
        ch.level.push_back(L);
    }
    return ch;
}

inline std::vector<float> steps(int n, float first, float step)
{
    std::vector<float> d;
    for (int i = 0; i < n; ++i)
        d.push_back(first + step * i);
    return d;
}

} // namespace tonefixture
