/*
 * Finds dark shapes on a light ground and lists contours. edgeCheck goes from grey image to Otsu
 * threshold, closing and erosion, and returns what erosion removed as a 0/255 outline, a form
 * getContours accepts. The methods keep no state between calls.
 */
#include "PhotoProcess.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

// Smallest separation of the mean grey levels of the dark and the light
// class for the image to hold anything to outline.
const double kMinClassSeparation = 12.0;

// A one-channel input is returned as a header on the same pixels, so the result must not be
// written to. Other channel counts than 1, 3 and 4 give an empty matrix.
cv::Mat toGrey(const cv::Mat& img)
{
    cv::Mat grey;
    switch (img.channels()) {
    case 1: grey = img; break;
    case 3: cv::cvtColor(img, grey, cv::COLOR_BGR2GRAY); break;
    case 4: cv::cvtColor(img, grey, cv::COLOR_BGRA2GRAY); break;
    default: break;
    }
    return grey;
}

} // namespace

PhotoProcess::PhotoProcess() = default;

cv::Mat PhotoProcess::edgeCheck(cv::Mat& img, int mode, float sigma, float scale)
{
    if (mode != 1 || img.empty() || img.depth() != CV_8U || img.dims != 2) {
        qDebug() << "PhotoProcess::edgeCheck: unusable image or mode" << mode;
        return cv::Mat();
    }
    cv::Mat grey = toGrey(img);
    if (grey.empty()) {
        qDebug() << "PhotoProcess::edgeCheck: unsupported channel count" << img.channels();
        return cv::Mat();
    }
    if (sigma > 0) {
        cv::Mat smooth;
        cv::GaussianBlur(grey, smooth, cv::Size(), double(sigma));
        grey = smooth;
    }
    cv::Mat outline = cv::Mat::zeros(grey.size(), CV_8UC1);

    cv::Mat otsu;
    // With THRESH_OTSU the threshold 0 passed in is ignored and the chosen one is returned.
    const double t = cv::threshold(grey, otsu, 0, 255, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
    const cv::Mat darkClass = grey <= t;
    const int nDark = cv::countNonZero(darkClass);
    // With one class empty there would be no second mean to compare.
    if (nDark == 0 || nDark == int(grey.total()))
        return outline;
    const double meanDark = cv::mean(grey, darkClass)[0];
    const double meanLight = cv::mean(grey, ~darkClass)[0];
    if (meanLight - meanDark < kMinClassSeparation)
        return outline;

    const double level = t * double(scale > 0 ? scale : 1.0f);
    cv::Mat dark = grey <= level;

    // Merge the lines of one pattern: close gaps up to an eighth of the width.
    const int kw = std::max(3, grey.cols / 8) | 1;
    cv::Mat closed;
    cv::morphologyEx(dark, closed, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kw, 3)),
                     cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));

    // Inner outline: region pixels with a neighbour outside the region.
    cv::Mat eroded;
    // Pixels beyond the image count as background, so a region cut by the image edge is outlined
    // there too.
    cv::erode(closed, eroded, cv::Mat(), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT, cv::Scalar(0));
    outline = closed - eroded;
    return outline;
}

std::vector<std::vector<cv::Point> > PhotoProcess::getContours(cv::Mat edges, int mode)
{
    std::vector<std::vector<cv::Point> > contours;
    if (edges.empty() || edges.depth() != CV_8U || edges.dims != 2)
        return contours;
    cv::Mat grey = toGrey(edges);
    if (grey.empty())
        return contours;
    cv::Mat binary = grey > 0;
    // CHAIN_APPROX_NONE keeps the border pixels of straight runs as well.
    cv::findContours(binary, contours, mode == 1 ? cv::RETR_EXTERNAL : cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
    return contours;
}
