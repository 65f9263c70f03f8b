#pragma once
// Dot sizes of a dot-pattern run, in pixels.
struct SDotResultInfo
{
    float medianSize = 0.0f;
    float tolerance = 0.0f;   // 0.2 x median
    float minSize = 0.0f;
    float meanSize = 0.0f;
    float maxSize = 0.0f;
};
