#include "color/QSekaLib.h"
#include "color/ColorChartLattice.h"
#include "color/ColorDifference.h"
#include "color/ManualSekaAlgLib.h"
#include "ColorChartState.h"
#include "Logger.h"
#include "ReadImg.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <opencv2/core/core_c.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The operator's text of a reason (translated in the context "QSekaLib").
QString reasonText(const char* source)
{
    return QCoreApplication::translate("QSekaLib", source);
}

const int kBgr = 1;

void releaseChecker(SColorChecker& c)
{
    if (c.values)
        cvReleaseMat(&c.values);
    if (c.points)
        cvReleaseMat(&c.points);
}

// The four quarters of a sampling square agree: no glare spot, shadow edge
// or object on the patch. Noise, compression and the light falling off
// over a patch stay far below the allowance.
bool evenPatch(const cv::Rect& square, const cv::Mat& image)
{
    if (square.width < 4 || square.height < 4)
        return true;
    const int hw = square.width / 2, hh = square.height / 2;
    const cv::Scalar q[4] = {
        cv::mean(image(cv::Rect(square.x, square.y, hw, hh))),
        cv::mean(image(cv::Rect(square.x + hw, square.y, square.width - hw, hh))),
        cv::mean(image(cv::Rect(square.x, square.y + hh, hw, square.height - hh))),
        cv::mean(image(cv::Rect(square.x + hw, square.y + hh, square.width - hw, square.height - hh))),
    };
    for (int k = 0; k < 3; ++k) {
        const double lo = std::min({q[0][k], q[1][k], q[2][k], q[3][k]});
        const double hi = std::max({q[0][k], q[1][k], q[2][k], q[3][k]});
        const double level = (q[0][k] + q[1][k] + q[2][k] + q[3][k]) / 4;
        if (hi - lo > std::max(10.0, 0.06 * level))
            return false;
    }
    return true;
}

// Pearson correlation of the Rec. 709 luminances of A and B (B, G, R).
double luminanceCorrelation(const std::vector<cv::Vec3d>& a, const std::vector<cv::Vec3d>& b)
{
    const size_t n = a.size();
    if (n < 2)
        return 0;
    auto luma = [](const cv::Vec3d& v) { return 0.2126 * v[2] + 0.7152 * v[1] + 0.0722 * v[0]; };
    double sa = 0, sb = 0;
    for (size_t i = 0; i < n; ++i) {
        sa += luma(a[i]);
        sb += luma(b[i]);
    }
    const double ma = sa / n, mb = sb / n;
    double cab = 0, caa = 0, cbb = 0;
    for (size_t i = 0; i < n; ++i) {
        const double da = luma(a[i]) - ma, db = luma(b[i]) - mb;
        cab += da * db;
        caa += da * da;
        cbb += db * db;
    }
    return caa > 0 && cbb > 0 ? cab / std::sqrt(caa * cbb) : 0;
}

// The measured patches of a chart follow its reference in brightness at
// least this closely, whatever the exposure, white balance and tone curve;
// a grid of tiles, keys or labels does not.
const double kMinLuminanceCorrelation = 0.7;
// The patches of a chart, found by one threshold, agree in size to within
// a tenth; a card over a patch is found a quarter larger or more.
const double kMaxPatchSizeError = 0.18;
// Accuracy of a large patch outline's four-vertex approximation, as a
// fraction of its side (half its bounding box's perimeter).
const double kQuadAccuracy = 0.08;

} // namespace

QSekaLib::QSekaLib(ObjectBase* in)
    : ObjectBase(nullptr)
{
    m_method = METHOD_COLOR24;
    Color24Input* input = static_cast<Color24Input*>(in);
    // The chart, its grids and the accumulators come from this input alone.
    m_rows = input->rows;
    m_cols = input->cols;
    m_patches = input->sourcesize;
    MACBETH_PATCHES = input->sourcesize;
    MACBETH_HEIGHT = std::max(input->rows, 0);
    MACBETH_WIDTH = std::max(input->cols, 0);
    g_vClrDifSummary.clear();
    g_vPatchClrDif.clear();
    // The automatic run measures no saturation: its corrected differences
    // are the uncorrected ones.
    g_fSaturation = 100.0f;
    qDebug() << "here1" << input->rows << input->cols << "QSekaLib";
    m_pOut = new Color24Output(nullptr);
    m_imgPath = input->imgPath;
    colorchecker_sbgr = input->srgb;
    colorchecker_dbgr = input->drgb;
    colorchecker_difbgr = input->difrgb;
    colorchecker_dlab = input->dlab;
    colorchecker_diflab = input->diflab;
    CvScalar** sbgr = nullptr;
    int r = 0, c = 0;
    m_pOut->createSbgr(sbgr, r, c);
    qDebug() << MACBETH_HEIGHT << "  " << MACBETH_WIDTH;
    qDebug() << r << "  " << c;
    if (colorchecker_sbgr) {
        for (int y = 0; y < MACBETH_HEIGHT; ++y)
            for (int x = 0; x < MACBETH_WIDTH; ++x) {
                sbgr[y][x] = colorchecker_sbgr[y][x];
                qDebug() << sbgr[y][x].val[2];
            }
    }
}

