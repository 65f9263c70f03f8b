#pragma once
// Library-wide colour-chart state of the algorithm library (one instance per
// process). The colour runs set it from their input; every Color24Output
// sizes its tables from MACBETH_HEIGHT x MACBETH_WIDTH when it is built. The
// five grid pointers refer to the caller's grids (set through the
// Color24Input setters), never owned here.
#include <QImage>
#include <opencv2/core.hpp>
#include <opencv2/core/types_c.h>
#include <vector>

extern int MACBETH_HEIGHT;          // chart rows of the last colour run (4 at load)
extern int MACBETH_WIDTH;           // chart columns of the last colour run (6 at load)
extern int MACBETH_PATCHES;         // patch count (24 at load)
extern int g_iCustomBlockHeight;    // custom block rows of the last manual run
extern int g_iCustomBlockWidth;     // custom block columns of the last manual run

extern CvScalar** colorchecker_sbgr;    // caller's reference-colour grid
extern CvScalar** colorchecker_dbgr;    // caller's measured-colour grid
extern CvScalar** colorchecker_difbgr;  // caller's colour-difference grid
extern CvScalar** colorchecker_dlab;    // caller's measured-Lab grid
extern CvScalar** colorchecker_diflab;  // caller's Lab-difference grid

extern QImage g_qimageSrc;          // photograph of the last manual run
extern QImage* g_pqimageSrc;        // &g_qimageSrc once a manual run loaded one

// Colour-difference accumulators of the current run: three summary records
// (RMS of dE, dC, corrected dC; element k = formula slot k) and one record of
// four floats per patch (element k = corrected dC under formula slot k).
extern std::vector<CvScalar> g_vClrDifSummary;
extern std::vector<cv::Vec4f> g_vPatchClrDif;
extern float g_fSaturation;         // saturation of the current run, per cent
