/*
 * Turns a chart kind into finished geometry: make picks one builder, which fills a default layout
 * with sizes, tones, markers, squares, lines and patches taken from the constant tables. Position,
 * density and colour tables are matched by index, so reordering one means reordering its partner.
 * Grey tones pass through densityToValue, while the colour tables already hold 8-bit values. The
 * methods of Square and Wedge work later, on the stored centres and sizes, and give the polygon
 * corners to paint. Everything is in chart units around the centre, so no pixel size enters here.
 */
#include "ChartLayout.h"
#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

// Maps linear light from 0 to 1 onto the sRGB curve, also 0 to 1. The straight part avoids the
// steep start of the power curve; both branches give about 0.0404 at the threshold, so the tone
// scale has no visible jump there.
double srgbEncode(double linear)
{
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Takes red first but stores blue first, the channel order of OpenCV pictures: rgb(157, 189, 64)
// becomes (64, 189, 157, 0).
cv::Scalar rgb(double r, double g, double b) { return cv::Scalar(b, g, r, 0); }

cv::Scalar greyOf(double v) { return cv::Scalar(v, v, v, 0); }

// 36-step HDR patch cells on an 8 x 8 field (column x, row y) with their densities.
const double kHdrPos[36][2] = {
    {5, 7}, {4, 7}, {3, 7}, {2, 7}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}, {1, 6}, {7, 5}, {6, 5},
    {1, 5}, {0, 5}, {7, 4}, {6, 4}, {1, 4}, {0, 4}, {7, 3}, {6, 3}, {1, 3}, {0, 3}, {7, 2}, {6, 2},
    {1, 2}, {0, 2}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}};
// Entry i belongs to kHdrPos[i], and the order runs from darkest to lightest.
const double kHdrDensity[36] = {6.03, 5.73, 5.44, 5.14, 4.84, 4.54, 4.25, 3.95, 3.68, 3.45, 3.26, 3.06,
                                2.86, 2.7,  2.53, 2.37, 2.19, 2.01, 1.83, 1.68, 1.5,  1.31, 1.14, 0.99,
                                0.85, 0.73, 0.62, 0.52, 0.42, 0.33, 0.25, 0.17, 0.14, 0.1,  0.06, 0.03};

// eSFR grey and colour cells: upper-left corners in units of the marker
// table, whose origin is the upper-left marker and whose lower-right marker
// sits at (10, 7.5).
const double kEsfrGreyPos[20][2] = {{5, 6.5},  {4, 6.5},     {6, 6.25},    {3, 6.25}, {7, 5.75},
                                    {2, 5.75}, {7.5, 4.75},  {1.5, 4.75},  {7.75, 3.75}, {1.25, 3.75},
                                    {7.75, 2.75}, {1.25, 2.75}, {7.5, 1.75}, {1.5, 1.75}, {7, 0.75},
                                    {2, 0.75}, {6, 0.25},    {3, 0.25},    {5, 0},    {4, 0}};
// Entry i is the density of the cell at kEsfrGreyPos[i], running from dark to light.
const double kEsfrGreyDensity[20] = {3.1,  2.59, 2.23, 1.95, 1.72, 1.52, 1.35, 1.19, 1.06, 0.94,
                                     0.82, 0.72, 0.62, 0.54, 0.45, 0.37, 0.3,  0.23, 0.16, 0.1};
// Negative rows lie above the upper marker line and rows from 7.5 on below the lower one. With the
// marker at (-5, -3.75), the first cell starts at (-4.25, -5.25).
const double kEsfrColourPos[16][2] = {{0.75, -1.5}, {0.75, -0.5}, {0.75, 0.5}, {1.75, -0.5},
                                      {0.75, 6},    {0.75, 7},    {0.75, 8},   {1.75, 7},
                                      {8.25, -1.5}, {8.25, -0.5}, {8.25, 0.5}, {7.25, -0.5},
                                      {8.25, 6},    {8.25, 7},    {8.25, 8},   {7.25, 7}};
// Red, green, blue in the order of kEsfrColourPos; rgb() swaps them for painting.
const double kEsfrColourRgb[16][3] = {{157, 189, 64}, {70, 149, 72},  {180, 51, 57},  {55, 59, 152},
                                      {114, 82, 68},  {196, 151, 132}, {215, 126, 44}, {98, 122, 157},
                                      {94, 60, 108},  {187, 86, 149}, {231, 199, 30}, {8, 133, 161},
                                      {102, 189, 171}, {133, 129, 177}, {194, 90, 98}, {86, 108, 66}};

