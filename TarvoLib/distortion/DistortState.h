#pragma once
// Working state of the distortion measurement, shared by the frame
// (QDistortLib), the grid and chessboard analysers, the coefficient fit and
// the correction. One copy per process: two distortion runs must never
// overlap (everything runs on the GUI thread, one run after the other).
#include <opencv2/core/core_c.h>
#include <vector>

// Chart types of DistortInput::picType.
enum enDistortPicType
{
    PIC_GRID = 0,
    PIC_CHESSBOARD = 1
};

// Correction models of DistortInput::corrMe.
enum enDistortCorrMethod
{
    CORR_TANGENT = 0,
    CORR_THIRD_ORDER = 3,
    CORR_FIFTH_ORDER = 5
};

// Analysis ROI: top-left pixel and bottom-right pixel (inclusive).
extern CvPoint g_roiTopLeft;
extern CvPoint g_roiBottomRight;
// Size of the loaded picture.
extern int g_nImgWidth;
extern int g_nImgHeight;
// Grey extremes of the grey working image.
extern double g_dMinGray;
extern double g_dMaxGray;
// SMIA TV distortion of the last analysis in percent: 100 (A - B) / B with A
// the mean of the two side heights and B the centre height; positive for
// pincushion, negative for barrel.
extern float g_tvDistortion;
// Correction sets: [k1] of ru = rd + k1 rd^3, [h1, h2] of
// ru = rd + h1 rd^3 + h2 rd^5, and [coefficient, scale] of the tangent model.
extern std::vector<float> g_thirdCoefs;
extern std::vector<float> g_fifthCoefs;
extern std::vector<float> g_tanCoefs;
// Largest normalised radius of a traced point in the last coefficient fit; 0
// when no fit ran. The distortion tables leave the radii well beyond it
// uncomputed.
extern float g_fitRadius;
// Pixel tolerance of run-length and corner comparisons.
extern const int g_nRunTol;
// 1 after the axis step reported a missing chessboard row or column; the
// chessboard analyser's destructor sets it back to 0.
extern int g_axisQuit;

// Start of every run: picture size and grey extremes to 0, the TV distortion
// and the fit radius to 0 and the three coefficient sets emptied, so a run never works with what
// an earlier run left. The ROI is the constructor's business.
void resetDistortState();
