/*
 * Defines the process-wide working values of a distortion run and the reset that clears them
 * before the next one; the two ROI corners keep their values across that reset.
 */
#include "DistortState.h"

CvPoint g_roiTopLeft = {0, 0};
CvPoint g_roiBottomRight = {0, 0};
int g_nImgWidth = 0;
int g_nImgHeight = 0;
double g_dMinGray = 0.0;
double g_dMaxGray = 0.0;
float g_tvDistortion = 0.0f;
std::vector<float> g_thirdCoefs;
std::vector<float> g_fifthCoefs;
std::vector<float> g_tanCoefs;
float g_fitRadius = 0.0f;
const int g_nRunTol = 5;
int g_axisQuit = 0;

void resetDistortState()
{
    g_nImgWidth = 0;
    g_nImgHeight = 0;
    g_dMinGray = 0.0;
    g_dMaxGray = 0.0;
    g_tvDistortion = 0.0f;
    g_fitRadius = 0.0f;
    g_thirdCoefs.clear();
    g_fifthCoefs.clear();
    g_tanCoefs.clear();
    g_axisQuit = 0;
}
