#pragma once
#include <QImage>
#include <opencv2/core.hpp>

// Image and per-pixel colour conversions.
class ImgCvt
{
public:
    static QImage cvmatToQImage(cv::Mat mat);
};
