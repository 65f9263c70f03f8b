/*
 * Turns the points of the input's bars into distortion readings and stores them in the output
 * record. Both coefficient searches rest on radialFitError, which moves each point with a
 * candidate pair and sums how far the bars then are from straight; one search scans k1 alone, the
 * other moves a triangle of (k1, k2) pairs. The TV distortion needs no model and compares the
 * vertical gap between the bars at their ends and middle. The steps share the input and output
 * records, and none reads another's result.
 */
#include "SFRplusDistortion.h"

#include "AlgSteps.h"
#include "LogBoth.h"
#include "Logger.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "esfr/SLinePts.h"

#include <QString>

#include <algorithm>
#include <cmath>

SFRplusDistortion::SFRplusDistortion(SFRplusInput* in, SFRplusOutput* out)
    : m_pInput(in), m_pOut(out)
{
}

double SFRplusDistortion::radialFitError(const std::vector<std::vector<cv::Point>>& lines, double k1,
                                         double k2) const
{
    // The image serves only for its size. Without one the half-diagonal falls back to 1, so the
    // division below stays defined. For 640 x 480 the half-diagonal is 400, which puts a corner at
    // radius 1.
    const cv::Mat* img = m_pInput->srcImg;
    const int W = img ? img->cols : 0;
    const int H = img ? img->rows : 0;
    const int cx = W / 2;
    const int cy = H / 2;
    double halfDiag = 0.5 * std::sqrt(static_cast<double>(W) * W + static_cast<double>(H) * H);
    if (halfDiag <= 0.0)
        halfDiag = 1.0;

    double total = 0.0;
    for (const std::vector<cv::Point>& bar : lines) {
        // Corrected points keep their fraction: rounding them to whole
        // pixels would hide the bend that tells neighbouring candidates apart.
        // They stay relative to the centre; the straightness does not depend
        // on where the bar lies.
        std::vector<cv::Point2f> corrected;
        corrected.reserve(bar.size());
        for (const cv::Point& p : bar) {
            const double dx = p.x - cx;
            const double dy = p.y - cy;
            const double rd = std::sqrt(dx * dx + dy * dy) / halfDiag;
            // Halfway to a corner rd2 is 0.25, so k1 = 0.1 with k2 = 0 gives f = 1.025: the point
            // moves outward by 2.5 percent.
            const double rd2 = rd * rd;
            // ru / rd = 1 + k1 rd^2 + k2 rd^4, applied about the image centre.
            const double f = 1.0 + k1 * rd2 + k2 * rd2 * rd2;
            corrected.emplace_back(static_cast<float>(dx * f), static_cast<float>(dy * f));
        }
        total += SLinePts::fitError(corrected);
    }
    return total;
}

TARVORETURN SFRplusDistortion::evaluateDistortion()
{
    FUNCTION_TRACE;
    TARVORETURN (SFRplusDistortion::*steps[])() = { &SFRplusDistortion::calc3ThDisCoef,
                                                    &SFRplusDistortion::fit5ThDisCoef,
                                                    &SFRplusDistortion::calcSMIADistortion };
    return runAlgSteps(this, steps);
}

// The number stored is the winning coefficient itself, not the error that remains with it.
TARVORETURN SFRplusDistortion::calc3ThDisCoef()
{
    m_pOut->err3rd = eval3ThDisError(m_pInput->lines);
    return TARVO_OK;
}

float SFRplusDistortion::eval3ThDisError(std::vector<std::vector<cv::Point>> lines)
{
    FUNCTION_TRACE;
    const int kCandidates = 200;
    std::vector<float> cost(kCandidates, 0.0f);
    // Candidates run from -0.1 to 0.099 in steps of 0.001.
    double k = static_cast<double>(-0.1f);
    for (int i = 0; i < kCandidates; ++i, k += 0.001)
        cost[i] = static_cast<float>(radialFitError(lines, k, 0.0));
    // The first of the smallest costs (the lowest coefficient among equals).
    int best = 0;
    for (int i = 1; i < kCandidates; ++i) {
        if (cost[i] < cost[best])
            best = i;
    }
    // Rebuilt from the index, so the rounding gathered by the repeated additions to k stays out of
    // the result: best = 150 gives 0.05.
    return static_cast<float>(best * 0.001 - static_cast<double>(0.1f));
}

// k.x is k1 and k.y is k2. Each call goes over the points of all bars, so these calls make up the
// main cost of the search.
float SFRplusDistortion::calc5ThFitError(const cv::Point2f& k)
{
    return static_cast<float>(radialFitError(m_pInput->lines, k.x, k.y));
}

// Called when R beats G; only W is replaced. If R is also no worse than B, the step is doubled: E
// lies twice as far from M as R does, so M = (0.05, 0) and R = (0.1, 0) give E = (0.15, 0). E is
// kept only if it beats B, otherwise R is.
void SFRplusDistortion::simplexExpand(cv::Point2f& B, cv::Point2f& G, cv::Point2f& W, cv::Point2f& R, cv::Point2f& M)
{
    Q_UNUSED(G);
    if (calc5ThFitError(R) > calc5ThFitError(B)) {
        W = R;
        return;
    }
    const cv::Point2f E(2.0f * R.x - M.x, 2.0f * R.y - M.y);
    W = calc5ThFitError(E) < calc5ThFitError(B) ? E : R;
}

