#pragma once
// Contour and edge helpers for locating a dark pattern (such as a line wedge)
// on a light ground.
#include <opencv2/core.hpp>

#include <vector>

class PhotoProcess
{
public:
    PhotoProcess();

    // Outline image of the dark structures of IMG (8-bit, 1, 3 or 4 channels,
    // B, G, R[, A]); the result is an 8-bit one-channel image of the same size
    // in which the outline of every dark region is 255 and the rest 0.
    // MODE 1 (the only mode): pixels darker than SCALE times the automatic
    // (Otsu) threshold are dark; neighbouring dark structures closer than an
    // eighth of the image width are merged into one region, so a group of
    // converging lines gives one outline. SIGMA > 0 smooths the grey image
    // with a Gaussian of that sigma first; SCALE <= 0 counts as 1.
    // An image without two distinct grey levels (less than 12 grey levels
    // between the dark and the light class) gives an all-zero image. An empty
    // image, another depth or channel count, or another mode give an empty
    // matrix.
    cv::Mat edgeCheck(cv::Mat& img, int mode, float sigma, float scale);

    // Contours of the non-zero pixels of EDGES (8-bit, one channel; other
    // channel counts are converted to grey first) as lists of pixel positions.
    // MODE 1 returns the outer contours only, any other mode every contour.
    // An empty or unusable image gives an empty list.
    std::vector<std::vector<cv::Point> > getContours(cv::Mat edges, int mode);
};
