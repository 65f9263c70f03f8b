#pragma once
// Seeded sensor noise for synthetic test pictures.
#include <opencv2/core.hpp>

namespace tarvotest {

// Adds Gaussian noise of SIGMA grey levels, drawn from a generator seeded
// with SEED, to every plane of the 8-bit three-plane picture IMG; the sums
// are saturated to 0..255.
inline void addNoise(cv::Mat& img, double sigma, uint64 seed)
{
    cv::RNG rng(seed);
    cv::Mat noise(img.size(), CV_16SC3);
    rng.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(sigma));
    cv::Mat sum;
    img.convertTo(sum, CV_16SC3);
    sum += noise;
    sum.convertTo(img, CV_8UC3);
}

} // namespace tarvotest