QSekaLib::~QSekaLib() = default;

double QSekaLib::pointDistance(int x1, int y1, int x2, int y2)
{
    const double dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

cv::Scalar QSekaLib::rectAverage(const cv::Rect& rect, const cv::Mat& image)
{
    const cv::Rect r = rect & cv::Rect(0, 0, image.cols, image.rows);
    if (r.area() <= 0)
        return cv::Scalar(NAN, NAN, NAN, 0);
    cv::Scalar m = cv::mean(image(r));
    m[3] = 0;
    return m;
}

std::vector<cv::Point> QSekaLib::findQuad(const std::vector<cv::Point>& contour, int minSize, int maxAccuracy)
{
    std::vector<cv::Point> quad;
    for (int e = 2; e <= std::max(7, maxAccuracy); ++e) {
        std::vector<cv::Point> a1, a2;
        cv::approxPolyDP(contour, a1, e, true);
        cv::approxPolyDP(a1, a2, e, true);
        if (a2.size() == 4) {
            quad = a2;
            break;
        }
    }
    if (quad.size() != 4 || !cv::isContourConvex(quad))
        return std::vector<cv::Point>();
    auto dist = [](const cv::Point& a, const cv::Point& b) { return pointDistance(a.x, a.y, b.x, b.y); };
    const double P = cv::arcLength(quad, true);
    const double A = std::fabs(cv::contourArea(quad));
    const double d02 = dist(quad[0], quad[2]), d13 = dist(quad[1], quad[3]);
    const double d01 = dist(quad[0], quad[1]), d12 = dist(quad[1], quad[2]);
    const bool ok = d12 < 1.1 * d01 && d01 < 1.1 * d12 && d01 * d12 < 1.5 * A && A > minSize
        && d13 >= 0.15 * P && d02 >= 0.15 * P;
    return ok ? quad : std::vector<cv::Point>();
}

double QSekaLib::checkColorChecker(const cv::Mat& values, const cv::Mat& use) const
{
    double error = 0;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
            if (!use.empty() && !use.at<uchar>(r, c))
                continue;
            const cv::Vec3f v = values.at<cv::Vec3f>(r, c);
            for (int k = 0; k < 3; ++k) {
                const double d = colorchecker_sbgr[r][c].val[k] - v[k];
                error += d * d;
            }
        }
    return error;
}

SColorChecker QSekaLib::findColorChecker(const std::vector<cv::RotatedRect>& boxes, const cv::Mat& clean, bool& valid)
{
    valid = false;
    m_failCode = TARVO_ERROR_CHART_NOT_FOUND;
    m_why.clear();
    m_reason.clear();
    SColorChecker result;
    const int R = m_rows, C = m_cols;
    ColorChartLattice lattice(R, C);
    if (!lattice.fit(boxes)) {
        m_why = lattice.why();
        m_reason = lattice.reason();
        std::fprintf(stderr, "%s\n", m_why.c_str());
        return result;
    }
    // Lattices of other things (a tiled wall, a keyboard) may hold as many
    // candidates as the chart: the first whose colours are the chart's is it.
    for (size_t k = 0; k < lattice.options(); ++k) {
        lattice.useOption(k);
        if (sampleChart(lattice, boxes, clean, result, valid))
            break;
    }
    return result;
}

