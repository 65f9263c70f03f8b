#pragma once
// The built-in layout of the Siemens-star chart inside the chart's
// rectangle: 16 grey reference patches around the star, the star area and
// the centre cell. The chart is 14.74 layout cells wide and 13.74 high.
#include <opencv2/core.hpp>
#include <vector>

class SiemensLayout
{
public:
    static const int kGreyPatches = 16;

    // The layout inside CHART (image pixels).
    explicit SiemensLayout(const cv::Rect& chart);

    // The regions in order: the 16 grey patches, the star area (entry 16),
    // the centre cell (entry 17); image pixels.
    std::vector<cv::Rect> regions;
    // Per region, its centre and its size relative to the chart rectangle.
    std::vector<cv::Point2f> centers;
    std::vector<cv::Point2f> sizes;

    cv::Rect star() const { return regions[kGreyPatches]; }
    std::vector<cv::Rect> greyPatches() const
    {
        return std::vector<cv::Rect>(regions.begin(), regions.begin() + kGreyPatches);
    }
};