// SFRplus 4 x 5 grey and colour areas, row by row.
const double kSfrPlusDensity[20] = {0.82, 0.94, 1.52, 1.19, 0.62, 2.59, 0.1,  0.37, 0.23, 3.1,
                                    1.95, 0.45, 0.16, 0.3,  2.23, 0.72, 1.72, 1.06, 1.35, 0.54};
const double kSfrPlusRgb[20][3] = {{99, 124, 155}, {162, 45, 61},  {97, 146, 80},  {48, 65, 153},
                                   {96, 107, 73},  {127, 128, 172}, {62, 133, 165}, {175, 80, 146},
                                   {223, 195, 49}, {130, 186, 175}, {103, 80, 66},  {184, 149, 129},
                                   {165, 188, 72}, {216, 162, 54},  {199, 127, 51}, {140, 146, 158},
                                   {150, 140, 128}, {79, 94, 175},  {176, 82, 98},  {94, 58, 106}};

void makeHdr(ChartLayout& l)
{
    // An 8 x 8 cell patch field whose corners are the marker centres.
    l.width = 10.0;
    l.height = 10.0;
    l.background = greyOf(200);
    l.ink = greyOf(18);
    l.markerRadius = 0.3;
    l.markerHole = 0.13;
    // The markers stand 8 units apart, so one table cell is exactly one chart unit and the table
    // origin is the first marker.
    l.markers = {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}};
    for (int i = 0; i < 36; ++i) {
        // The 0.1 inset with a side of 0.8 leaves a gap of 0.2 between neighbouring patches. Cell
        // (5, 7) starts at -4 + 5 + 0.1 = 1.1 across and 3.1 down.
        const double x = -4 + kHdrPos[i][0] + 0.1, y = -4 + kHdrPos[i][1] + 0.1;
        // Density 0.03 gives 242. Densities above about 3.8 round to 0 in 8 bits, so the first
        // eight patches are painted equally black.
        const double v = ChartLayout::densityToValue(kHdrDensity[i], 0.95);
        l.patches.push_back({cv::Rect2d(x, y, 0.8, 0.8), greyOf(v)});
    }
}

// Builds one wedge of fixed size around its centre. The box swaps its sides with the direction:
// codes 0 and 1 give 1.8 x 3.6 units, codes 2 and 3 give 3.6 x 1.8, including the margin of 0.3 on
// each side.
ChartLayout::Wedge wedge(double cx, double cy, int dir)
{
    ChartLayout::Wedge w;
    w.centre = {cx, cy};
    w.length = 3.0;
    w.wideWidth = 1.2;
    w.narrowWidth = 0.25;
    w.dir = dir;
    const double m = 0.3;
    const bool vertical = dir == 0 || dir == 1;
    const double bw = (vertical ? w.wideWidth : w.length) + 2 * m;
    const double bh = (vertical ? w.length : w.wideWidth) + 2 * m;
    w.box = cv::Rect2d(cx - bw / 2, cy - bh / 2, bw, bh);
    return w;
}