// Samples the chart on LATTICE. False when the grid is not the chart (too
// small to sample, or colours that are not the chart's); true when RESULT
// holds the measured chart (VALID) or the chart was refused for a patch
// (m_failCode, m_why).
bool QSekaLib::sampleChart(ColorChartLattice& lattice, const std::vector<cv::RotatedRect>& boxes, const cv::Mat& clean,
                           SColorChecker& result, bool& valid)
{
    valid = false;
    m_failCode = TARVO_ERROR_CHART_NOT_FOUND;
    m_why.clear();
    m_reason.clear();
    const int R = m_rows, C = m_cols;
    const cv::Point2d o = lattice.centre(0, 0), oc = lattice.centre(0, C - 1), orow = lattice.centre(R - 1, 0);
    std::fprintf(stderr, "Lattice: first patch at %f,%f, last column at %f,%f, last row at %f,%f, %d of %d patches\n",
                 o.x, o.y, oc.x, oc.y, orow.x, orow.y, lattice.covered(), R * C);

    // One sampling square for all patches: the inner half of the chart's
    // own candidates.
    long sizeSum = 0;
    int n = 0;
    for (int i = 0; i < R * C; ++i) {
        const int b = lattice.boxAt(i / C, i % C);
        if (b < 0)
            continue;
        const cv::RotatedRect& box = boxes[static_cast<size_t>(b)];
        sizeSum += std::min(static_cast<int>(0.5 * box.size.height), static_cast<int>(0.5 * box.size.width));
        ++n;
    }
    const int size = n > 0 ? static_cast<int>(sizeSum / n) : 0;
    std::fprintf(stderr, "Average contained rect size is %d\n", size);
    if (size < 1) {
        m_why = "the chart's patches are too small to sample";
        m_reason = reasonText("The chart's patches are too small to sample.");
        return false;
    }

    // A patch's own candidate has the size of the others, relative to the
    // lattice pitch where it lies; a card or label over a patch does not.
    std::vector<double> sizeToPitch(static_cast<size_t>(R * C), 0.0);
    for (int i = 0; i < R * C; ++i) {
        const int b = lattice.boxAt(i / C, i % C);
        if (b < 0)
            continue;
        const cv::Point2d p = lattice.centre(i / C, i % C);
        const cv::Point2d du = lattice.centre(i / C, i % C + 1) - p, dv = lattice.centre(i / C + 1, i % C) - p;
        const cv::Size2f s = boxes[static_cast<size_t>(b)].size;
        sizeToPitch[static_cast<size_t>(i)] = std::sqrt(static_cast<double>(s.width) * s.height)
            / (0.5 * (std::hypot(du.x, du.y) + std::hypot(dv.x, dv.y)));
    }
    std::vector<double> ratios;
    for (double r : sizeToPitch)
        if (r > 0)
            ratios.push_back(r);
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    const double typicalSize = ratios[ratios.size() / 2];
    double worstSize = 0;
    for (double r : sizeToPitch)
        if (r > 0)
            worstSize = std::max(worstSize, std::fabs(r / typicalSize - 1));
    std::fprintf(stderr, "Patch size %.3f of the pitch, at most %.1f %% off\n", typicalSize, 100 * worstSize);

    // Every lattice position is sampled; one without a clean patch of its
    // own is marked with the reason and never passes for a measurement.
    cv::Mat values(R, C, CV_32FC3, cv::Scalar::all(0)), points(R, C, CV_32FC2, cv::Scalar::all(-1));
    cv::Mat use(R, C, CV_8U, cv::Scalar(0));
    // Each reason a patch is not measured (English, translated where shown).
    std::vector<const char*> flaw(static_cast<size_t>(R * C), nullptr);
    for (int x = 0; x < C; ++x)
        for (int y = 0; y < R; ++y) {
            const char*& why = flaw[static_cast<size_t>(y * C + x)];
            const cv::Point2d p = lattice.centre(y, x);
            // Positions are checked before they become whole pixels.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.y < 0 || p.x >= clean.cols
                || p.y >= clean.rows) {
                why = QT_TRANSLATE_NOOP("QSekaLib", "lies outside the photograph");
                continue;
            }
            const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
            points.at<cv::Vec2f>(y, x) = cv::Vec2f(static_cast<float>(px), static_cast<float>(py));
            const cv::Rect square(px - size / 2, py - size / 2, size, size);
            if (square.x < 0 || square.y < 0 || square.x + size > clean.cols || square.y + size > clean.rows) {
                why = QT_TRANSLATE_NOOP("QSekaLib", "is cut by the border of the photograph");
                continue;
            }
            const cv::Scalar m = rectAverage(square, clean);
            values.at<cv::Vec3f>(y, x) = cv::Vec3f(static_cast<float>(m[0]), static_cast<float>(m[1]),
                                                   static_cast<float>(m[2]));
            const double relSize = sizeToPitch[static_cast<size_t>(y * C + x)] / typicalSize;
            if (lattice.boxAt(y, x) < 0)
                why = QT_TRANSLATE_NOOP("QSekaLib", "shows no patch of its own (covered, cut or merged with its surroundings)");
            else if (std::fabs(relSize - 1) > kMaxPatchSizeError)
                why = QT_TRANSLATE_NOOP("QSekaLib", "does not have the size of the other patches (covered by something else)");
            else if (!evenPatch(square, clean))
                why = QT_TRANSLATE_NOOP("QSekaLib", "is uneven (glare, a shadow or something lying on it)");
            else
                use.at<uchar>(y, x) = 255;
        }

    // Orientation from the clean patches.
    const double e1 = checkColorChecker(values, use);
    cv::Mat turned, turnedUse;
    cv::flip(values, turned, -1);
    cv::flip(use, turnedUse, -1);
    const double e2 = checkColorChecker(turned, turnedUse);
    std::fprintf(stderr, "Orientation 1: %f\n", e1);
    std::fprintf(stderr, "Orientation 2: %f\n", e2);
    if (!(e1 < e2)) {
        values = turned;
        use = turnedUse;
        cv::flip(points, points, -1);
        std::reverse(flaw.begin(), flaw.end());
    }
    result.error = std::min(e1, e2);

    // A grid of other things (tiles, keys, labels) does not follow the
    // chart's brightness.
    std::vector<cv::Vec3d> measured, reference;
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x)
            if (use.at<uchar>(y, x)) {
                const cv::Vec3f v = values.at<cv::Vec3f>(y, x);
                measured.emplace_back(v[0], v[1], v[2]);
                reference.emplace_back(colorchecker_sbgr[y][x].val[0], colorchecker_sbgr[y][x].val[1],
                                       colorchecker_sbgr[y][x].val[2]);
            }
    const double corr = luminanceCorrelation(measured, reference);
    char text[160];
    if (2 * static_cast<int>(measured.size()) < R * C || !(corr >= kMinLuminanceCorrelation)) {
        std::snprintf(text, sizeof text,
                      "no colour chart: the grid found has %d clean patches whose brightness does not follow the "
                      "chart's (correlation %.2f)",
                      static_cast<int>(measured.size()), corr);
        m_why = text;
        m_reason = reasonText("No colour chart: the grid found has %1 clean patches whose brightness does not "
                              "follow the chart's (correlation %2).")
                       .arg(static_cast<int>(measured.size()))
                       .arg(corr, 0, 'f', 2);
        std::fprintf(stderr, "%s\n", m_why.c_str());
        return false;
    }
    for (int i = 0; i < R * C; ++i) {
        if (!flaw[static_cast<size_t>(i)])
            continue;
        std::snprintf(text, sizeof text, "%spatch %d (row %d, column %d) %s", m_why.empty() ? "" : "; ", i + 1,
                      i / C + 1, i % C + 1, flaw[static_cast<size_t>(i)]);
        m_why += text;
        if (!m_reason.isEmpty())
            m_reason += QStringLiteral("; ");
        m_reason += reasonText("patch %1 (row %2, column %3) %4")
                        .arg(i + 1)
                        .arg(i / C + 1)
                        .arg(i % C + 1)
                        .arg(reasonText(flaw[static_cast<size_t>(i)]));
    }
    if (!m_why.empty()) {
        m_failCode = TARVO_ERROR_CHART_PATCH;
        m_why = "the colour chart cannot be measured: " + m_why;
        m_reason = reasonText("The colour chart cannot be measured: %1").arg(m_reason);
        std::fprintf(stderr, "%s\n", m_why.c_str());
        return true;
    }
    if (!std::isfinite(result.error))
        return false;
    result.size = size;
    CvMat v1 = cvMat(values), p1 = cvMat(points);
    result.values = cvCloneMat(&v1);
    result.points = cvCloneMat(&p1);
    valid = true;
    return true;
}

