#pragma once
// Linearisation data of the grey reference patches beside a Siemens star.
#include <vector>

struct SGrayStepResult
{
    std::vector<float> pixelLevel;  // mean grey level of each patch
    std::vector<float> density;     // the density given for that patch
    float gamma = 0.0f;             // slope of the level / density line fit
};
