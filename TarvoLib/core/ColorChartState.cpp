/*
 * Defines the process-wide chart state at its load values: a 4 x 6 chart, null grids and empty
 * accumulators.
 */
#include "ColorChartState.h"

int MACBETH_HEIGHT = 4;
int MACBETH_WIDTH = 6;
// Computed from literals, so a later change of height or width does not update it.
int MACBETH_PATCHES = 4 * 6;
int g_iCustomBlockHeight = 0;
int g_iCustomBlockWidth = 0;

CvScalar** colorchecker_sbgr = nullptr;
CvScalar** colorchecker_dbgr = nullptr;
CvScalar** colorchecker_difbgr = nullptr;
CvScalar** colorchecker_dlab = nullptr;
CvScalar** colorchecker_diflab = nullptr;

QImage g_qimageSrc;
QImage* g_pqimageSrc = nullptr;

std::vector<CvScalar> g_vClrDifSummary;
std::vector<cv::Vec4f> g_vPatchClrDif;
float g_fSaturation = 0.0f;
