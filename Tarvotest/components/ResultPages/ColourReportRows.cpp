/*
 * Turns a 24-patch colour record into the number rows of report tables, each row function paired
 * with a function giving its column headings. Colours are converted from the record's B, G, R
 * grids on the spot, while differences, noise and patch sizes are read from its lists. Zones count
 * from 1 along the rows and tie the tables together. Callers pass valid row, column and patch
 * numbers, and a white balance from whiteBalanceOf for the grey rows.
 */
#include "ColourReportRows.h"

#include "ResultPages/sekaresult/WhiteBalErrLkIm.h"

#include "Color24Output.h"
#include "ImgCvt.h"

#include <algorithm>
#include <cmath>

namespace {

// A table cell the composer leaves blank (a value the record does not hold).
const float kBlank = 1e-7f;

// Every colour grid of the records holds B, G, R: the conversions are told so.
const int kBgr = 1;

// Lets a row be built from a list that is too short: the missing value becomes a blank cell and
// the columns after it keep their place.
float at(const std::vector<float>& v, size_t i)
{
    return i < v.size() ? v[i] : kBlank;
}

CvScalar lab(CvScalar bgr)
{
    CvScalar out = cvScalarAll(0);
    ImgCvt::pixsRgb2Lab(bgr, out, kBgr);
    return out;
}

// The grey value is taken from the first channel of the converted colour.
float grey709(CvScalar bgr)
{
    CvScalar out = cvScalarAll(0);
    ImgCvt::pixRgb2Gray709D65(bgr, out, kBgr);
    return static_cast<float>(out.val[0]);
}

// x, y and Y of a B, G, R colour.
void xyY(CvScalar bgr, float& x, float& y, float& Y)
{
    CvScalar xyz = cvScalarAll(0);
    ImgCvt::pixsRgb2XYZ(bgr, xyz, kBgr);
    const float X = static_cast<float>(xyz.val[0]);
    Y = static_cast<float>(xyz.val[1]);
    const float Z = static_cast<float>(xyz.val[2]);
    const float sum = X + Y + Z;
    // Black has a sum of 0 and gets x = y = 0 instead of a division by zero. X 20, Y 30, Z 50 give
    // x 0.2 and y 0.3.
    x = sum != 0.0f ? X / sum : 0.0f;
    y = sum != 0.0f ? Y / sum : 0.0f;
}

// Distance from the neutral axis, from a and b only; lightness in val[0] plays no part. a = 3, b =
// 4 gives 5.
float chroma(const CvScalar& l)
{
    const float a = static_cast<float>(l.val[1]);
    const float b = static_cast<float>(l.val[2]);
    return std::sqrt(a * a + b * b);
}

// Zone (1-based) of patch (r, col).
int zoneOf(const Color24Output& c, int r, int col)
{
    // In a chart 6 columns wide, row 3, column 0 is zone 19.
    return r * c.cols + col + 1;
}

} // namespace

ColourReportRows::WhiteBalance ColourReportRows::whiteBalanceOf(const Color24Output& c)
{
    // Braces fill the members in the order they are declared, so that order must match the three
    // reserve lists.
    WhiteBalance wb{c.vReserve1, c.vReserve2, c.vReserve3};
    const size_t W = size_t(c.cols);
    // Each list needs one value per column. If even one is shorter, all three are calculated anew,
    // which keeps them from one source.
    if (wb.saturation.size() < W || wb.degrees.size() < W || wb.mired.size() < W)
        WhiteBalErrLkIm::whiteBalanceErrors(c, wb.saturation, wb.degrees, wb.mired);
    return wb;
}

std::vector<float> ColourReportRows::greyToneRow(const Color24Output& c, const std::vector<float>& density,
                                                 const WhiteBalance& wb, int k)
{
    const int R = c.rows, W = c.cols;
    // The grey row is the chart's last row; its differences the last W
    // entries of each list.
    const size_t sGrey = c.vCIE76.size() - size_t(W);
    // k counts the grey patches from 0, whereas the table's Gray column shows k + 1. The start
    // found in vCIE76 is used for the other two difference lists as well, so they must have the
    // same length, and that length must be at least W.
    const size_t i = size_t(k);
    const float P = grey709(c.dbgr[R - 1][k]);
    // The exposure logarithm is the negated density: a density of 0.75 is shown as -0.75.
    const float d = i < density.size() ? -density[i] : kBlank;
    // The logarithm of 0 is not finite, so a black patch gets a blank cell. A pixel of 25.5 gives
    // log10(0.1) = -1.
    return {float(zoneOf(c, R - 1, k)), float(k + 1), P, P / 255.0f, grey709(c.sbgr[R - 1][k]) / 255.0f, d,
            P > 0.0f ? std::log10(P / 255.0f) : kBlank, at(wb.degrees, i), at(wb.mired, i), at(wb.saturation, i),
            float(c.vCIE76[sGrey + i].val[1]), float(c.vCIE94[sGrey + i].val[1]),
            float(c.vCIEDE2000[sGrey + i].val[1])};
}

const std::vector<QString>& ColourReportRows::greyToneHeaders()
{
    // The headings stand in the order of greyToneRow's 13 values; a column added to one must be
    // added to the other at the same place. The list is built once, so the returned reference
    // stays valid.
    static const std::vector<QString> h{"Zone", "Gray", "Pixel", "Px/255", "Px/255 ideal", "Log(exp)",
                                        "Log(Px/255)", "WB Err Deg", "WB Err Mired", "WB ERR S(HSV)",
                                        "WB Delta-C ab", "WB Delta-C 94", "WB Delta-C 00"};
    return h;
}

