#include "FreqUnits.h"

namespace {
const float kMmPerInch = 25.4f;
}

bool cyPxToLwph(float f, int h, float& out)
{
    out = f * static_cast<float>(2 * h);
    return true;
}

bool lwphToCyPx(float v, int h, float& out)
{
    if (h < 1)
        return false;
    out = v / static_cast<float>(2 * h);
    return true;
}

bool cyPxToLpph(float f, int h, float& out)
{
    if (h < 1)
        return false;
    out = f * static_cast<float>(h);
    return true;
}

bool lpphToCyPx(float v, int h, float& out)
{
    if (h < 1)
        return false;
    out = v / static_cast<float>(h);
    return true;
}

bool cyPxToLpmm(float f, float pixelsPerMm, float& out)
{
    if (!(pixelsPerMm > 0.0f))
        return false;
    out = f * pixelsPerMm;
    return true;
}

bool lpmmToCyPx(float v, float pixelsPerMm, float& out)
{
    if (!(pixelsPerMm > 0.0f))
        return false;
    out = v / pixelsPerMm;
    return true;
}

bool cyPxToLpinch(float f, float pixelsPerInch, float& out)
{
    return cyPxToLpmm(f, pixelsPerInch, out);
}

bool lpinchToCyPx(float v, float pixelsPerInch, float& out)
{
    return lpmmToCyPx(v, pixelsPerInch, out);
}

bool perInchToPerMm(float x, float& out)
{
    out = x / kMmPerInch;
    return true;
}

bool perMmToPerInch(float x, float& out)
{
    out = x * kMmPerInch;
    return true;
}

bool pixelsPerMm(float s, int pixelType, float& out)
{
    switch (pixelType) {
    case 0: out = s / kMmPerInch; return true;
    case 1: out = s; return true;
    case 2: out = 1000.0f / s; return true;
    default: return false;
    }
}

bool pixelsPerInch(float s, int pixelType, float& out)
{
    switch (pixelType) {
    case 0: out = s; return true;
    case 1: out = s * kMmPerInch; return true;
    case 2: out = (1000.0f / s) * kMmPerInch; return true;
    default: return false;
    }
}

bool pixelPitchUm(float s, int pixelType, float& out)
{
    switch (pixelType) {
    case 0: out = 25400.0f / s; return true;
    case 1: out = 1000.0f / s; return true;
    case 2: out = s; return true;
    default: return false;
    }
}

bool freqInUnit(float freq, int unit, float spaceLen, int pixelType, int rows, float& out)
{
    float density = 0.0f;
    switch (unit) {
    case 0:
        out = freq;
        return true;
    case 1:
        return pixelsPerMm(spaceLen, pixelType, density) && cyPxToLpmm(freq, density, out);
    case 2:
        return pixelsPerInch(spaceLen, pixelType, density) && cyPxToLpinch(freq, density, out);
    case 3:
        return cyPxToLwph(freq, rows, out);
    case 4:
        return cyPxToLpph(freq, rows, out);
    default:
        return false;
    }
}
