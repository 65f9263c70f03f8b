#pragma once
// Frequency units of MTF results and the pixel-size units of the settings.
// Every frequency of the edge algorithm is in cycles per pixel; the pages
// show it in the unit the operator picks:
//   0 cycles/pixel, 1 line pairs per mm, 2 line pairs per inch,
//   3 line widths per picture height (f x 2H), 4 line pairs per picture
//   height (f x H), with H the row count of the analysed picture.
// The pixel size is spaceLen with pixelType 0 pixels per inch, 1 pixels per
// millimetre, 2 the pitch in micrometres.
// Each conversion writes OUT and returns true, or refuses (false) and leaves
// OUT as it was: callers pre-load OUT with the value to be converted.

bool cyPxToLwph(float f, int h, float& out);
bool lwphToCyPx(float v, int h, float& out);
bool cyPxToLpph(float f, int h, float& out);
bool lpphToCyPx(float v, int h, float& out);
bool cyPxToLpmm(float f, float pixelsPerMm, float& out);
bool lpmmToCyPx(float v, float pixelsPerMm, float& out);
bool cyPxToLpinch(float f, float pixelsPerInch, float& out);
bool lpinchToCyPx(float v, float pixelsPerInch, float& out);
bool perInchToPerMm(float x, float& out);
bool perMmToPerInch(float x, float& out);
bool pixelsPerMm(float spaceLen, int pixelType, float& out);
bool pixelsPerInch(float spaceLen, int pixelType, float& out);
bool pixelPitchUm(float spaceLen, int pixelType, float& out);

// FREQ (cycles per pixel) in the unit code UNIT (0-4 as above) for a picture
// of ROWS rows and the pixel size SPACELEN / PIXELTYPE, written to OUT; a
// refused conversion (no pixel size, no rows, an unknown unit) leaves OUT.
bool freqInUnit(float freq, int unit, float spaceLen, int pixelType, int rows, float& out);
