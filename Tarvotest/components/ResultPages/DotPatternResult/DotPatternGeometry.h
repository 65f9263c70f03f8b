#pragma once
// Image geometry shared by the dot-pattern pages: the half diagonal H and
// the centre C of the record's picture, in whole pixels.
#include <opencv2/core.hpp>

struct DotPatternGeometry
{
    int halfDiagonal = 0;
    cv::Point centre;

    explicit DotPatternGeometry(const cv::Mat& image)
    {
        const int rows = image.rows;
        const int cols = image.cols;
        halfDiagonal = int(std::sqrt(double(rows * rows / 4 + cols * cols / 4)));
        centre = cv::Point(cols / 2, rows / 2);
    }
};