void makeEsfr(ChartLayout& l)
{
    l.width = 32.0;
    l.height = 20.0;
    // The 4:1 ratio holds for linear reflectance, not for the stored values: 0.8 becomes 231 and
    // 0.2 becomes 124.
    l.background = greyOf(ChartLayout::densityToValue(0.0, 0.8));
    l.squareTone = greyOf(ChartLayout::densityToValue(0.0, 0.2)); // 4:1 edge contrast
    l.ink = greyOf(18);
    l.markerRadius = 0.45;
    l.markerHole = 0.2;
    l.markers = {{-5, -3.75}, {5, -3.75}, {5, 3.75}, {-5, 3.75}};
    l.squareAngle = 5.0;
    const double s = 2.4;
    // Fields are centre, side, group and index. The outer groups run left, right, top, bottom on
    // the axes, and upper-left, upper-right, lower-left, lower-right on the diagonals.
    l.squares = {
        {{0, 0}, s, 0, 0},
        {{-9, 0}, s, 1, 0}, {{9, 0}, s, 1, 1}, {{0, -7}, s, 1, 2}, {{0, 7}, s, 1, 3},
        {{-12, -6.5}, s, 2, 0}, {{12, -6.5}, s, 2, 1}, {{-12, 6.5}, s, 2, 2}, {{12, 6.5}, s, 2, 3},
    };
    // TV-line wedges in the order the analyser assigns its direction codes.
    l.wedges = {wedge(-6.5, -7.0, 1), wedge(6.5, -7.0, 0), wedge(-11.5, -3.0, 2), wedge(11.5, -3.0, 3),
                wedge(-11.5, 3.0, 3), wedge(-6.5, 7.0, 0), wedge(6.5, 7.0, 1), wedge(11.5, 3.0, 2)};
    // The frame lies half a unit inside the chart border, since the half extents are 16 and 10.
    const double t = 0.12, fx = 15.5, fy = 9.5;
    l.lines = {{{-fx, -fy}, {fx, -fy}, t}, {{-fx, fy}, {fx, fy}, t}, {{-fx, -fy}, {-fx, fy}, t}, {{fx, -fy}, {fx, fy}, t}};
    // The tables count from the upper-left marker, so the markers must be filled in before this.
    // Table point (10, 7.5) then lands on the opposite marker at (5, 3.75).
    const cv::Point2d origin = l.markers[0];
    // Grey patches are stored first, as indices 0 to 19, and colours follow as 20 to 35. Code that
    // reads patches by index depends on this order.
    for (int i = 0; i < 20; ++i) {
        const double v = ChartLayout::densityToValue(kEsfrGreyDensity[i], 0.9);
        l.patches.push_back({cv::Rect2d(origin.x + kEsfrGreyPos[i][0], origin.y + kEsfrGreyPos[i][1], 1, 1), greyOf(v)});
    }
    for (int i = 0; i < 16; ++i)
        l.patches.push_back({cv::Rect2d(origin.x + kEsfrColourPos[i][0], origin.y + kEsfrColourPos[i][1], 1, 1),
                             rgb(kEsfrColourRgb[i][0], kEsfrColourRgb[i][1], kEsfrColourRgb[i][2])});
}

// Builds the square grid for an odd number of columns; only then does a square sit at the origin,
// with the two areas symmetric around it. Seven columns give 35 cells, of which 4 go to the areas,
// leaving 31 squares.
void makeSfrPlus(ChartLayout& l, int cols)
{
    // Unit: the pitch of the square grid.
    l.gridRows = 5;
    l.gridCols = cols;
    l.width = cols + 1.2;
    l.height = 7.0;
    l.background = greyOf(ChartLayout::densityToValue(0.0, 0.8));
    l.squareTone = greyOf(ChartLayout::densityToValue(0.0, 0.2));
    l.ink = greyOf(18);
    l.markerRadius = 0.18;
    l.markerHole = 0.08;
    // Whole and half units separate the parts: squares are centred on whole units, so these
    // half-unit positions fall midway between four squares.
    l.markers = {{-2.5, -1.5}, {2.5, -1.5}, {2.5, 1.5}, {-2.5, 1.5}};
    l.squareAngle = 5.0;
    // The colour area takes the two cells left of the centre square in the
    // middle row, the grey area the two cells right of it.
    const int mid = cols / 2;
    // With 7 columns mid is 3, and the cells are columns 1, 2, 4 and 5 of row 2. Points hold the
    // column first, which the lookup below must match.
    l.areaCells = {{mid - 2, 2}, {mid - 1, 2}, {mid + 1, 2}, {mid + 2, 2}};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (std::find(l.areaCells.begin(), l.areaCells.end(), cv::Point(c, r)) != l.areaCells.end())
                continue;
            // Dividing by 2.0 keeps the centring in floating point. For 7 columns, column 0 lies
            // at -3 and column 3 at 0.
            l.squares.push_back({{c - (cols - 1) / 2.0, r - 2.0}, 0.5, r, c});
        }
    }
    // A bar of thickness 0.3 centred at 2.85 covers 2.7 to 3.0, clear of the outer squares centred
    // at 2 and of the chart border at 3.5.
    const double half = cols / 2.0, barY = 2.85, barT = 0.3;
    l.lines = {{{-half, -barY}, {half, -barY}, barT}, {{-half, barY}, {half, barY}, barT}};
    const double aw = 1.7, ah = 1.1;
    // Centred at -1.5, midway between the two cells it replaces, whose centres are -2 and -1.
    l.colourArea = cv::Rect2d(-1.5 - aw / 2, -ah / 2, aw, ah);
    l.greyArea = cv::Rect2d(1.5 - aw / 2, -ah / 2, aw, ah);
    const double pw = aw / 5, ph = ah / 4;
    for (int i = 0; i < 20; ++i) {
        // Counts row by row with five columns: i = 7 is row 1, column 2. Colour and grey are
        // stored in turn, so area cell i is patch 2i for colour and 2i + 1 for grey, unlike the
        // eSFR order.
        const int r = i / 5, c = i % 5;
        l.patches.push_back({cv::Rect2d(l.colourArea.x + c * pw, l.colourArea.y + r * ph, pw, ph),
                             rgb(kSfrPlusRgb[i][0], kSfrPlusRgb[i][1], kSfrPlusRgb[i][2])});
        const double v = ChartLayout::densityToValue(kSfrPlusDensity[i], 0.9);
        l.patches.push_back({cv::Rect2d(l.greyArea.x + c * pw, l.greyArea.y + r * ph, pw, ph), greyOf(v)});
    }
    // Light-uniformity patches: the plain light field half way between
    // neighbouring squares of the rows without areas.
    const double u = 0.2;
    // The middle row is skipped, so uniformRows[2] belongs to grid row 3, not 2. Each entry holds
    // cols - 1 rectangles. They only mark where to measure and are not added to the painted
    // patches.
    for (int r : {0, 1, 3, 4}) {
        std::vector<cv::Rect2d> row;
        for (int c = 0; c + 1 < cols; ++c)
            row.push_back(cv::Rect2d(c + 0.5 - (cols - 1) / 2.0 - u / 2, r - 2.0 - u / 2, u, u));
        l.uniformRows.push_back(row);
    }
}

} // namespace

