#pragma once
// Colour grids: rows x columns CvScalar cells held as an array of row
// pointers, one separately allocated row of cells each. A grid holds B, G, R, 0
// (0 to 255) or L*, a*, b*, 0, as its owner defines. Allocate with
// allocScalarGrid, free with freeScalarGrid giving the same row count.
// Also the start-up colour state shared by the colour pages: the two built-in
// 24-patch reference sets, the chart size, the patch count and the path of the
// photograph of the last colour-chart analysis.
#include "UtilNamespace.h"

#include <QString>
#include <opencv2/core/types_c.h>

TARVO_UTIL_BEGIN

// Allocates rows x cols cells, every value 0.0, and stores the grid in *grid.
// Throws std::bad_alloc (or std::bad_array_new_length for impossible sizes).
void allocScalarGrid(CvScalar*** grid, int rows, int cols);
// Frees the first ROWS rows (the non-null ones) and the row array when *grid
// is set; sets *grid to null in every case.
void freeScalarGrid(CvScalar*** grid, int rows);
// dst[r][c] = src[r * cols + c]; nothing when rows < 1 or cols < 1.
void copyScalarGridFromArray(CvScalar** dst, const CvScalar* src, const int* rows, const int* cols);
// dst[r][c] = src[r][c]; nothing when rows < 1 or cols < 1.
void copyScalarGrid(CvScalar** dst, CvScalar** src, const int* rows, const int* cols);

// Differences of two Lab colours (L, a, b in the first three values), with
// the camera's saturation s in per cent:
//   corrected:   chroma difference with the second colour's a, b scaled by 100 / s
//   uncorrected: chroma difference sqrt(da^2 + db^2)
//   deltaE:      CIE 1976 colour difference sqrt(dL^2 + da^2 + db^2)
// With s <= 0 (no measured saturation) the corrected difference is the
// uncorrected one.
void labColorDiff(CvScalar first, CvScalar second, float s, float& corrected, float& uncorrected,
                  float& deltaE);

// Two built-in 24-patch reference sets, 4 rows x 6 columns in row order,
// each cell B, G, R, 0.
extern CvScalar g_colorCheckerRef[2][24];
// Colour chart rows (height) and columns (width).
extern int g_iMacbethHeight;
extern int g_iMacbethWidth;
// Patch count, rows x columns at start-up (24).
extern int g_colorPatchCount;
// Path of the photograph of the last colour-chart analysis.
extern QString g_curImgPath;

TARVO_UTIL_END
