/*
 * Builds the fixed eSFR chart tables and gives each object its own heap copy of them. The
 * constructor allocates four arrays and fills them from the constants below; the copy constructor
 * and assignment duplicate contents, not pointers, and the destructor frees them. Array lengths
 * are always kGray and kColor, never the nPatch and nColor fields. With copying declared and no
 * move operations, moving an object copies it too.
 */
#include "SEsfrPathInfo.h"

#include <algorithm>

namespace {

const int kGray = 20;
const int kColor = 16;

// Entry i belongs to kGrayDensity[i], so both tables must keep the same order. Neighbouring
// entries mirror each other about x = 4.5: (5, 6.5) has density 3.1 and (4, 6.5) has 2.59.
const cv::Point2f kGrayPos[kGray] = {
    {5, 6.5f}, {4, 6.5f}, {6, 6.25f}, {3, 6.25f}, {7, 5.75f}, {2, 5.75f}, {7.5f, 4.75f},
    {1.5f, 4.75f}, {7.75f, 3.75f}, {1.25f, 3.75f}, {7.75f, 2.75f}, {1.25f, 2.75f}, {7.5f, 1.75f},
    {1.5f, 1.75f}, {7, 0.75f}, {2, 0.75f}, {6, 0.25f}, {3, 0.25f}, {5, 0}, {4, 0}};

// Indexed together with kColorRgb. Some rows lie beyond the marker span of 0 to 7.5, such as y =
// -1.5 and y = 8.
const cv::Point2f kColorPos[kColor] = {
    {0.75f, -1.5f}, {0.75f, -0.5f}, {0.75f, 0.5f}, {1.75f, -0.5f}, {0.75f, 6}, {0.75f, 7},
    {0.75f, 8}, {1.75f, 7}, {8.25f, -1.5f}, {8.25f, -0.5f}, {8.25f, 0.5f}, {7.25f, -0.5f},
    {8.25f, 6}, {8.25f, 7}, {8.25f, 8}, {7.25f, 7}};

const float kGrayDensity[kGray] = {3.1f, 2.59f, 2.23f, 1.95f, 1.72f, 1.52f, 1.35f, 1.19f, 1.06f, 0.94f,
                                   0.82f, 0.72f, 0.62f, 0.54f, 0.45f, 0.37f, 0.3f, 0.23f, 0.16f, 0.1f};

// The chart's colours as red, green, blue; stored blue, green, red like every
// colour list of the libraries.
const double kColorRgb[kColor][3] = {
    {157, 189, 64}, {70, 149, 72}, {180, 51, 57}, {55, 59, 152}, {114, 82, 68}, {196, 151, 132},
    {215, 126, 44}, {98, 122, 157}, {94, 60, 108}, {187, 86, 149}, {231, 199, 30}, {8, 133, 161},
    {102, 189, 171}, {133, 129, 177}, {194, 90, 98}, {86, 108, 66}};

} // namespace

SEsfrPathInfo::SEsfrPathInfo()
    : pGrayPos(new cv::Point2f[kGray])
    , pColorPos(new cv::Point2f[kColor])
    , pGrayDensity(new float[kGray])
    , pColor(new cv::Scalar[kColor])
{
    std::copy(kGrayPos, kGrayPos + kGray, pGrayPos);
    std::copy(kColorPos, kColorPos + kColor, pColorPos);
    std::copy(kGrayDensity, kGrayDensity + kGray, pGrayDensity);
    // Entry 0, red 157, green 189, blue 64, becomes (64, 189, 157, 0).
    for (int i = 0; i < kColor; ++i)
        pColor[i] = cv::Scalar(kColorRgb[i][2], kColorRgb[i][1], kColorRgb[i][0], 0);
}

SEsfrPathInfo::SEsfrPathInfo(const SEsfrPathInfo& other)
    : fMarkerDy(other.fMarkerDy)
    , fMarkerDx(other.fMarkerDx)
    , nPatch(other.nPatch)
    , nColor(other.nColor)
    , pGrayPos(new cv::Point2f[kGray])
    , pColorPos(new cv::Point2f[kColor])
    , pGrayDensity(new float[kGray])
    , pColor(new cv::Scalar[kColor])
{
    // Reads full table lengths, so the source must still hold 20 grey and 16 colour entries.
    std::copy(other.pGrayPos, other.pGrayPos + kGray, pGrayPos);
    std::copy(other.pColorPos, other.pColorPos + kColor, pColorPos);
    std::copy(other.pGrayDensity, other.pGrayDensity + kGray, pGrayDensity);
    std::copy(other.pColor, other.pColor + kColor, pColor);
}

SEsfrPathInfo& SEsfrPathInfo::operator=(const SEsfrPathInfo& other)
{
    // std::copy may not write to the start of the range it reads, so self-assignment is skipped.
    // Otherwise the existing arrays are overwritten in place and pointers to them stay valid.
    if (this != &other) {
        fMarkerDy = other.fMarkerDy;
        fMarkerDx = other.fMarkerDx;
        nPatch = other.nPatch;
        nColor = other.nColor;
        std::copy(other.pGrayPos, other.pGrayPos + kGray, pGrayPos);
        std::copy(other.pColorPos, other.pColorPos + kColor, pColorPos);
        std::copy(other.pGrayDensity, other.pGrayDensity + kGray, pGrayDensity);
        std::copy(other.pColor, other.pColor + kColor, pColor);
    }
    return *this;
}

SEsfrPathInfo::~SEsfrPathInfo()
{
    delete[] pGrayPos;
    delete[] pColorPos;
    delete[] pGrayDensity;
    delete[] pColor;
}
