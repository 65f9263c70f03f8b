/*
 * Turns a grey-step layout number into patch rectangles and their densities. A constant table
 * holds the layouts in grid cells; getPatchInfo() copies one into arrays owned by an SDrPatchInfo,
 * and calcPatches() scales it to a chart rectangle in pixels. Unknown numbers give an info without
 * patches, which callers have to test for.
 */
#include "SDrPatchInfo.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace {

// Entry i of pos and entry i of density describe the same patch, so both lists need equal length.
// Positions are the upper left corners of cells; rows and cols equal the largest y and x plus one
// cell, such as 3.277 + 1 = 4.277, which keeps the last patch inside the chart.
struct Layout
{
    float rows;
    float cols;
    std::vector<cv::Point2f> pos;
    std::vector<float> density;
};

const std::vector<float> kDensity12 = {2.3f, 1.86f, 1.53f, 1.27f, 1.05f, 0.87f, 0.7f, 0.56f, 0.43f, 0.31f, 0.2f, 0.1f};

const Layout& layout(int type)
{
    // The index is the layout number and is not checked here; getPatchInfo() admits 0 to 4. A
    // further layout needs an entry here, a wider bound there and a name in drTypeText().
    static const Layout layouts[5] = {
        // 0: 12 patches ISO 14524
        {5.0f, 5.0f,
         {{2.5f, 4}, {1.5f, 4}, {3.5f, 3.5f}, {0.5f, 3.5f}, {4, 2.5f}, {0, 2.5f},
          {4, 1.5f}, {0, 1.5f}, {3.5f, 0.5f}, {0.5f, 0.5f}, {2.5f, 0}, {1.5f, 0}},
         kDensity12},
        // 1: 16 patches ISO 14524 (not mirror-symmetric)
        {7.0f, 7.0f,
         {{3.5f, 6}, {2.5f, 6}, {4.5f, 5.5f}, {1.5f, 5.5f}, {5.5f, 4.5f}, {0.5f, 4.5f},
          {6, 3.5f}, {0, 3.5f}, {6, 2.5f}, {0, 2.5f}, {5.5f, 1}, {5, 0},
          {2.5f, 5.5f}, {1.5f, 4.5f}, {0.5f, 1.5f}, {0.5f, 3.5f}},
         {2.3f, 1.96f, 1.7f, 1.48f, 1.29f, 1.12f, 0.98f, 0.84f, 0.72f, 0.61f, 0.51f, 0.42f, 0.33f, 0.25f,
          0.17f, 0.1f}},
        // 2: 20 patches ISO 14524
        {8.0f, 8.0f,
         {{4, 7}, {3, 7}, {5, 6.5f}, {2, 6.5f}, {6, 6}, {1, 6}, {6.5f, 5}, {0.5f, 5}, {7, 4}, {0, 4},
          {7, 3}, {0, 3}, {6.5f, 2}, {0.5f, 2}, {6, 1}, {1, 1}, {5, 0.5f}, {2, 0.5f}, {4, 0}, {3, 0}},
         {3.1f, 2.59f, 2.23f, 1.95f, 1.72f, 1.52f, 1.35f, 1.19f, 1.06f, 0.94f, 0.82f, 0.72f, 0.62f, 0.54f,
          0.45f, 0.37f, 0.3f, 0.23f, 0.16f, 0.1f}},
        // 3: 12 patches ISO 15739
        {4.277f, 5.0f,
         {{2, 3.277f}, {1, 3.277f}, {3, 3.277f}, {0, 2.635f}, {4, 2.635f}, {0, 1.635f},
          {4, 1.635f}, {0, 0.635f}, {4, 0.635f}, {1, 0}, {3, 0}, {2, 0}},
         kDensity12},
        // 4: 36 patches high dynamic range
        {8.0f, 8.0f,
         {{5, 7}, {4, 7}, {3, 7}, {2, 7}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {1, 6},
          {7, 5}, {6, 5}, {1, 5}, {0, 5}, {7, 4}, {6, 4}, {1, 4}, {0, 4}, {7, 3}, {6, 3},
          {1, 3}, {0, 3}, {7, 2}, {6, 2}, {1, 2}, {0, 2}, {6, 1}, {5, 1}, {4, 1}, {3, 1},
          {2, 1}, {1, 1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}},
         {6.03f, 5.73f, 5.44f, 5.14f, 4.84f, 4.54f, 4.25f, 3.95f, 3.68f, 3.45f, 3.26f, 3.06f,
          2.86f, 2.7f, 2.53f, 2.37f, 2.19f, 2.01f, 1.83f, 1.68f, 1.5f, 1.31f, 1.14f, 0.99f,
          0.85f, 0.73f, 0.62f, 0.52f, 0.42f, 0.33f, 0.25f, 0.17f, 0.14f, 0.1f, 0.06f, 0.03f}},
    };
    return layouts[type];
}

} // namespace

