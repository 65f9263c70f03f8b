/*
 * Small independent helpers for paths, integer geometry, counting and debug display. They share no
 * state and need no order of calls. The geometry works in image coordinates, with y growing
 * downwards, which decides the signs in the angle code and which corner counts as top.
 */
#include "CommonFunc.h"
#include "Logger.h"

#include <QDebug>
#include <QFileInfo>
#include <opencv2/highgui.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numeric>

TARVO_UTIL_BEGIN

bool isFileExist(const QString& fullFileName)
{
    qDebug() << "In isFileExist fullFileName = " << fullFileName;
    const bool ok = !fullFileName.isEmpty() && QFileInfo(fullFileName).isFile();
    if (!ok)
        qDebug() << "In isFileExist Before return false";
    return ok;
}

bool isDir(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

float pointDistance(int x0, int y0, int x1, int y1)
{
    // 64-bit sums: far-apart points must not overflow.
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    return float(std::pow(double(dx * dx + dy * dy), 0.5));
}

cv::Rect zoomRect(cv::Rect& rect, float factor)
{
    if (factor <= 0)
        ASSERT(0);
    // For (10, 10, 5 x 4) and factor 2 the size is 10 x 8 and the centre (12, 12), which gives (7,
    // 8, 10 x 8). The cast to int cuts towards zero, so negative corners move right and down.
    const float w = rect.width * factor;
    const float h = rect.height * factor;
    const int cx = rect.x + rect.width / 2;
    const int cy = rect.y + rect.height / 2;
    return cv::Rect(int(cx - 0.5f * w), int(cy - 0.5f * h), int(w), int(h));
}

float lineAngle(const cv::Point& p0, const cv::Point& p1)
{
    if (p0.x != p1.x) {
        // atan2 grows clockwise on screen because y points down, so the sign is turned: from (0,
        // 0) to (1, -1) it gives -0.785 and the result is 0.785; to (1, 1) the result is 5.498.
        // The test for 0 avoids returning a negative zero.
        const float a = float(std::atan2(double(p1.y - p0.y), double(p1.x - p0.x)));
        if (a <= 0)
            return a == 0 ? 0.0f : -a;
        return float(6.283185307179586 - a);
    }
    if (p0.y > p1.y)
        return 1.5707964f;
    if (p0.y < p1.y)
        return 4.712389f;
    return 0.0f;
}

float turnAngle(const cv::Point& a, const cv::Point& b, const cv::Point& c)
{
    const int64_t ux = int64_t(b.x) - a.x, uy = int64_t(b.y) - a.y;
    const int64_t vx = int64_t(c.x) - b.x, vy = int64_t(c.y) - b.y;
    const double lu = std::pow(double(ux * ux + uy * uy), 0.5);
    const double lv = std::pow(double(vx * vx + vy * vy), 0.5);
    if (lu == 0 || lv == 0)
        return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN, hence the clamp. The
    // result is the change of direction, not the inner angle: going straight on gives 0, a right
    // angle 1.571, and left and right turns are not told apart.
    const double cosine = std::max(-1.0, std::min(1.0, double(ux * vx + uy * vy) / (lu * lv)));
    return float(std::acos(cosine));
}

std::vector<cv::Point_<int> > g_sortPts(std::vector<cv::Point_<int> > points)
{
    if (points.size() != 4) {
        ASSERT(0);
        qDebug() << "please confirm the input param is right, you know  the rect has four points";
        return std::vector<cv::Point_<int> >();
    }
    std::vector<int> idx(4);
    std::iota(idx.begin(), idx.end(), 0);
    // The two smallest x form the left pair, the other two the right; equal x keep their input
    // order. With (0,0), (10,1), (9,8), (1,9) the left pair is (0,0), (1,9) and the right pair
    // (9,8), (10,1), so the result is (0,0), (10,1), (9,8), (1,9).
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return points[a].x < points[b].x; });
    // In each pair the smaller y is the top corner; on equal y the second
    // point of the pair is the top one.
    auto split = [&](int first, int second, cv::Point& top, cv::Point& bottom) {
        const cv::Point& p = points[idx[first]];
        const cv::Point& q = points[idx[second]];
        if (p.y < q.y) {
            top = p; bottom = q;
        } else {
            top = q; bottom = p;
        }
    };
    cv::Point tl, bl, tr, br;
    split(0, 1, tl, bl);
    split(2, 3, tr, br);
    return {tl, tr, br, bl};
}

int combination(int n, int k)
{
    if (k == 0)
        return 1;
    if (k < 0)
        return 0;
    if (n >= 0 && k > n)
        return 0;
    // result * (n - i) / (i + 1) is exact at every step.
    int64_t result = 1;
    for (int i = 0; i < k; ++i) {
        const int64_t factor = int64_t(n) - i;
        // Tested by division before multiplying, since signed overflow is undefined. C(5, 2) runs
        // 1, 5, 10; a negative n works too, C(-2, 3) running -2, 3, -4.
        if (result != 0 && std::llabs(factor) > INT64_MAX / std::llabs(result))
            return -1;
        result = result * factor / (i + 1);
        if (result > INT_MAX || result < INT_MIN)
            return -1;
    }
    return int(result);
}

void printMat(const cv::Mat& mat)
{
    if (mat.empty() || mat.type() != CV_32FC1 || mat.dims != 2) {
        qDebug() << "printMat: not a single-channel float matrix";
        return;
    }
    for (int r = 0; r < mat.rows; ++r) {
        const float* row = mat.ptr<float>(r);
        for (int c = 0; c < mat.cols; ++c)
            qDebug() << row[c] << ",";
        qDebug() << "\n";
    }
}

void showImage(const cv::Mat& mat)
{
    if (mat.empty())
        return;
    try {
        cv::namedWindow("", cv::WINDOW_NORMAL);
        cv::imshow("", mat);
        // Blocks the calling thread until a key is pressed.
        cv::waitKey(0);
    } catch (const cv::Exception& e) {
        qDebug() << "showImage:" << e.what();
    }
}

TARVO_UTIL_END
