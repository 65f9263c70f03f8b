#include "dynamicrange/DrQuality.h"
#include "Logger.h"

#include <algorithm>
#include <cmath>

TARVORETURN calcDrQuality(const std::vector<float>& level, const std::vector<float>& snr,
                          const std::vector<float>& density, cv::Mat& quality)
{
    if (quality.rows != 4 || quality.cols != 1 || quality.type() != CV_32F)
        quality.create(4, 1, CV_32F);
    const float thresholds[4] = {1.0f, 2.0f, 4.0f, 10.0f};
    const int n = static_cast<int>(std::min(level.size(), std::min(snr.size(), density.size())));
    for (int k = 0; k < 4; ++k)
        quality.at<float>(k, 0) = 0.0f;
    if (n < 1)
        return TARVO_OK;

    // Patches at or above 90 % of the brightest one count as saturated.
    const int last = n - 1;
    const int T = static_cast<int>(0.9f * static_cast<double>(level[last]));
    int offset = last;
    if (!(T > level[last])) {
        offset = 0;
        for (int idx = last - 1; idx >= 0; --idx) {
            if (level[idx] < T) {
                offset = idx;
                break;
            }
        }
    }

    for (int k = 0; k < 4; ++k) {
        const float t = thresholds[k];
        for (int j = offset; j >= 1; --j) {
            const float s1 = snr[j - 1], s2 = snr[j];
            const float d1 = density[j - 1], d2 = density[j];
            Logger::instance()->logToConsole(LOG_DEBUG,
                "calcDrQuality offset:%d, dy1:%.2f,dy2:%.2f,noise1:%.2f,noise2:%.2f", offset, d1, d2, s1, s2);
            if (std::min(s1, s2) <= t && t <= std::max(s1, s2)) {
                // Equal ratios on both sides: the crossing is the brighter patch.
                quality.at<float>(k, 0) = s2 == s1 ? d2 : d1 + (t - s1) * (d2 - d1) / (s2 - s1);
                break;
            }
            quality.at<float>(k, 0) = 0.0f;
        }
    }
    return TARVO_OK;
}

float densityToLuminance(float density, float multiplier, bool reflective)
{
    const float f = std::pow(10.0f, -density);
    float v = multiplier * f;
    if (reflective)
        v = v / 3.141592f;
    return v;
}