// The empty text for an unknown number also serves DRMoreSetting::loadSpecial() as its validity
// test.
QString drTypeText(int type)
{
    switch (type) {
    case DR_12_ISO14524: return QStringLiteral("12 patches ISO 14524");
    case DR_16_ISO14524: return QStringLiteral("16 patches ISO 14524");
    case DR_20_ISO14524: return QStringLiteral("20 patches ISO 14524");
    case DR_12_ISO15739: return QStringLiteral("12 patches ISO 15739");
    case DR_36_High_DR: return QStringLiteral("36 patches  high dynamic range");
    default: return QString();
    }
}

// Each object deletes its own arrays, so a copy needs arrays of its own; sharing them would free
// them twice.
SDrPatchInfo::SDrPatchInfo(const SDrPatchInfo& other)
    : fRows(other.fRows), fCols(other.fCols), nPatch(other.nPatch)
{
    if (other.pPos && other.nPatch > 0) {
        pPos = new cv::Point2f[size_t(other.nPatch)];
        std::copy(other.pPos, other.pPos + other.nPatch, pPos);
    }
    if (other.pDensity && other.nPatch > 0) {
        pDensity = new float[size_t(other.nPatch)];
        std::copy(other.pDensity, other.pDensity + other.nPatch, pDensity);
    }
}

SDrPatchInfo::SDrPatchInfo(SDrPatchInfo&& other) noexcept
    : fRows(other.fRows), fCols(other.fCols), nPatch(other.nPatch), pPos(other.pPos), pDensity(other.pDensity)
{
    // Without this both objects would delete the same arrays. The source keeps its patch count, so
    // a count alone does not prove that arrays exist.
    other.pPos = nullptr;
    other.pDensity = nullptr;
}

// The parameter is already a copy or a moved value. After the swap it holds the old arrays and
// frees them on return, which also makes self-assignment work.
SDrPatchInfo& SDrPatchInfo::operator=(SDrPatchInfo other) noexcept
{
    std::swap(fRows, other.fRows);
    std::swap(fCols, other.fCols);
    std::swap(nPatch, other.nPatch);
    std::swap(pPos, other.pPos);
    std::swap(pDensity, other.pDensity);
    return *this;
}

SDrPatchInfo::~SDrPatchInfo()
{
    delete[] pPos;
    delete[] pDensity;
}

SDrPatchInfo getPatchInfo(int type)
{
    SDrPatchInfo info;
    const int t = type;
    if (t < 0 || t > 4) {
        qDebug() << "getPatchInfo: rows" << info.fRows << "cols" << info.fCols << "patches" << info.nPatch;
        return info;
    }
    if (type == DR_36_High_DR)
        qDebug() << "In getPatchInfo DR_36_High_DR";
    const Layout& l = layout(t);
    info.fRows = l.rows;
    info.fCols = l.cols;
    // The number of positions serves as the count for both arrays.
    info.nPatch = int(l.pos.size());
    info.pPos = new cv::Point2f[l.pos.size()];
    info.pDensity = new float[l.density.size()];
    std::copy(l.pos.begin(), l.pos.end(), info.pPos);
    std::copy(l.density.begin(), l.density.end(), info.pDensity);
    qDebug() << "getPatchInfo: rows" << info.fRows << "cols" << info.fCols << "patches" << info.nPatch;
    return info;
}

void calcPatches(cv::Rect& chart, int type, std::vector<cv::Rect>& patches, std::vector<float>& densities)
{
    const SDrPatchInfo info = getPatchInfo(type);
    // Cleared before the check, so an unknown layout leaves both lists empty instead of holding
    // earlier results.
    patches.clear();
    densities.clear();
    if (info.nPatch <= 0 || !info.pPos || !info.pDensity)
        return;
    const float w = float(chart.width) / info.fCols;
    const float h = float(chart.height) / info.fRows;
    // A patch covers 70 percent of its cell in each direction, which keeps its edges away from the
    // neighbouring patches.
    const int pw = int(0.7f * w);
    const int ph = int(0.7f * h);
    for (int i = 0; i < info.nPatch; ++i) {
        // Half a cell forward and 0.35 back centres the patch. With layout 0 and a 520 by 520
        // chart at the origin, w is 104; the first patch at 2.5, 4 starts at 275, 431 and is 72
        // pixels wide and high, fractions being cut off.
        const int left = int(float(chart.x) + w * info.pPos[i].x + w / 2 - 0.35f * w);
        const int top = int(float(chart.y) + h * info.pPos[i].y + h / 2 - 0.35f * h);
        patches.emplace_back(left, top, pw, ph);
        densities.push_back(info.pDensity[i]);
    }
}
