#pragma once
// Grey-step chart layouts: where the patches of each enDrType sit on its grid
// of cells, with their reference densities, and the placement of those
// patches inside a chart rectangle of an image.
#include <QString>
#include <opencv2/core.hpp>

#include <vector>

enum enDrType {
    DR_12_ISO14524 = 0,
    DR_16_ISO14524 = 1,
    DR_20_ISO14524 = 2,
    DR_12_ISO15739 = 3,
    DR_36_High_DR = 4
};

// Display text of a layout ("12 patches ISO 14524" ...); empty outside 0..4.
QString drTypeText(int type);

// One layout. Owns its two arrays (deep copies on copy).
struct SDrPatchInfo
{
    float fRows = -1.0f;           // chart height in cells
    float fCols = -1.0f;           // chart width in cells
    int nPatch = -1;               // number of patches
    cv::Point2f* pPos = nullptr;   // cell position (x column, y row) of each patch
    float* pDensity = nullptr;     // reference density of each patch

    SDrPatchInfo() = default;
    SDrPatchInfo(const SDrPatchInfo& other);
    SDrPatchInfo(SDrPatchInfo&& other) noexcept;
    SDrPatchInfo& operator=(SDrPatchInfo other) noexcept;
    ~SDrPatchInfo();
};

// The layout of TYPE (an enDrType, as read from a file); for a value outside
// 0..4 all numbers are -1 and both arrays null.
SDrPatchInfo getPatchInfo(int type);

// Fills PATCHES and DENSITIES (emptied first) with the patch rectangles of
// layout TYPE inside CHART and their densities, in patch order. Each patch is
// centred in its cell and covers 0.7 of the cell in each direction.
void calcPatches(cv::Rect& chart, int type, std::vector<cv::Rect>& patches, std::vector<float>& densities);
