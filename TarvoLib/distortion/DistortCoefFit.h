#pragma once
// Radial distortion models and their fit from radial samples.
//
// A sample is (rd, ru - rd): rd the normalised radius of a traced
// (distorted) point, ru that of its ideal point. Models:
//   third order:            ru = rd + c3 rd^3                 {c3}
//   third and fifth order:  ru = rd + c3 rd^3 + c5 rd^5       {c3, c5}
//   tangent:                ru = tan(10 k rd) / (10 k), k > 0
//                           ru = atan(10 k rd) / (10 k), k < 0  {k, s}
// with s = model(k, 1) / 1.1, the scale the tangent correction divides by.
#include <opencv2/core/core_c.h>
#include <vector>

// Largest k of the tangent form for which tan(10 k r) stays defined on
// 0 <= r <= RMAX (RMAX below 1 counts as 1, the radius of the scale s).
float tanModelUpperBound(float rmax);

float tanDistortModel(float k, float r);
float atanDistortModel(float k, float r);

// Least squares y = sum c_j x^order_j over the samples; OUT is cleared and
// receives one coefficient per order (zeros for a singular system).
void genDistortCoefFit(const std::vector<CvPoint2D32f>& samples, const std::vector<int>& orders,
                       std::vector<float>& out);

// Tangent model {k, s} from the samples and the third-order set: the sign of
// c3 chooses the branch, c3 = 0 gives {0, 0}, an empty set leaves OUT empty.
// k is searched coarse to fine within [1e-7, tanModelUpperBound] for c3 > 0
// and within [-1, -1e-7] for c3 < 0.
void genDistortCoefFit(std::vector<CvPoint2D32f> samples, const std::vector<float>& thirdCoefs,
                       std::vector<float>& out);

// Sum of |y - model(k, x)| over the first N samples, whose y already holds ru.
float calTanFitError(const std::vector<CvPoint2D32f>& samples, int n, const float* k);

// Moves c5 of {c3, c5} towards zero when the fifth-order correction would bend
// against the distortion that the tangent coefficient K shows.
void needAdapt5thCoef(const std::vector<CvPoint2D32f>& samples, float k, std::vector<float>& fifthCoefs);