void QSekaLib::clearCallerGrids()
{
    for (int r = 0; r < MACBETH_HEIGHT; ++r)
        for (int c = 0; c < MACBETH_WIDTH; ++c) {
            if (colorchecker_dbgr)
                colorchecker_dbgr[r][c] = cvScalarAll(0);
            if (colorchecker_difbgr)
                colorchecker_difbgr[r][c] = cvScalarAll(0);
        }
}

std::vector<cv::RotatedRect> QSekaLib::findCandidates(const cv::Mat& photo, int patches)
{
    const int W = photo.cols, H = photo.rows;
    // Patches are searched on a copy of about a megapixel per thousand
    // pixels of the shorter side; sampling uses the full photograph.
    const int factor = std::max(1, std::min(W, H) / 1000);
    cv::Mat work = photo;
    if (factor > 1)
        cv::resize(photo, work, cv::Size(W / factor, H / factor), 0, 0, cv::INTER_AREA);
    const double sx = static_cast<double>(W) / work.cols, sy = static_cast<double>(H) / work.rows;
    const long long minSize = static_cast<long long>(W) * H / (static_cast<long long>(std::max(patches, 1)) * 100);
    const int minWork = static_cast<int>(std::min<double>(minSize / (sx * sy), INT_MAX));

    cv::Mat blurred, grey;
    cv::GaussianBlur(work, blurred, cv::Size(5, 5), 1.5, 0);
    std::vector<cv::Mat> planes;
    cv::split(blurred, planes);
    cv::cvtColor(blurred, grey, cv::COLOR_BGR2GRAY);
    const int shorter = std::min(work.cols, work.rows);
    const int base = cvRound(shorter * 0.02) | 1;
    std::vector<cv::RotatedRect> boxes;

    // Holes of MASK that are convex quadrilaterals. A patch outlined alike
    // already (at another neighbourhood or in another mask) is not added
    // again; differing outlines of one patch are all kept, and the lattice
    // takes the one that fits it best.
    auto collect = [&](cv::Mat& mask, int element) {
        const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(element, element),
                                                         cv::Point(element / 2, element / 2));
        cv::morphologyEx(mask, mask, cv::MORPH_OPEN, kernel, cv::Point(element / 2, element / 2));
        std::vector<std::vector<cv::Point> > contours;
        std::vector<cv::Vec4i> hierarchy;
        cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
        for (size_t i = 0; i < contours.size(); ++i) {
            if (hierarchy[i][3] < 0)
                continue;  // an outer boundary, not a hole
            const cv::Rect br = cv::boundingRect(contours[i]);
            if (static_cast<long long>(br.width) * br.height < minWork)
                continue;
            // A large patch keeps small bites and bumps in its outline where
            // the neighbourhood reaches a much lighter or darker surround
            // (the dark patch beside the dark frame, a corner patch beside
            // the background): a few pixels are nothing against its side.
            const int accuracy = static_cast<int>(kQuadAccuracy * 0.5 * (br.width + br.height));
            const std::vector<cv::Point> quad = findQuad(contours[i], minWork, accuracy);
            if (quad.empty())
                continue;
            cv::RotatedRect box = cv::minAreaRect(quad);
            box.center = cv::Point2f(static_cast<float>((box.center.x + 0.5) * sx - 0.5),
                                     static_cast<float>((box.center.y + 0.5) * sy - 0.5));
            const double a = box.angle * CV_PI / 180.0;
            const double scale = std::hypot(std::cos(a) * sx, std::sin(a) * sy);
            const double scaleAcross = std::hypot(std::sin(a) * sx, std::cos(a) * sy);
            box.size = cv::Size2f(static_cast<float>(box.size.width * scale),
                                  static_cast<float>(box.size.height * scaleAcross));
            const bool known = std::any_of(boxes.begin(), boxes.end(), [&box](const cv::RotatedRect& b) {
                const double side = std::min({b.size.width, b.size.height, box.size.width, box.size.height});
                const double ratio = (static_cast<double>(box.size.width) * box.size.height)
                    / (static_cast<double>(b.size.width) * b.size.height);
                return std::hypot(b.center.x - box.center.x, b.center.y - box.center.y) < 0.05 * side && ratio > 0.9
                    && ratio < 1.0 / 0.9;
            });
            if (!known)
                boxes.push_back(box);
        }
    };

    // The gaps between dark patches separate them only when the
    // neighbourhood reaches across the gap: the neighbourhood grows from 2 %
    // of the shorter side, doubling, up to a quarter of it. The colour
    // planes together mark a pixel darker than its surroundings in any of
    // them; the brightness alone keeps patches that are darker than the
    // frame in one plane (cyan in red) apart from it.
    for (int block = base; block == base || block <= shorter / 4; block = (2 * block) | 1) {
        std::fprintf(stderr, "Using %d as block size\n", block);
        const int element = block / 10 + 2;
        std::fprintf(stderr, "Using %d as element size\n", element);
        cv::Mat mask, bin;
        for (int k = 0; k < 3; ++k) {
            cv::adaptiveThreshold(planes[static_cast<size_t>(k)], bin, 255, cv::ADAPTIVE_THRESH_MEAN_C,
                                  cv::THRESH_BINARY_INV, block, 6.0);
            if (k == 0)
                mask = bin.clone();
            else
                cv::bitwise_or(mask, bin, mask);
        }
        collect(mask, element);
        cv::adaptiveThreshold(grey, mask, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 6.0);
        collect(mask, element);
    }
    return boxes;
}

