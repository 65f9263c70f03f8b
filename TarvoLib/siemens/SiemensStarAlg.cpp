/*
 * Measures how strongly a Siemens star still alternates at several radii and in several
 * directions. The steps must run in the order doExcute lists: checkCycle counts the star's periods
 * on one ring and rejects other patterns, calcFreq turns that count into radii and frequencies,
 * and calcMtf fits a wave of that count to each arc at those radii. The cycle count travels
 * through the output record, the radii through m_radius. Both ring measurements read their pixels
 * with segmentSignals, which walks the circle pixel by pixel. linearDeal stands apart and derives
 * a gamma from the grey patches.
 */
#include "SiemensStarAlg.h"

#include "AlgSteps.h"
#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"

#include <QDebug>
#include <QString>

#include <opencv2/imgproc.hpp>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

const double kTwoPi = 6.283185307179586;
// Larger of a matrix's two dimensions.
#define MAX_MAT_DIM(m) std::max((m).rows, (m).cols)

// The margin lets 2 pi pass as a float, which rounds to slightly more than the double value.
const double kMaxAngle = 6.284185307227084;  // 2 pi + 0.001

// A star shows at least this many dark/bright periods around its centre.
const int kMinStarCycles = 4;
// Largest spread (standard deviation over mean) of a star's periods round
// the counting circle.
const double kMaxPeriodSpread = 0.18;

// Clockwise angle travelled from direction a to direction b, in (-pi, pi].
double clockwiseDelta(double a, double b)
{
    // Angles grow counterclockwise, so a clockwise move lowers them and a - b is positive.
    // Crossing the zero direction is unwrapped: from 0.1 to 6.2 the difference is -6.1, which
    // becomes about 0.18.
    double d = a - b;
    while (d > kTwoPi / 2.0)
        d -= kTwoPi;
    while (d <= -kTwoPi / 2.0)
        d += kTwoPi;
    return d;
}

} // namespace

SiemensStarAlg::SiemensStarAlg(ObjectBase* in)
{
    m_pInput = in;
    SiemensStarOutput* out = new SiemensStarOutput(nullptr);
    out->m_image = in->m_image;  // shares the pixel buffer
    m_pOut = out;
}

SiemensStarAlg::~SiemensStarAlg() = default;

// The cast is unchecked, so the object given to the constructor must be a SiemensStarInput.
SiemensStarInput* SiemensStarAlg::input() const
{
    return static_cast<SiemensStarInput*>(m_pInput);
}

SiemensStarOutput* SiemensStarAlg::output() const
{
    return static_cast<SiemensStarOutput*>(m_pOut);
}

// Negative codes count as failure. The result is written to the output record as well as returned,
// so both tell the same outcome.
TARVORETURN SiemensStarAlg::doExcute()
{
    TARVORETURN (SiemensStarAlg::*steps[])() = { &SiemensStarAlg::checkCycle, &SiemensStarAlg::linearDeal,
                                                 &SiemensStarAlg::calcFreq, &SiemensStarAlg::calcMtf };
    const TARVORETURN hr = runAlgSteps(this, steps);
    if (hr < 0) {
        // The record handed out carries the failure, never a success.
        output()->m_nResult = hr;
        return hr;
    }
    output()->m_nResult = TARVO_OK;
    return TARVO_OK;
}

// Gives the caller pixels of its own: a single-channel source is cloned, because a cropped view
// would still share its pixels with the input image. Colour is taken in BGR order, and other
// channel counts return false.
bool SiemensStarAlg::toGrey(const cv::Mat& src, cv::Mat& grey)
{
    switch (src.channels()) {
    case 1:
        grey = src.clone();
        return true;
    case 3:
        cv::cvtColor(src, grey, cv::COLOR_BGR2GRAY);
        return true;
    case 4:
        cv::cvtColor(src, grey, cv::COLOR_BGRA2GRAY);
        return true;
    default:
        return false;
    }
}

