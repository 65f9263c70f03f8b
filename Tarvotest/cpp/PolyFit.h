#pragma once
// Least-squares polynomial fits y = c0 + c1*x + ... + cn*x^n of 2-D point
// sets, evaluation of such a polynomial and its derivative. Coefficients are
// one-column CV_64F matrices, lowest power first. The points are never
// changed.
//
// A fit that cannot be solved (fewer distinct abscissae than coefficients,
// or a solver that reports a singular system) says so: polyFitNormal and
// matlab_polyfit through their optional flag, polyFitSolve through its
// result. Callers must not use the coefficients of such a fit as a figure.
#include "UtilNamespace.h"

#include <opencv2/core.hpp>
#include <vector>

TARVO_UTIL_BEGIN

// Row k = c0 + c1*x_k + ... (c may be one row or one column); one
// "fitVal:%f" line per value to the console and the file sink.
cv::Mat polyVal(const cv::Mat& coef, const std::vector<float>& xs);

// Coefficients of the derivative: m - 1 rows, row i - 1 = i * c_i.
cv::Mat polyDeriv(const cv::Mat& coef);

// Normal equations with an explicit LU inverse. A singular normal matrix
// gives all-zero coefficients and *ok = false.
cv::Mat polyFitNormal(const std::vector<cv::Point_<float> >& points, int order, bool* ok = nullptr);

// Accumulated normal equations solved by QR into OUT ((order + 1) x 1).
// Returns false when the system is singular (too few distinct abscissae)
// or the solver fails; OUT then holds what the solver left in it.
bool polyFitSolve(const std::vector<cv::Point_<float> >& points, int order, cv::Mat& out);

// The Vandermonde system solved by QR (least squares for more points than
// coefficients). *ok = false when it cannot be solved.
cv::Mat matlab_polyfit(std::vector<cv::Point_<float> >& points, int order, bool* ok = nullptr);

// Number of distinct abscissae of POINTS (exact comparison after widening).
int polyDistinctAbscissae(const std::vector<cv::Point_<float> >& points);

TARVO_UTIL_END
