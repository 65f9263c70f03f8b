#pragma once
// Removes the measured radial distortion from a picture and tabulates the
// distortion of the three models (third order, third and fifth order,
// tangent). Results go into the owning frame's DistortOutput.
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <functional>
#include <vector>

class QDistortLib;

class DistortCorrectAlg
{
public:
    explicit DistortCorrectAlg(QDistortLib* lib);

    // Tangent model {k, s}: corrected picture into the output's correctedImg.
    // TARVO_ERROR_INVALID_PARAM for a scale of 0 or less, a k whose tangent
    // has a pole within the picture, non-finite values or a zero normalising
    // radius; TARVO_ERROR_FAILED without a picture.
    TARVORETURN distortCorrectPic(float k, float s, IplImage* src);
    // Polynomial ru(rd), highest power first. TARVO_ERROR_FAILED for an empty
    // list; TARVO_ERROR_INVALID_PARAM for non-finite coefficients, a
    // polynomial whose inverse cannot be fitted or a zero normalising radius.
    TARVORETURN distortCorrectPic(const std::vector<float>& poly, IplImage* src);

    // Six coefficients (highest power first) of rd as a fifth-degree
    // polynomial of ru, fitted on ten radii. False when the fit failed.
    static bool inverseDistortPoly(const std::vector<float>& poly, std::vector<float>& inverse);

    // Where a radial correction samples its source: the pixel (x, y) of a
    // W x H picture, at distance rho from (CX, CY), takes the source point on
    // the same ray at the length SOURCELENGTH gives for u = rho / RMAX * F.
    // The map is radial, so the factor length / rho is tabulated once along
    // the radius (every quarter pixel, linear in between: well within 0.001
    // pixel of the direct computation) rather than per pixel. Points that
    // SOURCELENGTH refuses, or whose sample would need the last row or column
    // or lie outside, map far outside (black with a constant border). The
    // centre maps onto itself.
    using SourceLength = std::function<bool(float u, float& length)>;
    static void radialMaps(int W, int H, int cx, int cy, double rmax, float f, const SourceLength& sourceLength,
                           cv::Mat& mapX, cv::Mat& mapY);

    // Table [{c3}, {c3', c5}, {k, s}] to DistortOutput::lgdRes / lgdRes2.
    // TARVO_ERROR_FAILED when a set is missing or too short.
    TARVORETURN genLGDResult(const std::vector<std::vector<float> >& coefSets);
    TARVORETURN genLGDCurvature(const std::vector<std::vector<float> >& coefSets);

private:
    // Centre, size and normalising radius of a correction; false (and a code)
    // when the picture cannot be corrected.
    struct Geometry { int W = 0; int H = 0; int cx = 0; int cy = 0; double rmax = 0.0; cv::Mat work; };
    static TARVORETURN prepare(IplImage* src, Geometry& g);
    // A picture of the corrected size in the output's own image (handed to
    // the output by store) and the matrix over its pixels.
    static IplImage* newResult(const Geometry& g, cv::Mat& pixels);
    void store(IplImage* result);
    // The corrected picture: each pixel at radius rho from the centre shows
    // the source at the same angle and at the length SOURCELENGTH gives for
    // u = rho / rmax * F (F of 0 taken as 1e-7), sampled bilinearly; black
    // where it returns false. The centre pixel is copied. Written into
    // RESULT (W x H, the type of the working picture).
    static void remapRadial(const Geometry& g, float f, const SourceLength& sourceLength, cv::Mat& result);

    QDistortLib* m_pDistortLib;
};

// Small helpers of the correction.
void cartesianToPolar(float x, float y, float& angle, float& length);
void polarToCartesian(float angle, float length, float& x, float& y);
// Bilinear sample at (x, y) of an 8-bit picture of W x H (1 to 4 channels);
// black (all 0) outside and on the last row or column.
cv::Scalar bilinearInterp(const cv::Mat& img, int W, int H, float x, float y);
std::vector<float> linspace(float lo, float hi, int n);
std::vector<float> polyHorner(const std::vector<float>& coefs, const std::vector<float>& xs);
float polyHorner(const std::vector<float>& coefs, float x);
// Second derivatives of tan(10 k r) / (10 k) and atan(10 k r) / (10 k); 0 for k = 0.
float tanModelCurvature(float k, float r);
float atanModelCurvature(float k, float r);