TARVORETURN QSekaLib::locateAndMeasure(const cv::Mat& photo)
{
    const int R = m_rows, C = m_cols;

    // 1. Candidates; 2. the chart's lattice among them, sampled on PHOTO.
    const std::vector<cv::RotatedRect> boxes = findCandidates(photo, m_patches);
    std::fprintf(stderr, "%d initial quads found\n", static_cast<int>(boxes.size()));
    SColorChecker chosen;
    bool found = false;
    m_failCode = TARVO_ERROR_CHART_NOT_FOUND;
    m_why = "no candidate patches";
    m_reason = reasonText("No candidate patches were found in the photograph.");
    if (!boxes.empty())
        chosen = findColorChecker(boxes, photo, found);
    if (!found) {
        releaseChecker(chosen);
        m_pOut->errText = QString::fromStdString(m_why);
        setRunReason(m_pOut, m_reason.isEmpty() ? m_pOut->errText : m_reason);
        Logger::instance()->logToConsole(LOG_ERROR, "automatic colour chart: %s", m_why.c_str());
        return m_failCode;
    }

    // 3. The chart block of the output owns the chosen matrices.
    releaseChecker(*m_pOut->pChecker);
    *m_pOut->pChecker = chosen;

    // 4. Measured colours, B, G, R.
    CvScalar** dbgr = nullptr;
    int r = 0, c = 0;
    m_pOut->createDbgr(dbgr, r, c);
    std::vector<CvScalar> refList, measList;
    const cv::Mat values = cv::cvarrToMat(chosen.values);
    for (int y = 0; y < R; ++y)
        for (int x = 0; x < C; ++x) {
            const cv::Vec3f v = values.at<cv::Vec3f>(y, x);
            const CvScalar m = cvScalar(v[0], v[1], v[2], 0);
            dbgr[y][x] = m;
            if (colorchecker_dbgr)
                colorchecker_dbgr[y][x] = m;
            if (colorchecker_difbgr)
                for (int k = 0; k < 3; ++k)
                    colorchecker_difbgr[y][x].val[k] = colorchecker_sbgr[y][x].val[k] - m.val[k];
            refList.push_back(colorchecker_sbgr[y][x]);
            measList.push_back(m);
        }

    // 5. Evaluation.
    ManualSekaAlgLib::genAbsMeErrLab(refList, measList, &m_pOut, kBgr, kBgr);
    const std::vector<CvScalar> refGrey(refList.end() - C, refList.end());
    const std::vector<CvScalar> measGrey(measList.end() - C, measList.end());
    std::vector<CvScalar> labA, labB, scratch;
    ManualSekaAlgLib::genLabErrTypeWhBa(refGrey, measGrey, &m_pOut, labA, labB, kBgr, kBgr);
    CalCIE76Para(colorchecker_sbgr, colorchecker_dbgr ? colorchecker_dbgr : dbgr, MACBETH_HEIGHT, MACBETH_WIDTH,
                 &m_pOut, scratch, kBgr, kBgr);
    return TARVO_OK;
}

void QSekaLib::FindMacbeth()
{
    TARVORETURN hr = TARVO_OK;
    if (m_rows < 2 || m_cols < 2 || m_patches < 1)
        hr = TARVO_ERROR_INVALID_PARAM;
    else if (!colorchecker_sbgr)
        hr = TARVO_ERROR_STD_COLOR_NOT_SET;
    if (hr == TARVO_OK) {
        // Decoded straight into its B, G, R buffer.
        cv::Mat photo;
        if (!readBgrFromPath(m_imgPath, [&photo](int width, int height) {
                photo.create(height, width, CV_8UC3);
                return photo;
            }))
            photo.release();
        if (photo.empty() || photo.type() != CV_8UC3) {
            std::fprintf(stdout, "error");
            std::fflush(stdout);
            hr = TARVO_ERROR_FILE_OPEN;
        } else {
            qDebug() << 0 << "\n";
            qDebug() << photo.cols << "   " << photo.rows << "   " << 8 << "   " << photo.channels();
            hr = locateAndMeasure(photo);
        }
    }
    if (hr < 0) {
        m_pOut->errCode = hr;
        clearCallerGrids();
    }
}
