#pragma once
// Distortion readings of the SFRplus chart's two bars: a third-order radial
// coefficient by a scan of 200 candidates, a fifth-order pair (k1, k2) by a
// Nelder-Mead simplex search, and the SMIA TV distortion.
//
// Both coefficient searches use the model of the distortion page,
// ru = rd + k1 rd^3 (+ k2 rd^5), rd the measured and ru the corrected
// distance from the image centre, both normalised to the image's
// half-diagonal, so that positive coefficients mean barrel distortion. A
// candidate is scored by how straight the bars become after the correction.
#include "StatusCodes.h"

#include <opencv2/core.hpp>

#include <vector>

class SFRplusInput;
class SFRplusOutput;

class SFRplusDistortion
{
public:
    SFRplusDistortion(SFRplusInput* in, SFRplusOutput* out);

    TARVORETURN evaluateDistortion();

    TARVORETURN calc3ThDisCoef();
    float eval3ThDisError(std::vector<std::vector<cv::Point>> lines);
    TARVORETURN fit5ThDisCoef();
    // Simplex search from three vertices (k1, k2). `converged` is false when
    // the search stopped at its step limit.
    cv::Point2f simplexSearch(const cv::Point2f& p1, const cv::Point2f& p2, const cv::Point2f& p3,
                              bool* converged = nullptr);
    void simplexExpand(cv::Point2f& B, cv::Point2f& G, cv::Point2f& W, cv::Point2f& R, cv::Point2f& M);
    void simplexContract(cv::Point2f& B, cv::Point2f& G, cv::Point2f& W, cv::Point2f& R, cv::Point2f& M);
    float calc5ThFitError(const cv::Point2f& k);
    TARVORETURN calcSMIADistortion();

    // Steps the simplex search may take before it gives up.
    static const int kMaxSimplexSteps = 2000;

private:
    // Summed straightness error of LINES once every point is moved by
    // ru / rd = 1 + k1 rd^2 + k2 rd^4 about the image centre, the radii
    // normalised to the image's half-diagonal.
    double radialFitError(const std::vector<std::vector<cv::Point>>& lines, double k1, double k2) const;

    SFRplusInput* m_pInput;   // not owned
    SFRplusOutput* m_pOut;    // not owned
};