// Takes the floored position and its neighbours one pixel to the right and below, and keeps the
// one whose distance from the centre is closest to the radius. For centre (100, 100), radius 10
// and angle pi/4 the start is (107, 93), but (108, 94) wins because its distance is exactly 10.
// The sine is subtracted since image rows grow downwards.
cv::Point SiemensStarAlg::pointAtAngle(const cv::Point& center, float radius, float angle)
{
    const float fx = std::floor(std::cos(angle) * radius);
    const float fy = std::floor(std::sin(angle) * radius);
    const int x0 = center.x + static_cast<int>(fx);
    const int y0 = center.y - static_cast<int>(fy);
    cv::Point best(x0, y0);
    float bestDiff = std::numeric_limits<float>::max();
    for (int dx = 0; dx <= 1; ++dx) {
        for (int dy = 0; dy <= 1; ++dy) {
            const cv::Point c(x0 + dx, y0 + dy);
            const float diff = std::fabs(pointDistance(center.x, center.y, c.x, c.y) - radius);
            if (diff < bestDiff) {
                bestDiff = diff;
                best = c;
            }
        }
    }
    return best;
}

// Tells whether going from p to q runs against the wanted direction. A step of one pixel cannot
// jump over the centre's row, so the seam between 2 pi and 0 is crossed through a pixel of angle
// exactly 0. That is why only the two zero cases need quadrant tests; elsewhere a plain comparison
// is enough.
bool SiemensStarAlg::isBackward(const cv::Point& center, const cv::Point& p, const cv::Point& q, bool clockwise)
{
    const float a1 = lineAngle(center, p);
    const float a2 = lineAngle(center, q);
    const float pi2 = static_cast<float>(kTwoPi);
    const float halfPi = static_cast<float>(kTwoPi / 4.0);
    const float threeHalfPi = static_cast<float>(kTwoPi * 0.75);
    // A purely radial step changes no angle and is allowed.
    if (a1 == a2)
        return false;
    if (a1 == 0.0f)
        return clockwise ? !(a2 > threeHalfPi && a2 < pi2) : !(a2 < halfPi);
    if (a2 == 0.0f)
        return clockwise ? !(a1 < halfPi) : !(a1 > threeHalfPi && a1 < pi2);
    return clockwise ? (a2 > a1) : (a2 < a1);
}

// Chooses, among the eight neighbours that do not run backward, the one closest to the radius; on
// a tie the first one scanned stays. (0, 0) comes back when no neighbour qualifies, and
// segmentSignals ends its trace on that value.
cv::Point SiemensStarAlg::nextPoint(const cv::Point& center, float radius, const cv::Point& current, bool clockwise)
{
    cv::Point best(0, 0);
    float bestDiff = std::numeric_limits<float>::max();
    for (int x = current.x - 1; x <= current.x + 1; ++x) {
        for (int y = current.y - 1; y <= current.y + 1; ++y) {
            const cv::Point q(x, y);
            if (q == current || isBackward(center, current, q, clockwise))
                continue;
            const float diff = std::fabs(pointDistance(center.x, center.y, x, y) - radius);
            if (diff < bestDiff) {
                bestDiff = diff;
                best = q;
            }
        }
    }
    return best;
}

