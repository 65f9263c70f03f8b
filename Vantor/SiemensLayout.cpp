/*
 * Scales a fixed table of cell positions to the chart's rectangle and appends, region after
 * region, a pixel rectangle with its relative centre and size. The three vectors must grow in
 * step, since one index addresses the same region in all of them.
 */
#include "SiemensLayout.h"

namespace {

const float kChartCols = 14.74f;
const float kChartRows = 13.74f;
const float kPatchPos[SiemensLayout::kGreyPatches][2] = {
    {13.24f, 10.24f}, {13.24f, 11.24f}, {11.74f, 12.74f}, {10.74f, 12.74f}, {3.0f, 12.74f}, {2.0f, 12.74f},
    {0.5f, 11.4f},    {0.5f, 10.24f},   {0.5f, 2.5f},     {0.5f, 1.5f},     {2.0f, 0.0f},   {3.0f, 0.0f},
    {10.74f, 0.0f},   {11.74f, 0.0f},   {13.24f, 1.5f},   {13.24f, 2.5f},
};
const double kPatchSide = 0.7;

} // namespace

SiemensLayout::SiemensLayout(const cv::Rect& chart)
{
    const int X = chart.x, Y = chart.y;
    const float W = static_cast<float>(chart.width), H = static_cast<float>(chart.height);
    const float cw = W / kChartCols;
    const float ch = H / kChartRows;

    for (int i = 0; i < kGreyPatches; ++i) {
        // The table holds a cell's top-left corner, so half a cell leads to its centre. In a 1474
        // x 1374 chart a cell is 100 x 100: entry 0 is centred at (1374, 1074) and becomes a 70 x
        // 70 region at X + 1339, Y + 1039.
        const float cx = cw * kPatchPos[i][0] + cw * 0.5f;
        const float cy = ch * kPatchPos[i][1] + ch * 0.5f;
        centers.emplace_back(cx / W, cy / H);
        const int pw = static_cast<int>(cw * kPatchSide);
        const int ph = static_cast<int>(ch * kPatchSide);
        sizes.emplace_back(pw / W, ph / H);
        regions.emplace_back(static_cast<int>(X + (cx - cw * 0.5 * kPatchSide)),
                             static_cast<int>(Y + (cy - ch * 0.5 * kPatchSide)), pw, ph);
    }

    const int sx = static_cast<int>(1.0f * cw);
    const int sy = static_cast<int>(0.5f * ch);
    const int sw = static_cast<int>(12.74f * cw);
    const int sh = static_cast<int>(12.74f * ch);
    centers.emplace_back((sw / 2 + sx) / W, (sh / 2 + sy) / H);
    sizes.emplace_back(sw / W, sh / H);
    regions.emplace_back(X + sx, Y + sy, sw, sh);

    // The centre cell is not shrunk by kPatchSide: in that chart it is 100 x 100 at X + 687, Y +
    // 637.
    const int hx = static_cast<int>(W * 0.5f);
    const int hy = static_cast<int>(H * 0.5f);
    regions.emplace_back(static_cast<int>(X + (hx - cw * 0.5f)), static_cast<int>(Y + (hy - ch * 0.5f)),
                         static_cast<int>(cw), static_cast<int>(ch));
    centers.emplace_back(hx / W, hy / H);
    sizes.emplace_back(cw / W, ch / H);
}