// Called when R does not beat G. W first takes R if that is better, so C lies between M and the
// better of the two. If C brings no gain either, the triangle shrinks towards B: W moves halfway
// to B, and G moves to M, the midpoint of B and G.
void SFRplusDistortion::simplexContract(cv::Point2f& B, cv::Point2f& G, cv::Point2f& W, cv::Point2f& R, cv::Point2f& M)
{
    if (calc5ThFitError(R) < calc5ThFitError(W))
        W = R;
    const cv::Point2f C((W.x + M.x) * 0.5f, (W.y + M.y) * 0.5f);
    if (calc5ThFitError(C) < calc5ThFitError(W)) {
        W = C;
    } else {
        W = cv::Point2f((B.x + W.x) * 0.5f, (B.y + W.y) * 0.5f);
        G = M;
    }
}

cv::Point2f SFRplusDistortion::simplexSearch(const cv::Point2f& p1, const cv::Point2f& p2, const cv::Point2f& p3,
                                             bool* converged)
{
    cv::Point2f v[3] = { p1, p2, p3 };
    for (int step = 0; step < kMaxSimplexSteps; ++step) {
        // Width plus height of the triangle's bounding box. The starting vertices of fit5ThDisCoef
        // give 0.1 + 0.1 = 0.2.
        const float spread = (std::max({ v[0].x, v[1].x, v[2].x }) - std::min({ v[0].x, v[1].x, v[2].x }))
                             + (std::max({ v[0].y, v[1].y, v[2].y }) - std::min({ v[0].y, v[1].y, v[2].y }));
        if (spread < 0.00001f) {
            if (converged)
                *converged = true;
            return cv::Point2f((v[0].x + v[1].x + v[2].x) / 3.0f, (v[0].y + v[1].y + v[2].y) / 3.0f);
        }
        // Order by cost; equal costs keep the order of the vertices.
        float c[3] = { calc5ThFitError(v[0]), calc5ThFitError(v[1]), calc5ThFitError(v[2]) };
        int idx[3] = { 0, 1, 2 };
        std::stable_sort(idx, idx + 3, [&](int a, int b) { return c[a] < c[b]; });
        cv::Point2f B = v[idx[0]], G = v[idx[1]], W = v[idx[2]];
        cv::Point2f M((B.x + G.x) * 0.5f, (B.y + G.y) * 0.5f);
        // R mirrors W through M: with B = (0, 0.1), G = (0.1, 0) and W = (0.1, 0.1), M is (0.05,
        // 0.05) and R is (0, 0).
        cv::Point2f R(2.0f * M.x - W.x, 2.0f * M.y - W.y);
        if (calc5ThFitError(R) < calc5ThFitError(G))
            simplexExpand(B, G, W, R, M);
        else
            simplexContract(B, G, W, R, M);
        v[0] = B;
        v[1] = G;
        v[2] = W;
    }
    // At the limit the returned vertex is the best one of the last ordering, not the triangle's
    // mean.
    if (converged)
        *converged = false;
    return v[0];
}

// The three starting vertices do not lie on one line; from a flat triangle the search could never
// leave that line. k1 and k2 are written only after the search has settled.
TARVORETURN SFRplusDistortion::fit5ThDisCoef()
{
    bool converged = false;
    const cv::Point2f k = simplexSearch(cv::Point2f(0.0f, 0.1f), cv::Point2f(0.1f, 0.0f), cv::Point2f(0.1f, 0.1f),
                                        &converged);
    if (!converged) {
        logBoth(LOG_ERROR, QString::asprintf("sfrplus: the k1/k2 search did not settle within %d steps",
                                              kMaxSimplexSteps));
        return TARVO_ERROR_FAILED;
    }
    logBoth(LOG_DEBUG, QString::asprintf("k1:%.2f,k2:%.2f", k.x, k.y));
    m_pOut->k1 = k.x;
    m_pOut->k2 = k.y;
    return TARVO_OK;
}

// Reads each bar at its first, middle and last index, so the points must be ordered along the bar.
// Gaps of 98, 100 and 98 give (98 - 100) * 100 / 100 = -2 percent; a positive value means the ends
// are further apart than the middle. Swapping the bars flips the sign of all three gaps and leaves
// the result unchanged.
TARVORETURN SFRplusDistortion::calcSMIADistortion()
{
    FUNCTION_TRACE;
    const std::vector<std::vector<cv::Point>>& lines = m_pInput->lines;
    if (lines.size() != 2) {
        logBoth(LOG_ERROR, QStringLiteral("lines number wrong"));
        return TARVO_ERROR_FAILED;
    }
    const std::vector<cv::Point>& P = lines[0];
    const std::vector<cv::Point>& Q = lines[1];
    if (P.empty() || Q.empty()) {
        logBoth(LOG_ERROR, QStringLiteral("sfrplus: a bar without points"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const size_t n0 = P.size();
    const size_t n1 = Q.size();
    const long double A1 = static_cast<long double>(P[0].y) - Q[0].y;
    const long double B = static_cast<long double>(P[n0 / 2].y) - Q[n1 / 2].y;
    const long double A2 = static_cast<long double>(P[n0 - 1].y) - Q[n1 - 1].y;
    // The coordinates are whole pixels, so the exact comparison with zero is reliable.
    if (B == 0.0L) {
        logBoth(LOG_ERROR, QStringLiteral("sfrplus: the bars meet in the middle; no TV distortion"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const long double D = ((A1 + A2) * 0.5L - B) * 100.0L / B;
    m_pOut->smiaTvDistortion = static_cast<float>(D);
    logBoth(LOG_DEBUG, QString::asprintf("SMIA TV distortion:%f", static_cast<double>(D)));
    return TARVO_OK;
}