// Walks clockwise from startAngle to endAngle and reads the grey value under each pixel of the
// path. Row i of signal belongs to samplePts[i]; calcMtf relies on this pairing to give each value
// its angle. The centre is in img's own coordinates.
TARVORETURN SiemensStarAlg::segmentSignals(cv::Mat& img, const cv::Point& center, float radius, float startAngle,
                                           float endAngle, cv::Mat& signal,
                                           TarvoVec<cv::Point_<int> >::dim1& samplePts)
{
    // Written as negated range tests so that a NaN angle is refused too; the radius test below
    // works the same way.
    if (!(startAngle >= 0.0f && startAngle <= kMaxAngle) || !(endAngle >= 0.0f && endAngle <= kMaxAngle)) {
        logBoth(LOG_ERROR, QStringLiteral("angle set not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (center.x < 0 || center.y < 0 || center.x > img.cols || center.y > img.rows)
        return TARVO_ERROR_INVALID_PARAM;
    // Distance from the centre to the nearest side, the largest radius whose circle still fits: 50
    // for a centre of (50, 50) in a 100 x 100 image.
    const int limit = std::min(std::min(center.x, center.y), std::min(img.cols - center.x, img.rows - center.y));
    if (!(radius >= 0.0f && radius <= static_cast<float>(limit))) {
        logBoth(LOG_ERROR, QStringLiteral("radius not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (img.channels() != 1)
        return TARVO_ERROR_INVALID_PARAM;
    // The samples are read as uchar below. img is a reference, so the caller's matrix becomes the
    // 8-bit one and later calls with it skip the conversion.
    if (img.depth() != CV_8U) {
        cv::Mat converted;
        img.convertTo(converted, CV_8U, 1.0, 0.0);
        img = converted;
    }

    // Clockwise extent of the arc; equal angles (or 2 pi and 0) make a full circle.
    double extent = static_cast<double>(startAngle) - static_cast<double>(endAngle);
    // An arc across the zero direction starts at the smaller angle: 0.2 to 6.1 gives -5.9, which
    // becomes about 0.38.
    while (extent <= 1e-9)
        extent += kTwoPi;
    // The trace stops next to the end pixel once it has covered the arc up to
    // about one pixel, or once it has run more than two pixels past the end.
    const double tolerance = 1.5 / std::max(1.0f, radius);
    // Upper bound that ends the loop whatever happens. Radius 35 allows 296 steps, while its
    // circumference is about 220 pixels.
    const int maxSteps = 8 * (static_cast<int>(std::ceil(radius)) + 2);

    const cv::Point p0 = pointAtAngle(center, radius, startAngle);
    const cv::Point p1 = nextPoint(center, radius, p0, true);
    const cv::Point pEnd = pointAtAngle(center, radius, endAngle);
    std::vector<cv::Point> trace{ p0, p1 };
    double travelled = clockwiseDelta(lineAngle(center, p0), lineAngle(center, p1));
    cv::Point p = p1;
    for (int step = 0; step < maxSteps; ++step) {
        // Being near the end pixel is not enough to stop, because a full circle begins right
        // beside its end; the travelled angle tells the two apart.
        const bool nearEnd = std::abs(p.x - pEnd.x) <= 1 && std::abs(p.y - pEnd.y) <= 1;
        if ((nearEnd && travelled >= extent - tolerance) || travelled > extent + 2.0 * tolerance)
            break;
        const cv::Point pn = nextPoint(center, radius, p, true);
        // Back at the first pixel the circle is closed, and that pixel is not stored twice.
        if (pn == p0 || pn == cv::Point(0, 0))
            break;
        travelled += clockwiseDelta(lineAngle(center, p), lineAngle(center, pn));
        trace.push_back(pn);
        p = pn;
    }

    // A pixel can fall one column or row past the image only when the radius
    // equals the distance to a side: such pixels are not sampled.
    samplePts.clear();
    samplePts.reserve(trace.size());
    for (const cv::Point& q : trace) {
        if (q.x >= 0 && q.y >= 0 && q.x < img.cols && q.y < img.rows)
            samplePts.push_back(q);
        else
            ASSERT(q.x >= 0 && q.y >= 0 && q.x < img.cols && q.y < img.rows);
    }
    const int n = static_cast<int>(samplePts.size());
    if (signal.rows != n || signal.cols != 1 || signal.type() != CV_8UC1)
        signal.create(n, 1, CV_8UC1);
    for (int i = 0; i < n; ++i)
        signal.at<uchar>(i) = img.at<uchar>(samplePts[i].y, samplePts[i].x);
    return TARVO_OK;
}

int SiemensStarAlg::countSignChanges(const std::vector<int>& signs)
{
    return static_cast<int>(signChanges(signs).size());
}

// Returns the indices at which the circle switches level, in circular order. For 1 1 1 1 -1 -1 -1
// -1 these are 4 and 0, one period. The level flips with each entry and the last step brings it
// back to the starting level, so the number of entries is always even and halving it gives whole
// periods.
std::vector<int> SiemensStarAlg::signChanges(const std::vector<int>& signs)
{
    std::vector<int> changes;
    const int n = static_cast<int>(signs.size());
    if (n < 2)
        return changes;
    // Start right after a change, so that the circle is read from the start
    // of a run and the change across the trace's ends is counted as well.
    int first = -1;
    for (int i = 0; i < n; ++i) {
        // Index 0 is compared with the last sample, since the signal is read as a ring.
        if (signs[i] != signs[(i + n - 1) % n]) {
            first = i;
            break;
        }
    }
    // One level all round: there is nothing to count.
    if (first < 0)
        return changes;
    int level = signs[first];
    int run = 0;
    for (int k = 1; k < n; ++k) {
        const int s = signs[(first + k) % n];
        // A switch counts only once two samples have passed since the last one, so flicker right
        // after an edge is ignored: in 1 1 1 -1 1 -1 -1 only the first -1 is recorded.
        if (s != level && run >= 2) {
            changes.push_back((first + k) % n);
            level = s;
            run = 0;
        } else {
            ++run;
        }
    }
    // Closing the circle: back at the first sample, whose level is known.
    if (level != signs[first])
        changes.push_back(first);
    return changes;
}

// Samples one full ring at 0.7 of half the roi's shorter side, splits it into dark and bright at
// its mean, and counts the periods. The count is stored before the pattern is judged, so a
// rejected image still carries it in the output.
TARVORETURN SiemensStarAlg::checkCycle()
{
    FUNCTION_TRACE;
    logDebug(QStringLiteral("check cycle  level...."));
    const cv::Mat& image = input()->m_image;
    const cv::Rect roi = input()->roi();
    // The roi must keep at least one pixel of distance from every side of the image. calcMtf crops
    // the same roi without testing it again and depends on this check.
    if (image.empty() || roi.width <= 0 || roi.height <= 0 || roi.x < 1 || roi.y < 1
        || roi.x + roi.width >= image.cols || roi.y + roi.height >= image.rows) {
        logBoth(LOG_DEBUG, QStringLiteral("roi not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    cv::Mat grey;
    if (!toGrey(image(roi), grey)) {
        logBoth(LOG_ERROR, QString::asprintf("siemens star: images with %d channels are not measured", image.channels()));
        return TARVO_ERROR_INVALID_PARAM;
    }
    // The centre is relative to the roi, because the ring is traced in the cropped image.
    const cv::Point c(static_cast<int>(std::floor(roi.width * 0.5)), static_cast<int>(std::floor(roi.height * 0.5)));
    // 0.7 in single precision, the product in double: a product that is whole
    // in exact arithmetic comes out just below it (a side of 100 gives 34).
    const int r = static_cast<int>(std::floor(std::min(roi.width, roi.height) * 0.5 * static_cast<double>(0.7f)));

    cv::Mat signal;
    TarvoVec<cv::Point_<int> >::dim1 pts;
    const TARVORETURN hr = segmentSignals(grey, c, static_cast<float>(r), static_cast<float>(kTwoPi), 0.0f, signal, pts);
    if (hr < 0) {
        qDebug() << "hr = " << hr;
        ASSERT(0);
        return hr;
    }
    // Using the ring's own mean makes the split follow the exposure. A perfectly even ring has no
    // sample below its mean and therefore counts zero cycles.
    const float threshold = static_cast<float>(cv::mean(signal)[0]);
    std::vector<int> signs(signal.total());
    for (size_t i = 0; i < signs.size(); ++i)
        signs[i] = static_cast<float>(signal.at<uchar>(static_cast<int>(i))) < threshold ? 1 : -1;
    const std::vector<int> changes = signChanges(signs);
    const int cycle = static_cast<int>(changes.size()) / 2;
    output()->setCycle(cycle);
    if (!starAlternates(changes, static_cast<int>(signs.size()))) {
        logBoth(LOG_ERROR, QString::asprintf("siemens star: no star pattern around the centre (%d cycles counted)", cycle));
        return TARVO_ERROR_NO_STAR;
    }
    return TARVO_OK;
}

// Takes the switch positions of signChanges and the ring's sample count n, and accepts the pattern
// only if there are enough periods of similar length.
bool SiemensStarAlg::starAlternates(const std::vector<int>& changes, int n)
{
    const int m = static_cast<int>(changes.size());
    // Fewer periods than this make no star: the arcs of the segments would
    // not see the pattern alternate.
    if (m / 2 < kMinStarCycles || n < 1)
        return false;
    // A star's periods follow each other evenly round the circle (a centre
    // a little off the star's stretches them slowly on one side and
    // shortens them on the other); the changes that noise or stray shapes
    // make come at random spacings. A period is the span of two runs, taken
    // from every change to the next change but one.
    std::vector<double> periods(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) {
        // The span is taken modulo n, so a period across the ring's ends comes out right: from 190
        // to 10 with n = 200 it is 20. Each sample is covered by two periods, so the mean is 2n /
        // m; 16 changes on 200 samples give 25, and the spread may then reach 4.5 samples.
        const int from = changes[static_cast<size_t>(k)];
        const int to = changes[static_cast<size_t>((k + 2) % m)];
        periods[static_cast<size_t>(k)] = static_cast<double>(((to - from) % n + n) % n);
    }
    cv::Scalar mean, dev;
    cv::meanStdDev(periods, mean, dev);
    const double spread = mean[0] > 0.0 ? dev[0] / mean[0] : 1.0;
    qDebug() << "star pattern:" << m / 2 << "cycles, periods spread" << spread;
    return spread <= kMaxPeriodSpread;
}

// Plots log10(level / 255) against negative density and takes the slope as gamma. A density of 1
// stands for a tenth of the light, so levels 255 at density 0 and 25.5 at density 1 give the
// points (0, 0) and (-1, -1) and a gamma of 1. With two patches or fewer nothing is measured and
// the step still succeeds.
TARVORETURN SiemensStarAlg::linearDeal()
{
    FUNCTION_TRACE;
    const std::vector<cv::Rect> patches = input()->patches();
    const std::vector<float> density = input()->density();
    const int count = static_cast<int>(patches.size());
    // Unequal lists are only logged. What decides is whether each measured patch has a density: 12
    // patches need at least 11 values.
    if (patches.size() != density.size())
        logBoth(LOG_ERROR, QStringLiteral("patch number not match the density number"));
    // The patches from the second to the second-to-last are measured, each
    // with the density of its own index.
    if (count > 2 && static_cast<int>(density.size()) < count - 1) {
        logBoth(LOG_ERROR, QString::asprintf("siemens star: %d densities for %d patches", static_cast<int>(density.size()), count));
        return TARVO_ERROR_INVALID_PARAM;
    }

    SGrayStepResult res;
    if (count > 2) {
        const cv::Mat& image = input()->m_image;
        std::vector<cv::Point2f> points;
        for (int i = 1; i <= count - 2; ++i) {
            // Only the patch itself is turned grey.
            const cv::Rect& r = patches[i];
            cv::Mat grey;
            // toGrey comes last in the condition so that the crop is made only from a rectangle
            // already known to lie inside the image.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width >= image.cols
                || r.y + r.height >= image.rows || !toGrey(image(r), grey)) {
                logBoth(LOG_ERROR, QStringLiteral("patch rect not right"));
                return TARVO_ERROR_INVALID_PARAM;
            }
            const float level = static_cast<float>(cv::mean(grey)[0]);
            res.pixelLevel.push_back(level);
            res.density.push_back(density[i]);
            Logger::instance()->logToConsole(LOG_DEBUG, "pixel leve of patches:%.2f;  density: %.2f", level, density[i]);
            // A black patch has no logarithm and stays out of the fit.
            if (level > 0.0f)
                points.emplace_back(-density[i], static_cast<float>(std::log10(level / 255.0f)));
        }
        if (points.size() >= 2) {
            cv::Vec4f line;
            cv::fitLine(points, line, cv::DIST_L2, 0, 0.01, 0.01);
            // fitLine returns a direction (line[0], line[1]) followed by a point on the line, so
            // the slope is their quotient. A vertical line has none and yields 0.
            res.gamma = line[0] != 0.0f ? line[1] / line[0] : 0.0f;
        } else {
            logBoth(LOG_DEBUG, QStringLiteral("siemens star: too few grey patches for a gamma fit"));
        }
    }
    output()->setGrayStepRes(res);
    qDebug() << "FileName: " << __FILE__ << "Function: " << __FUNCTION__ << "Line: " << __LINE__;
    return TARVO_OK;
}

// Chooses the radii for calcMtf and gives each its frequency. Needs the cycle count that
// checkCycle stored.
TARVORETURN SiemensStarAlg::calcFreq()
{
    FUNCTION_TRACE;
    const int H = input()->m_image.rows;
    const cv::Rect roi = input()->roi();
    const int R = std::min(roi.width / 2, roi.height / 2);
    m_radius.clear();

    // Lower bound of the radii: R = 250 gives 25 for type 0 and 12 for type 1. For other types it
    // stays 0 and no maximum frequency is set, as the division would be by zero.
    int inner = 0;
    const int type = static_cast<int>(input()->siemensType());
    if (type == 0)
        inner = static_cast<int>(std::floor(static_cast<float>(R) * 0.1f));
    else if (type == 1)
        inner = static_cast<int>(std::floor(static_cast<float>(R) * 0.05f));

    const int cycle = output()->cycle();
    // This value is in cycles per pixel, while the frequencies below are scaled by the image
    // height.
    if (inner > 0)
        output()->setMaxFreq(static_cast<float>(cycle / (inner * kTwoPi)));

    const int n = input()->nRadiusSample();
    if (n < 0) {
        logBoth(LOG_ERROR, QStringLiteral("radius not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const float s = 1.0f / static_cast<float>(n + 1);
    // A tiny positive start keeps the division by U defined. The first u is the largest, so U is
    // fixed in the first round and u / U falls from 1 towards 0.
    float U = FLT_MIN;
    std::vector<float> freq;
    for (int i = 1; i <= n; ++i) {
        // Spaces the radii logarithmically, from the largest to the smallest. With n = 9, R = 100
        // and inner = 10, i = 1 gives 95.5 and radius 95, i = 5 gives 35, and i = 9 gives 13.
        const float u = static_cast<float>(-std::log10(static_cast<float>(i) * s));
        U = std::max(U, u);
        // The product is taken in double: 0.95f * 100 stays just below 95.
        const double r = static_cast<double>(u / U) * static_cast<double>(0.95f) * (R - inner) + inner;
        const int radius = static_cast<int>(std::floor(r));
        logBoth(LOG_DEBUG, QString::asprintf("radius:%.2f", r));
        // A radius of 0 would have no circumference to divide by.
        if (radius < 1) {
            logBoth(LOG_ERROR, QStringLiteral("radius not right"));
            return TARVO_ERROR_INVALID_PARAM;
        }
        m_radius.push_back(radius);
        // One cycle covers 2 pi r / cycle pixels, so this is cycles per image height: H = 1000, 72
        // cycles and radius 100 give about 114.6.
        freq.push_back(static_cast<float>(H / ((radius * kTwoPi) / cycle)));
    }
    output()->setFreq(freq);
    output()->setRadius(m_radius);
    return TARVO_OK;
}

// For each segment and radius, fits mean + a sin(omega theta) + b cos(omega theta) to the arc's
// grey values by least squares and takes amplitude over mean as the modulation. Each segment's row
// is then divided by its first entry. Needs the cycle count from checkCycle and m_radius from
// calcFreq.
TARVORETURN SiemensStarAlg::calcMtf()
{
    FUNCTION_TRACE;
    const cv::Rect roi = input()->roi();
    cv::Mat grey;
    if (!toGrey(input()->m_image(roi), grey))
        return TARVO_ERROR_INVALID_PARAM;
    const cv::Point c(static_cast<int>(std::floor(roi.width * 0.5)), static_cast<int>(std::floor(roi.height * 0.5)));

    const int N = input()->nSegment();
    if (N < 0) {
        logBoth(LOG_ERROR, QStringLiteral("angle set not right"));
        return TARVO_ERROR_INVALID_PARAM;
    }
    const double step = N > 0 ? kTwoPi / N : 0.0;
    std::vector<float> angles(N);
    for (int k = 0; k < N; ++k)
        angles[k] = static_cast<float>(k * step);
    output()->setAngle(angles);

    const int cycle = output()->cycle();
    // With zero cycles the sine column would be all zeros and the cosine column equal to the
    // constant one, leaving the fit without a unique solution.
    if (N > 0 && !m_radius.empty() && cycle < 1) {
        logBoth(LOG_ERROR, QStringLiteral("siemens star: no star pattern found around the centre"));
        return TARVO_ERROR_NO_STAR;
    }
    const double omega = static_cast<double>(cycle);

    std::vector<std::vector<float>> table;
    for (int k = 0; k < N; ++k) {
        logBoth(LOG_DEBUG, QString::asprintf("segment %d processing....", k));
        // Each arc is centred on its angle. Arcs run clockwise, so the start is the larger angle.
        // With 8 segments the first runs from 0.393 to -0.393, and the end is wrapped to 5.890
        // because segmentSignals refuses negative angles.
        float start = static_cast<float>(angles[k] + step * 0.5);
        float end = static_cast<float>(angles[k] - step * 0.5);
        if (start > kTwoPi)
            start = static_cast<float>(start - kTwoPi);
        if (end < 0.0f)
            end = static_cast<float>(end + kTwoPi);

        std::vector<float> list;
        for (int radius : m_radius) {
            cv::Mat signal;
            TarvoVec<cv::Point_<int> >::dim1 samplePts;
            const TARVORETURN hr = segmentSignals(grey, c, static_cast<float>(radius), start, end, signal, samplePts);
            if (hr < 0) {
                qDebug() << "hr = " << hr;
                ASSERT(0);
                return hr;
            }
            int n = MAX_MAT_DIM(signal);
            if (n != static_cast<int>(samplePts.size())) {
                ASSERT((uint)MAX_MAT_DIM(signal) == samplePts.size());
                n = static_cast<int>(samplePts.size());
            }
            if (n < 4) {
                // Three unknowns need more samples than an arc this short has.
                logBoth(LOG_DEBUG, QString::asprintf("segment %d radius %d: arc of %d pixels is too short", k, radius, n));
                // The zero keeps the row aligned with the list of radii.
                list.push_back(0.0f);
                continue;
            }
            cv::Mat A(n, 3, CV_64F);
            cv::Mat b(n, 1, CV_64F);
            for (int i = 0; i < n; ++i) {
                // The pixel's polar angle is continuous along every arc, so the
                // pattern's phase has no jump for odd or even cycle counts.
                const double theta = std::atan2(static_cast<double>(samplePts[i].y - c.y), static_cast<double>(samplePts[i].x - c.x));
                // Sine and cosine together leave the pattern's phase free, so the star may be
                // turned in any way. omega is a whole number, so a jump of 2 pi in the angle
                // changes neither column.
                A.at<double>(i, 0) = 1.0;
                A.at<double>(i, 1) = std::sin(omega * theta);
                A.at<double>(i, 2) = std::cos(omega * theta);
                b.at<double>(i) = signal.at<uchar>(i);
            }
            cv::Mat p;
            if (!cv::solve(A, b, p, cv::DECOMP_QR))
                return TARVO_ERROR_FAILED;
            const double mean = p.at<double>(0);
            // The amplitude of a sin + b cos is sqrt(a^2 + b^2), whatever the phase: coefficients
            // 30 and 40 on a mean of 120 give 50 and a modulation of about 0.42.
            const double amp = std::sqrt(p.at<double>(1) * p.at<double>(1) + p.at<double>(2) * p.at<double>(2));
            const double modulation = mean > 0.0 ? amp / mean : 0.0;
            qDebug() << mean << amp << modulation;
            list.push_back(static_cast<float>(modulation));
        }
        table.push_back(list);
    }

    for (std::vector<float>& list : table) {
        if (list.empty())
            continue;
        // The first radius is the largest and so has the lowest frequency; it serves as the
        // reference. {0.8, 0.6, 0.4} becomes {1, 0.75, 0.5}. The value is copied because the loop
        // overwrites the first entry. If the reference is zero, the whole row becomes zero.
        const float first = list.front();
        for (float& v : list)
            v = (first > 0.0f && std::isfinite(first)) ? v / first : 0.0f;
    }
    output()->setMtf(table);
    return TARVO_OK;
}
