/*
 * Builds, copies and frees grids of colour cells, measures the difference between two Lab colours,
 * and defines the shared colour chart globals. A grid does not store its size, so callers carry
 * the row and column counts from allocation through copying to release.
 */
#include "ScalarGrid.h"

#include <cmath>

TARVO_UTIL_BEGIN

void allocScalarGrid(CvScalar*** grid, int rows, int cols)
{
    // A negative count cast to size_t would turn into a huge one.
    if (rows < 0 || cols < 0)
        throw std::bad_array_new_length();
    CvScalar** g = new CvScalar*[static_cast<size_t>(rows)]();
    for (int r = 0; r < rows; ++r) {
        try {
            g[r] = new CvScalar[static_cast<size_t>(cols)];
        } catch (...) {
            // Row r was never assigned, so only rows 0 to r - 1 are freed. *grid is set at the
            // very end, so a throw leaves the caller's pointer as it was.
            for (int k = 0; k < r; ++k)
                delete[] g[k];
            delete[] g;
            throw;
        }
        for (int c = 0; c < cols; ++c)
            g[r][c] = cvScalar(0.0, 0.0, 0.0, 0.0);
    }
    *grid = g;
}

// ROWS must match the allocation: a smaller count leaks rows, a larger one reads past the row
// array. Since *grid becomes null, a repeated call finds nothing to free.
void freeScalarGrid(CvScalar*** grid, int rows)
{
    if (!grid)
        return;
    if (*grid) {
        for (int r = 0; r < rows; ++r)
            delete[] (*grid)[r];
        delete[] *grid;
    }
    *grid = nullptr;
}

// The source is packed without gaps, *cols cells to a row: with 6 columns, dst[1][2] comes from
// src[8].
void copyScalarGridFromArray(CvScalar** dst, const CvScalar* src, const int* rows, const int* cols)
{
    if (!dst || !src || !rows || !cols || *rows < 1 || *cols < 1)
        return;
    for (int r = 0; r < *rows; ++r)
        for (int c = 0; c < *cols; ++c)
            dst[r][c] = src[r * *cols + c];
}

// Cells are copied, not row pointers, so both grids keep their own rows and are freed separately.
// DST must already have at least *rows rows of *cols cells.
void copyScalarGrid(CvScalar** dst, CvScalar** src, const int* rows, const int* cols)
{
    if (!dst || !src || !rows || !cols || *rows < 1 || *cols < 1)
        return;
    for (int r = 0; r < *rows; ++r)
        for (int c = 0; c < *cols; ++c)
            dst[r][c] = src[r][c];
}

void labColorDiff(CvScalar first, CvScalar second, float s, float& corrected, float& uncorrected,
                  float& deltaE)
{
    const double dL = first.val[0] - second.val[0];
    const double da = first.val[1] - second.val[1];
    const double db = first.val[2] - second.val[2];
    // With s = 80 the scale is 1.25. For (50, 10, 0) against (53, 8, 0), the corrected difference
    // is 10 - 1.25 * 8 = 0, the uncorrected one 2, and deltaE sqrt(9 + 4), about 3.61. The scale
    // never enters deltaE.
    const double scale = s > 0.0f ? 100.0 / static_cast<double>(s) : 1.0;
    const double ca = first.val[1] - scale * second.val[1];
    const double cb = first.val[2] - scale * second.val[2];
    corrected = static_cast<float>(std::sqrt(ca * ca + cb * cb));
    uncorrected = static_cast<float>(std::sqrt(da * da + db * db));
    deltaE = static_cast<float>(std::sqrt(dL * dL + da * da + db * db));
}

// Patch n (1-based) sits at row (n - 1) / 6, column (n - 1) % 6.
CvScalar g_colorCheckerRef[2][24] = {
    {
        {68, 82, 115, 0},   {130, 150, 194, 0}, {157, 122, 98, 0},  {67, 108, 87, 0},
        {177, 128, 133, 0}, {170, 189, 103, 0}, {44, 126, 214, 0},  {166, 91, 80, 0},
        {99, 90, 193, 0},   {108, 60, 94, 0},   {64, 188, 157, 0},  {46, 163, 224, 0},
        {150, 61, 56, 0},   {73, 148, 70, 0},   {60, 54, 175, 0},   {31, 199, 231, 0},
        {149, 86, 187, 0},  {161, 133, 8, 0},   {242, 243, 243, 0}, {200, 200, 200, 0},
        {160, 160, 160, 0}, {121, 122, 122, 0}, {85, 85, 85, 0},    {52, 52, 52, 0},
    },
    {
        {64, 78, 111, 0},   {126, 145, 195, 0}, {152, 119, 89, 0},  {62, 106, 88, 0},
        {174, 125, 127, 0}, {168, 189, 97, 0},  {47, 123, 220, 0},  {169, 89, 69, 0},
        {94, 80, 193, 0},   {105, 55, 91, 0},   {62, 189, 162, 0},  {38, 160, 227, 0},
        {145, 60, 40, 0},   {68, 145, 64, 0},   {59, 51, 170, 0},   {14, 197, 234, 0},
        {151, 81, 190, 0},  {169, 137, 1, 0},   {241, 244, 245, 0}, {202, 201, 200, 0},
        {162, 162, 161, 0}, {119, 119, 118, 0}, {84, 82, 84, 0},    {48, 45, 45, 0},
    },
};

// These are independent variables: a later change to height or width does not update the patch
// count.
int g_iMacbethHeight = 4;
int g_iMacbethWidth = 6;
int g_colorPatchCount = 4 * 6;
QString g_curImgPath;

TARVO_UTIL_END