// Scales a unit corner by the side, rotates it and moves it to the centre. Because y points down,
// a positive angle turns clockwise: with side 2.4 and 5 degrees, corner 0 moves from (-1.2, -1.2)
// to about (-1.09, -1.30).
cv::Point2d ChartLayout::Square::corner(int i, double angleDeg) const
{
    static const double sx[4] = {-0.5, 0.5, 0.5, -0.5};
    static const double sy[4] = {-0.5, -0.5, 0.5, 0.5};
    const double a = angleDeg * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    // Masking with 3 wraps the index, so corner 4 is corner 0 again and a loop over edges can ask
    // for i + 1.
    const double x = sx[i & 3] * side, y = sy[i & 3] * side;
    return {centre.x + c * x - s * y, centre.y + s * x + c * y};
}

std::vector<std::vector<cv::Point2d>> ChartLayout::Wedge::lineQuads() const
{
    // Built in the canonical orientation (lines vertical, wide end at the top)
    // around the origin, then turned into the wedge's direction.
    std::vector<std::vector<cv::Point2d>> quads;
    const double top = -length / 2, bottom = length / 2;
    const double pTop = wideWidth / 5, pBottom = narrowWidth / 5;
    for (int i = 0; i < 5; ++i) {
        const double xt = (i - 2) * pTop, xb = (i - 2) * pBottom;
        const double ht = pTop / 4, hb = pBottom / 4;
        std::vector<cv::Point2d> q = {{xt - ht, top}, {xt + ht, top}, {xb + hb, bottom}, {xb - hb, bottom}};
        for (cv::Point2d& p : q) {
            // Code 0 keeps this copy unchanged. For code 2 the wide end at y = -1.5 moves to x =
            // -1.5, the left; code 3 sends it right. Transposing also reverses the corner order,
            // which does not matter when filling a single polygon.
            cv::Point2d t = p;
            switch (dir) {
            case 1: t = {-p.x, -p.y}; break;          // turned by 180 degrees
            case 2: t = {p.y, p.x}; break;            // transposed
            case 3: t = {-p.y, -p.x}; break;          // turned, then transposed
            default: break;
            }
            p = centre + t;
        }
        quads.push_back(q);
    }
    return quads;
}

// The one entry that pairs each kind with its builder, so a new kind needs a case here. A value
// without a case returns the default layout, with width and height 0.
ChartLayout ChartLayout::make(Kind kind)
{
    ChartLayout l;
    l.kind = kind;
    switch (kind) {
    case Hdr36: makeHdr(l); break;
    case Esfr: makeEsfr(l); break;
    case SfrPlus7: makeSfrPlus(l, 7); break;
    case SfrPlus9: makeSfrPlus(l, 9); break;
    }
    return l;
}

// Each density step of 1 divides the light by ten, starting from the reflectance white. Density 0
// with white 0.8 encodes to 0.9063, times 255 is 231.1, and adding 0.5 before floor rounds it to
// 231.
double ChartLayout::densityToValue(double density, double white)
{
    const double v = 255.0 * srgbEncode(white * std::pow(10.0, -density));
    return std::floor(v + 0.5);
}
