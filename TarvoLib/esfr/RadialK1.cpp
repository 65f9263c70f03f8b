#include "RadialK1.h"

#include <QDebug>

#include <limits>

namespace {

// True when the points are distinct and lie exactly on one straight line: the
// scene line was imaged without bending, a circle of infinite radius.
bool exactlyStraight(const std::vector<cv::Point>& line)
{
    if (line.size() < 2)
        return false;
    const cv::Point a = line.front();
    cv::Point b = a;
    for (const cv::Point& p : line) {
        if (p != a) {
            b = p;
            break;
        }
    }
    if (b == a)
        return false; // all points on one spot: no line at all
    const long long dx = b.x - a.x, dy = b.y - a.y;
    for (const cv::Point& p : line) {
        if (dx * (p.y - a.y) - dy * (p.x - a.x) != 0)
            return false;
    }
    return true;
}

} // namespace

double calcRadialK1(std::vector<std::vector<cv::Point>> lines)
{
    std::vector<double> F;
    std::vector<bool> straight;
    for (const std::vector<cv::Point>& line : lines) {
        straight.push_back(exactlyStraight(line));
        const int n = static_cast<int>(line.size());
        cv::Mat A(n, 3, CV_64F, cv::Scalar(1.0));
        cv::Mat b(n, 1, CV_64F);
        for (int k = 0; k < n; ++k) {
            const double x = line[k].x;
            const double y = line[k].y;
            A.at<double>(k, 0) = x;
            A.at<double>(k, 1) = y;
            A.at<double>(k, 2) = 1.0;
            b.at<double>(k) = -(x * x + y * y);
        }
        cv::Mat X = cv::Mat::zeros(3, 1, CV_64F);
        if (n > 0) {
            cv::Mat ata = A.t() * A;
            cv::Mat inv;
            cv::invert(ata, inv, cv::DECOMP_LU);  // a singular matrix inverts to zeros
            X = (inv * A.t()) * b;
        }
        qDebug() << X.at<double>(0) << X.at<double>(1) << X.at<double>(2);
        F.push_back(X.at<double>(2));
    }
    if (F.size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    // A line that came out exactly straight has no circle to fit (its normal
    // equations are singular); its radius is infinite, so it adds 1/F = 0.
    auto inverseF = [&](size_t j) { return straight[j] ? 0.0 : 1.0 / F[j]; };
    return (inverseF(1) + inverseF(0)) * 0.5;
}
