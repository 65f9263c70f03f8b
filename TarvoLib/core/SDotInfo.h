#pragma once
// One dot of the dot-pattern analysis. Copying an SDotInfo copies the numbers
// and shares the pixels of its images. neighbors are valid only during a run.
#include <opencv2/core.hpp>

struct SDotInfo
{
    int index = 0;                 // 0-based position in the dot list
    bool placeholder = false;      // grid position without a dot (never in the output)
    bool placed = false;           // matched to a grid position by the grid walk
    cv::Mat subImage;              // the image inside rect (shares pixels)
    cv::Mat weightMap;             // centroid weights (doubles), size of rect
    cv::Mat reserveImage;          // stays empty
    cv::Rect rect;                 // square around the dot, image pixels
    cv::Point center;              // whole-pixel centre of rect
    cv::Mat threshMask;            // 8-bit, 0/1
    cv::Mat threshCore;            // 8-bit
    cv::Mat invThreshCore;         // 8-bit
    float greenRadius = 0.0f;
    float rgShift = 0.0f;
    float bgShift = 0.0f;
    float rbShift = 0.0f;
    cv::Point channelCenter[3];    // 0 red, 1 green, 2 blue
    float channelRadius[3] = {0.0f, 0.0f, 0.0f};
    cv::Point idealCenter;         // position on the ideal grid; (0, 0) when never placed
    bool bReserve1 = false;
    bool bReserve2 = false;
    bool bReserve3 = false;
    bool bReserve4 = false;
    SDotInfo* neighbors[4] = {nullptr, nullptr, nullptr, nullptr};  // up, right, down, left
};
