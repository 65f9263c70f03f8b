#include "color/QSekaLib.h"
#include "color/ColorDifference.h"
#include "color/ManualSekaAlgLib.h"
#include "ColorChartState.h"
#include "ImgCvt.h"
#include "Logger.h"
#include "ReadImg.h"

#include <QDebug>
#include <QImage>
#include <opencv2/core/core_c.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const int kBgr = 1;

void releaseChecker(SColorChecker& c)
{
    if (c.values)
        cvReleaseMat(&c.values);
    if (c.points)
        cvReleaseMat(&c.points);
}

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

std::vector<cv::Point> QSekaLib::findQuad(const std::vector<cv::Point>& contour, int minSize)
{
    std::vector<cv::Point> quad;
    for (int e = 2; e <= 7; ++e) {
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

double QSekaLib::checkColorChecker(const cv::Mat& values) const
{
    double error = 0;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c) {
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
    SColorChecker result;
    const int R = m_rows, C = m_cols, n = static_cast<int>(boxes.size());
    std::vector<cv::Point2f> centres;
    for (const cv::RotatedRect& b : boxes)
        centres.push_back(b.center);
    const cv::RotatedRect B = cv::minAreaRect(centres);
    std::fprintf(stderr, "Box:\n\tCenter: %f,%f\n\tSize: %f,%f\n\tAngle: %f\n", B.center.x, B.center.y,
                 B.size.width, B.size.height, B.angle);
    cv::Point2f c[4];
    B.points(c);
    // The grid axes: u along the columns, v along the rows, v = u turned by a
    // right angle in image coordinates (a photograph is never mirrored).
    cv::Point2f sideA = c[1] - c[0], sideB = c[2] - c[1];
    const float la = std::hypot(sideA.x, sideA.y), lb = std::hypot(sideB.x, sideB.y);
    cv::Point2f longSide = la >= lb ? sideA : sideB, shortSide = la >= lb ? sideB : sideA;
    const cv::Point2f colSide = C >= R ? longSide : shortSide;
    const cv::Point2f rowSide = C >= R ? shortSide : longSide;
    const double colLen = std::hypot(colSide.x, colSide.y), rowLen = std::hypot(rowSide.x, rowSide.y);
    if (!(colLen > 0) || !(rowLen > 0) || !std::isfinite(colLen) || !std::isfinite(rowLen)) {
        std::fprintf(stderr, "Box has no area\n");
        return result;
    }
    const cv::Point2d u(colSide.x / colLen, colSide.y / colLen);
    const cv::Point2d v(-u.y, u.x);
    const double hs = colLen / (C - 1), vs = rowLen / (R - 1);
    std::fprintf(stderr, "Spacing is %f %f\n", hs, vs);
    std::fprintf(stderr, "Slope is %f %f\n", u.y / (u.x == 0 ? 1e-7 : u.x), v.y / (v.x == 0 ? 1e-7 : v.x));

    long sizeSum = 0;
    for (const cv::RotatedRect& b : boxes)
        sizeSum += std::min(static_cast<int>(0.5 * b.size.height), static_cast<int>(0.5 * b.size.width));
    const int size = static_cast<int>(sizeSum / n);
    std::fprintf(stderr, "Average contained rect size is %d\n", size);
    if (size < 1)
        return result;

    // Every candidate must sit on a grid point, and the grid must be
    // mostly covered: otherwise the candidates are not (all of) a chart.
    std::vector<char> hit(static_cast<size_t>(R * C), 0);
    for (const cv::Point2f& p : centres) {
        const double dx = p.x - B.center.x, dy = p.y - B.center.y;
        const double gc = (dx * u.x + dy * u.y) / hs + (C - 1) / 2.0;
        const double gr = (dx * v.x + dy * v.y) / vs + (R - 1) / 2.0;
        const double rc = std::round(gc), rr = std::round(gr);
        if (!std::isfinite(gc) || !std::isfinite(gr) || std::fabs(gc - rc) > 0.3 || std::fabs(gr - rr) > 0.3 || rc < 0
            || rc > C - 1 || rr < 0 || rr > R - 1) {
            std::fprintf(stderr, "Candidate at %f,%f is off the grid\n", p.x, p.y);
            return result;
        }
        hit[static_cast<size_t>(rr) * C + static_cast<size_t>(rc)] = 1;
    }
    const int covered = static_cast<int>(std::count(hit.begin(), hit.end(), 1));
    if (2 * covered < R * C) {
        std::fprintf(stderr, "Only %d of %d patches found\n", covered, R * C);
        return result;
    }

    cv::Mat values(R, C, CV_32FC3), points(R, C, CV_32FC2);
    for (int x = 0; x < C; ++x)
        for (int y = 0; y < R; ++y) {
            const double fx = B.center.x + (x - (C - 1) / 2.0) * hs * u.x + (y - (R - 1) / 2.0) * vs * v.x;
            const double fy = B.center.y + (x - (C - 1) / 2.0) * hs * u.y + (y - (R - 1) / 2.0) * vs * v.y;
            // Positions are checked before they become whole pixels.
            if (!std::isfinite(fx) || !std::isfinite(fy) || fx < 0 || fy < 0 || fx >= clean.cols || fy >= clean.rows) {
                std::fprintf(stderr, "Patch %d,%d lies outside the photograph\n", y, x);
                return result;
            }
            const int px = static_cast<int>(fx), py = static_cast<int>(fy);
            const cv::Rect square(px - size / 2, py - size / 2, size, size);
            if (square.x < 0 || square.y < 0 || square.x + size > clean.cols || square.y + size > clean.rows) {
                std::fprintf(stderr, "Patch %d,%d is cut by the border\n", y, x);
                return result;
            }
            points.at<cv::Vec2f>(y, x) = cv::Vec2f(static_cast<float>(px), static_cast<float>(py));
            const cv::Scalar m = rectAverage(square, clean);
            values.at<cv::Vec3f>(y, x) = cv::Vec3f(static_cast<float>(m[0]), static_cast<float>(m[1]),
                                                   static_cast<float>(m[2]));
        }
    const double e1 = checkColorChecker(values);
    cv::Mat turned;
    cv::flip(values, turned, -1);
    const double e2 = checkColorChecker(turned);
    std::fprintf(stderr, "Orientation 1: %f\n", e1);
    std::fprintf(stderr, "Orientation 2: %f\n", e2);
    if (!(e1 < e2)) {
        values = turned;
        cv::flip(points, points, -1);
    }
    result.error = std::min(e1, e2);
    if (!std::isfinite(result.error))
        return result;
    result.size = size;
    CvMat v1 = cvMat(values), p1 = cvMat(points);
    result.values = cvCloneMat(&v1);
    result.points = cvCloneMat(&p1);
    valid = true;
    return result;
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

TARVORETURN QSekaLib::locateAndMeasure(const cv::Mat& photo)
{
    const int W = photo.cols, H = photo.rows;
    const int R = m_rows, C = m_cols, N = m_patches;

    // 1. Preparation: the clean copy is PHOTO itself; the working image is blurred.
    cv::Mat blurred;
    cv::GaussianBlur(photo, blurred, cv::Size(5, 5), 1.5, 0);
    std::vector<cv::Mat> planes;
    cv::split(blurred, planes);
    const int block = cvRound(std::min(W, H) * 0.02) | 1;
    std::fprintf(stderr, "Using %d as block size\n", block);
    cv::Mat mask, bin;
    for (int k = 0; k < 3; ++k) {
        cv::adaptiveThreshold(planes[k], bin, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, block, 6.0);
        if (k == 0)
            mask = bin.clone();
        else
            cv::bitwise_or(mask, bin, mask);
    }
    const int element = block / 10 + 2;
    std::fprintf(stderr, "Using %d as element size\n", element);
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(element, element),
                                                     cv::Point(element / 2, element / 2));
    cv::morphologyEx(mask, mask, cv::MORPH_OPEN, kernel, cv::Point(element / 2, element / 2));

    // 2. Candidates: holes of the mask that are convex quadrilaterals.
    std::vector<std::vector<cv::Point> > contours;
    std::vector<cv::Vec4i> hierarchy;
    cv::findContours(mask, contours, hierarchy, cv::RETR_CCOMP, cv::CHAIN_APPROX_SIMPLE);
    if (contours.empty())
        return TARVO_ERROR_CHART_NOT_FOUND;
    const long long minSize = static_cast<long long>(W) * H / (static_cast<long long>(N) * 100);
    std::vector<cv::RotatedRect> boxes;
    for (size_t i = 0; i < contours.size(); ++i) {
        if (hierarchy[i][3] < 0)
            continue;  // an outer boundary, not a hole
        const cv::Rect br = cv::boundingRect(contours[i]);
        if (static_cast<long long>(br.width) * br.height < minSize)
            continue;
        const std::vector<cv::Point> quad = findQuad(contours[i], static_cast<int>(std::min<long long>(minSize, INT_MAX)));
        if (!quad.empty())
            boxes.push_back(cv::minAreaRect(quad));
    }
    std::fprintf(stderr, "%d initial quads found", static_cast<int>(boxes.size()));

    // 3. The candidate group that makes the chart.
    SColorChecker chosen;
    bool found = false;
    if (static_cast<int>(boxes.size()) > N) {
        std::fprintf(stderr, " (probably a Passport)\n");
        cv::Mat pts(static_cast<int>(boxes.size()), 1, CV_32FC2);
        for (size_t i = 0; i < boxes.size(); ++i)
            pts.at<cv::Vec2f>(static_cast<int>(i), 0) = cv::Vec2f(boxes[i].center.x, boxes[i].center.y);
        cv::Mat labels;
        cv::kmeans(pts, 2, labels, cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, 10, 1.0), 1,
                   cv::KMEANS_RANDOM_CENTERS);
        std::vector<cv::RotatedRect> group[2];
        for (size_t i = 0; i < boxes.size(); ++i)
            group[labels.at<int>(static_cast<int>(i)) == 0 ? 0 : 1].push_back(boxes[i]);
        SColorChecker fit[2];
        bool ok[2] = {false, false};
        for (int g = 0; g < 2; ++g)
            if (!group[g].empty())
                fit[g] = findColorChecker(group[g], photo, ok[g]);
        const int pick = (ok[0] && (!ok[1] || fit[0].error < fit[1].error)) ? 0 : 1;
        if (ok[pick]) {
            chosen = fit[pick];
            found = true;
            releaseChecker(fit[1 - pick]);
        } else {
            releaseChecker(fit[0]);
            releaseChecker(fit[1]);
        }
    } else {
        std::fprintf(stderr, "\n");
        if (!boxes.empty())
            chosen = findColorChecker(boxes, photo, found);
    }
    if (!found) {
        releaseChecker(chosen);
        return TARVO_ERROR_CHART_NOT_FOUND;
    }

    // 4. The chart block of the output owns the chosen matrices.
    releaseChecker(*m_pOut->pChecker);
    *m_pOut->pChecker = chosen;

    // 5. Measured colours, B, G, R.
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

    // 6. Evaluation.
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
        QImage img;
        readImgFromPath(m_imgPath, img);
        const cv::Mat photo = img.isNull() ? cv::Mat() : ImgCvt::QImageTocvmat(img, true);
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
