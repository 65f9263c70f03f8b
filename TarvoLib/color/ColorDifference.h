#pragma once
// Colour-difference formulas of the colour-chart analyses. The Lab-pair
// functions compare one reference colour (first) with one measured colour
// (second), both CIELAB L*, a*, b* in the first three elements, and give the
// total difference dE and the difference without its lightness term dC.
// CalCIE76Para runs CIE76 over a whole grid; the other three grid formulas
// are members of ManualSekaAlgLib.
#include <opencv2/core/types_c.h>
#include <vector>

class Color24Output;

// CIE 1976: dE = sqrt(dL^2 + da^2 + db^2), dC = sqrt(da^2 + db^2), unrounded.
void cie76Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC);
// CIE 1994, graphic arts (kL = kC = kH = 1, K1 = 0.045, K2 = 0.015), weighted
// by the geometric mean of the two chromas.
void cie94Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC);
// CMC l:c with l = c = 1, weighted by the reference colour.
void cmcPair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC);
// CIEDE2000 (kL = kC = kH = 1).
void ciede2000Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC);

// The measured colour's a*, b* corrected by the chart's saturation S (per
// cent): 100 * a / S, 100 * b / S.
CvScalar saturationCorrected(const CvScalar& lab, float saturation);

// Formula slots of the shared difference tables.
enum { CLRDIF_CIE76 = 0, CLRDIF_CIE94 = 1, CLRDIF_CIEDE2000 = 2, CLRDIF_CMC = 3 };

typedef void (*LabPairFormula)(const CvScalar&, const CvScalar&, double&, double&);

// One formula over a rows x cols grid pair (B, G, R or R, G, B on 0..255 as
// the order flags say): fills RESULT (summary first, then one record per
// patch), slot SLOT of the shared tables g_vClrDifSummary and g_vPatchClrDif,
// and, when OUT is set, the output's list of this formula.
void runClrDifFormula(int slot, LabPairFormula formula, CvScalar** ref, CvScalar** meas, int rows, int cols,
                      int orderRef, int orderMeas, Color24Output* out, std::vector<CvScalar>& result);

// CIE76 over the grid; also stores the mean dE in labErr and the mean dC in
// abErr of the output.
void CalCIE76Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols, Color24Output** out,
                  std::vector<CvScalar>& result, int orderRef, int orderMeas);
