#pragma once
// File checks, point distances and direction angles, rectangle scaling,
// corner ordering, binomial coefficients and two debugging helpers.
#include "UtilNamespace.h"

#include <QString>
#include <opencv2/core.hpp>

#include <vector>

TARVO_UTIL_BEGIN

// True when the path names an existing regular file (also through a link).
bool isFileExist(const QString& fullFileName);
// True when the path names an existing directory.
bool isDir(const QString& path);

// Distance between (x0, y0) and (x1, y1); the squares are summed in integers.
float pointDistance(int x0, int y0, int x1, int y1);

// RECT scaled by FACTOR about its centre (integer centre, truncated result).
// A factor of 0 or less prints an assertion line and is applied all the same.
cv::Rect zoomRect(cv::Rect& rect, float factor);

// Direction of the line from P0 to P1 in radians, [0, 2*pi), growing
// counter-clockwise as the image is seen (y pointing down on the screen).
float lineAngle(const cv::Point& p0, const cv::Point& p1);

// Angle in radians between the directions a->b and b->c; 0 when either
// segment has no length.
float turnAngle(const cv::Point& a, const cv::Point& b, const cv::Point& c);

// The four corners of a quadrilateral as top-left, top-right, bottom-right,
// bottom-left; an empty list when POINTS does not hold exactly four.
std::vector<cv::Point_<int> > g_sortPts(std::vector<cv::Point_<int> > points);

// Binomial coefficient C(n, k): 1 for k = 0, 0 for k < 0 or k > n >= 0,
// -1 when the value does not fit a 32-bit integer.
int combination(int n, int k);

// Prints a single-channel 32-bit float matrix to the debug output, one
// element a line; any other matrix prints one line saying so.
void printMat(const cv::Mat& mat);

// Debugging only: shows MAT in a window and waits for a key. An empty
// matrix, or no window system, shows nothing.
void showImage(const cv::Mat& mat);

TARVO_UTIL_END
