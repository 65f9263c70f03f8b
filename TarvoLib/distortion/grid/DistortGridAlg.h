#pragma once
// Grid-chart distortion analyser. The routines below work only on their
// arguments and are shared with the chessboard analyser: the centre cell and
// step vectors, the TV distortion from the crossing mask, the tilt of the
// central row and column, the matching of traced to ideal points and the
// radial distortion figures with the coefficient fit. The grid detection
// (thresholding, thinning, crossing extraction) is DistortGridRun's.
//
// A crossing mask is an 8-bit one-channel matrix: 255 marks a traced
// crossing or corner, 254 one already paired with its ideal point.
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <utility>
#include <vector>

class DistortGridAlg
{
public:
    // Centre crossing nearest (xRef, yRef) in the middle half of the mask,
    // the cell around the reference point (corners 0 top-left, 1 top-right,
    // 2 bottom-right, 3 bottom-left), refined pitches, step vectors and edge
    // slopes. TARVO_ERROR_FAILED when the sequence (CvPoint2D32f) is empty.
    static TARVORETURN findPicCntCnr(const cv::Mat& mask, int xRef, int yRef, CvPoint2D32f* horStep,
                                     CvPoint2D32f* verStep, CvSeq* seq, float* horSlope, float* verSlope,
                                     CvPoint* corners, int* pitchX, int* pitchY, CvPoint* centre);

    // Outermost crossings (top-left, top-right, bottom-right, bottom-left),
    // the box of the central cross and the SMIA TV distortion
    // 100 ((A1 + A2) / 2 - B) / B into g_tvDistortion. Always 0.
    static TARVORETURN CalDistortPercent(const cv::Mat& mask, CvPoint centre, int pitchX, int pitchY,
                                         CvPoint* boxMin, CvPoint* boxMax, CvPoint* extremes);

    // Cross components of the step vectors from straight lines through the
    // marks of the central row and column bands. An empty band is reported
    // to the operator and sets g_axisQuit.
    static void AxisRotateMod(cv::Mat mask, int cx, int cy, CvPoint2D32f* horStep, CvPoint2D32f* verStep);

    // Linear term of a least-squares polynomial (degree up to 5) through
    // points (index along a line of crossings, position): the step at index
    // 0 with the radial bending taken out. False with fewer than five points.
    static bool stepAtIndexZero(const std::vector<std::pair<int, double> >& pts, double* slope);

    // Ideal step lengths at the centre crossing (CX, CY): the crossings of
    // the central row and column, walked out from the centre without gaps,
    // fitted by a polynomial in their index whose linear term is the step;
    // a single cell gives it only to a tenth of a pixel or so. Positions are
    // those of the sub-pixel CENTRES (CvPoint2D32f) nearest the marks. The
    // cross components keep their slopes. A line with too few crossings
    // keeps its step.
    static void fitCentralSteps(const cv::Mat& mask, int cx, int cy, const CvSeq* centres, CvPoint2D32f* horStep,
                                CvPoint2D32f* verStep);

    // Ideal grid from the centre and the step vectors, paired with the traced
    // crossings (matches: traced x, traced y, ideal x, ideal y); ideal points
    // appended to STDSEQ (CvPoint); SMIA TV distortion of the outermost
    // complete rows into g_tvDistortion (positive for pincushion, negative
    // for barrel). With CENTRES (CvPoint2D32f), the ideal grid starts at the
    // centre crossing's sub-pixel centre, the matches and the heights hold
    // the sub-pixel centres nearest to the crossing marks, and the walks
    // along the central row and column count the pitches between crossings
    // (a missing crossing leaves a gap, a doubled one is skipped).
    // TARVO_ERROR_FAILED without such rows or when their centre height is
    // not positive.
    static TARVORETURN FindMatch2_CalDistort(cv::Mat mask, int cx, int cy, CvSeq* stdSeq, CvPoint2D32f horStep,
                                             CvPoint2D32f verStep, std::vector<CvScalar>* matches,
                                             const CvSeq* centres = nullptr);

    // Normalised radial samples of the matches, ten band figures appended to
    // BANDCOEFS and BANDRADII, and the three correction sets fitted into the
    // working state (reset to an undistorted lens below 0.5 % TV distortion);
    // the largest normalised traced radius into g_fitRadius.
    // TARVO_ERROR_FAILED with fewer than two radial samples.
    static TARVORETURN CalDistortOthersPa(CvPoint* centre, std::vector<CvScalar>* matches,
                                          std::vector<float>* bandCoefs, std::vector<CvPoint2D32f>* bandRadii);
    // The same on the positions as they are (sub-pixel matches about a
    // sub-pixel centre); the form above truncates them to whole pixels.
    static TARVORETURN CalDistortOthersPa(const cv::Point2d& centre, const std::vector<CvScalar>& matches,
                                          std::vector<float>* bandCoefs, std::vector<CvPoint2D32f>* bandRadii);
};