std::vector<float> ColourReportRows::greyNoiseRow(const Color24Output& c, int k)
{
    const size_t i = size_t(k);
    // Only the zone is calculated; the other three cells come from the record's lists and are
    // blank where a list ends before k.
    return {float(zoneOf(c, c.rows - 1, k)), at(c.getGray(), i), at(c.getSN(), i), at(c.getSNR(), i)};
}

const std::vector<QString>& ColourReportRows::greyNoiseHeaders()
{
    static const std::vector<QString> h{"Zone", "Gray", "SN", "SNR"};
    return h;
}

// Puts measured and reference colour side by side as RGB, Lab, xyY and chroma. The zone appears
// again before the last three cells, which repeat the reference colour on its original scale.
std::vector<float> ColourReportRows::colourValueRow(const Color24Output& c, int r, int col)
{
    const float z = float(zoneOf(c, r, col));
    const CvScalar m = c.dbgr[r][col];
    const CvScalar i = c.sbgr[r][col];
    const CvScalar lm = lab(m), li = lab(i);
    float xm, ym, Ym, xi, yi, Yi;
    xyY(m, xm, ym, Ym);
    xyY(i, xi, yi, Yi);
    // Channels are stored B, G, R, so val[2] comes first to give R, G, B. Division by 255 maps
    // 0..255 to 0..1: 51 becomes 0.2.
    return {z, float(m.val[2] / 255.0), float(m.val[1] / 255.0), float(m.val[0] / 255.0),
            float(i.val[2] / 255.0), float(i.val[1] / 255.0), float(i.val[0] / 255.0),
            float(lm.val[0]), float(lm.val[1]), float(lm.val[2]), float(li.val[0]),
            float(li.val[1]), float(li.val[2]), xm, ym, Ym, xi, yi, Yi, chroma(lm), chroma(li), z,
            float(i.val[2]), float(i.val[1]), float(i.val[0])};
}

const std::vector<QString>& ColourReportRows::colourValueHeaders()
{
    static const std::vector<QString> h{"Zone", "R-meas", "G-meas", "B-meas", "R-ideal", "G-ideal", "B-ideal",
                                        "L-meas", "a*-meas", "b*-meas", "L-ideal", "a*-ideal", "b*-ideal",
                                        "x-meas", "y-meas", "Y-meas", "x-ideal", "y-ideal", "Y-ideal",
                                        "Chroma-meas", "Chroma-ideal", "Zone", "R-ref", "G-ref", "B-ref"};
    return h;
}

// P is a zone number and starts at 1. The four difference lists are read at P itself and so need P
// + 1 entries, while vPatchClrDif starts at 0: patch 1 uses entry 1 of the former and entry 0 of
// the latter.
std::vector<float> ColourReportRows::differenceRow(const Color24Output& c, int p)
{
    const std::vector<CvScalar>* lists[4] = {&c.vCIE76, &c.vCIE94, &c.vCIEDE2000, &c.vCMC};
    const cv::Vec4f& corr = c.vPatchClrDif[size_t(p - 1)];
    std::vector<float> row{float(p)};
    // One group of three cells per formula, in the order of the lists array; component f of the
    // corrected values must belong to the same formula.
    for (int f = 0; f < 4; ++f) {
        row.push_back(float((*lists[f])[size_t(p)].val[0]));
        row.push_back(float((*lists[f])[size_t(p)].val[1]));
        row.push_back(corr[f]);
    }
    return row;
}

const std::vector<QString>& ColourReportRows::differenceHeaders()
{
    // After the zone, the headings repeat in threes like the loop in differenceRow, so both must
    // list the formulas in one order.
    static const std::vector<QString> h{"Zone", "Delta-E*ab", "Delta-Cab", "Delta-Cab(corr)", "Delta-E*94",
                                        "Delta-C94", "Delta-C94(corr)", "Delta-E*00", "Delta-C00",
                                        "Delta-C00(corr)", "Delta-E*cmc", "Delta-Ccmc", "Delta-Ccmc(corr)"};
    return h;
}

// Combines the patch's pixel size with its differences in lightness, chroma and hue, each taken as
// measured minus reference; hue is given as a magnitude without sign.
std::vector<float> ColourReportRows::patchSizeRow(const Color24Output& c, int r, int col)
{
    const int z = zoneOf(c, r, col);
    const CvScalar lm = lab(c.dbgr[r][col]), li = lab(c.sbgr[r][col]);
    // Sizes are stored from 0 in row order, one below the zone number.
    const cv::Size& ps = c.vPatchSize[size_t(z - 1)];
    const float da = float(lm.val[1] - li.val[1]);
    const float db = float(lm.val[2] - li.val[2]);
    const float dC = chroma(lm) - chroma(li);
    // What remains of the squared a, b distance once the chroma part is removed. Measured (3, 4)
    // against reference (4, 3) has equal chroma 5, so 1 + 1 - 0 = 2 and the hue difference is
    // about 1.41.
    const float hue2 = da * da + db * db - dC * dC;
    // Rounding can push hue2 slightly below 0 when the hues agree; the limit at 0 keeps the square
    // root from giving a NaN.
    return {float(z), float(ps.width), float(ps.height), float(ps.width * ps.height), float(lm.val[0] - li.val[0]),
            dC, std::sqrt(std::max(0.0f, hue2))};
}

const std::vector<QString>& ColourReportRows::patchSizeHeaders()
{
    static const std::vector<QString> h{"Zone", "Width px", "Height px", "Area px", "Delta-L", "Delta-Chroma",
                                        "Delta-Hue"};
    return h;
}
