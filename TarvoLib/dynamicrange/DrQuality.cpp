#include "dynamicrange/DrQuality.h"
#include "Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// 90 % of the 8-bit full scale.
const float kSaturatedLevel = 229.5f;

} // namespace

TARVORETURN calcDrQuality(const std::vector<float>& level, const std::vector<float>& snr,
                          const std::vector<float>& density, cv::Mat& quality)
{
    if (quality.rows != 4 || quality.cols != 1 || quality.type() != CV_32F)
        quality.create(4, 1, CV_32F);
    const float thresholds[4] = {1.0f, 2.0f, 4.0f, 10.0f};
    const int n = static_cast<int>(std::min(level.size(), std::min(snr.size(), density.size())));
    for (int k = 0; k < 4; ++k)
        quality.at<float>(k, 0) = -1.0f;
    if (n < 1)
        return TARVO_OK;

    // Patches at or above 90 % of full scale count as saturated: there the
    // tone curve flattens towards clipping (the f-stop noise fit ends there
    // too), and a clipped patch's ratio says nothing about the noise. Every
    // pair of neighbouring patches below that limit is searched.
    int top = n - 1;
    while (top >= 0 && level[top] >= kSaturatedLevel)
        --top;

    for (int k = 0; k < 4; ++k) {
        const float t = thresholds[k];
        bool hit = false;
        float found = 0.0f;
        for (int j = top; j >= 1; --j) {
            const float s1 = snr[j - 1], s2 = snr[j];
            const float d1 = density[j - 1], d2 = density[j];
            Logger::instance()->logToConsole(LOG_DEBUG,
                "calcDrQuality top:%d, dy1:%.2f,dy2:%.2f,noise1:%.2f,noise2:%.2f", top, d1, d2, s1, s2);
            if (std::min(s1, s2) <= t && t <= std::max(s1, s2)) {
                // Equal ratios on both sides: the crossing is the brighter patch.
                found = s2 == s1 ? d2 : d1 + (t - s1) * (d2 - d1) / (s2 - s1);
                hit = true;
                break;
            }
        }
        if (hit)
            quality.at<float>(k, 0) = found;
        else if (top >= 0 && snr[top] > t)
            quality.at<float>(k, 0) = 0.0f;   // above the threshold down to the darkest patch
        else
            quality.at<float>(k, 0) = -1.0f;  // no unsaturated patch, or none reaches the threshold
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
