#include "RadialK1.h"

#include <QDebug>

#include <limits>

double calcRadialK1(std::vector<std::vector<cv::Point>> lines)
{
    std::vector<double> F;
    for (const std::vector<cv::Point>& line : lines) {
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
    return (1.0 / F[1] + 1.0 / F[0]) * 0.5;
}
