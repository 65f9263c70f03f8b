/*
 * Checks free helper functions for paths, point geometry, corner ordering, binomials and matrix
 * logging against hand-computed results. Most tests run a small table of inputs and expected
 * values through one function and compare results, with degenerate inputs such as equal points,
 * empty lists or negative numbers beside the ordinary ones. The tests stand alone, except that the
 * logging test needs a process-wide Qt message handler and the global list it fills, so it must
 * put the previous handler back.
 */
#include "CommonFunc.h"

#include <QDir>
#include <QStringList>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(CommonFunc, FileAndFolderChecks)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QString::fromUtf8("/照片 一.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(isFileExist(file));
    EXPECT_FALSE(isDir(file));
    EXPECT_FALSE(isFileExist(dir.path()));
    EXPECT_TRUE(isDir(dir.path()));
    EXPECT_FALSE(isFileExist(dir.path() + "/missing"));
    EXPECT_FALSE(isDir(dir.path() + "/missing"));
    EXPECT_FALSE(isFileExist(""));
    EXPECT_FALSE(isDir(""));
    // The link points at a regular file, so the check has to follow it to its target and report
    // the file.
    ASSERT_TRUE(QFile::link(file, dir.path() + "/link"));
    EXPECT_TRUE(isFileExist(dir.path() + "/link"));
}

TEST(CommonFunc, PointDistance)
{
    EXPECT_FLOAT_EQ(pointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(pointDistance(3, 4, 0, 0), 5.0f);
    EXPECT_FLOAT_EQ(pointDistance(7, 7, 7, 7), 0.0f);
    // Far-apart points do not overflow.
    EXPECT_NEAR(pointDistance(-100000, 0, 100000, 0), 200000.0f, 0.1f);
}

TEST(CommonFunc, ZoomRect)
{
    // The expected values keep an integer centre and truncate the new corner. For {10, 20, 100,
    // 50} at 0.5 the centre is (60, 45), so the top is 45 - 12.5 = 32.5, giving 32. Width 101 at
    // 1.0 has its centre at 10 + 50 = 60, so the left edge is 60 - 50.5 = 9.5, giving 9 instead of
    // 10.
    struct Case { cv::Rect in; float f; cv::Rect out; } cases[] = {
        {{10, 20, 100, 50}, 0.5f, {35, 32, 50, 25}},
        {{10, 20, 100, 50}, 1.0f, {10, 20, 100, 50}},
        {{10, 20, 101, 50}, 1.0f, {9, 20, 101, 50}},
        {{0, 0, 10, 10}, 2.0f, {-5, -5, 20, 20}},
        {{10, 20, 100, 50}, 0.0f, {60, 45, 0, 0}},
    };
    for (const Case& c : cases) {
        cv::Rect in = c.in;
        EXPECT_EQ(zoomRect(in, c.f), c.out) << c.f;
        EXPECT_EQ(in, c.in); // the argument is not changed
    }
}

TEST(CommonFunc, LineAngle)
{
    const double pi = 3.14159265358979;
    // Image y grows downwards, so a point above the origin, (0, -10), lies at pi / 2 and one below
    // at 3 * pi / 2. Coincident points give 0, and results stay in [0, 2 * pi).
    struct Case { cv::Point p1; double a; } cases[] = {
        {{10, 0}, 0}, {{0, -10}, pi / 2}, {{-10, 0}, pi}, {{0, 10}, 3 * pi / 2},
        {{10, 10}, 7 * pi / 4}, {{10, -10}, pi / 4}, {{-10, -10}, 3 * pi / 4}, {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        const float a = lineAngle(cv::Point(0, 0), c.p1);
        EXPECT_NEAR(a, c.a, 1e-6) << c.p1;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, float(2 * pi));
    }
}

TEST(CommonFunc, TurnAngle)
{
    const double pi = 3.14159265358979;
    EXPECT_NEAR(turnAngle({0, 0}, {5, 0}, {9, 0}), 0.0, 1e-6);
    EXPECT_NEAR(turnAngle({0, 0}, {5, 0}, {5, 7}), pi / 2, 1e-6);
    EXPECT_NEAR(turnAngle({0, 0}, {5, 0}, {0, 0}), pi, 1e-3);
    EXPECT_FLOAT_EQ(turnAngle({1, 1}, {1, 1}, {4, 4}), 0.0f); // no length: 0, not NaN
}

TEST(CommonFunc, SortCornersInEveryInputOrder)
{
    std::vector<cv::Point> pts = {{10, 10}, {0, 10}, {10, 0}, {0, 0}};
    const std::vector<cv::Point> want = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // next_permutation reaches all orders only when it starts from the smallest one under the same
    // comparison; four distinct points then give 4! = 24 rounds.
    std::sort(pts.begin(), pts.end(), [](const cv::Point& a, const cv::Point& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    int orders = 0;
    do {
        EXPECT_EQ(g_sortPts(pts), want);
        ++orders;
    } while (std::next_permutation(pts.begin(), pts.end(), [](const cv::Point& a, const cv::Point& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }));
    EXPECT_EQ(orders, 24);
    // A tilted quadrilateral.
    EXPECT_EQ(g_sortPts({{98, 95}, {2, 5}, {100, 3}, {0, 97}}),
              (std::vector<cv::Point>{{2, 5}, {100, 3}, {98, 95}, {0, 97}}));
    // Three, five or no points do not form a quadrilateral, and the answer is an empty list.
    EXPECT_TRUE(g_sortPts({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(g_sortPts({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}).empty());
    EXPECT_TRUE(g_sortPts({}).empty());
}

TEST(CommonFunc, Combination)
{
    // k = 0 gives 1 even for a negative n, k outside 0..n gives 0, and -1 marks a result above the
    // int maximum of 2147483647.
    struct Case { int n, k, c; } cases[] = {
        {5, 2, 10}, {5, 0, 1}, {0, 0, 1}, {-3, 0, 1}, {10, 10, 1}, {10, 1, 10}, {30, 15, 155117520},
        {3, 5, 0}, {5, -1, 0}, {34, 17, -1}, // 2333606220 does not fit
    };
    for (const Case& c : cases)
        EXPECT_EQ(combination(c.n, c.k), c.c) << c.n << " " << c.k;
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so the lines are collected
// in a global.
QStringList g_lines;
void grab(QtMsgType, const QMessageLogContext&, const QString& m) { g_lines << m; }
} // namespace

TEST(CommonFunc, PrintMatWritesOneLinePerElementAndRefusesOtherMatrices)
{
    QtMessageHandler old = qInstallMessageHandler(grab);
    g_lines.clear();
    printMat(cv::Mat(2, 3, CV_32FC1, cv::Scalar(1.5)));
    const int good = g_lines.size();
    g_lines.clear();
    printMat(cv::Mat());
    printMat(cv::Mat(2, 2, CV_8UC3, cv::Scalar(1, 2, 3)));
    // Each refused matrix logs one line. The count is taken before showImage runs, so nothing that
    // call might log can change it.
    const int refused = g_lines.size();
    showImage(cv::Mat()); // an empty matrix opens no window
    qInstallMessageHandler(old);
    EXPECT_EQ(good, 2 * 3 + 2); // six values and a line break after each row
    EXPECT_EQ(refused, 2);
}
