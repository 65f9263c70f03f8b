#pragma once
// Debug pictures of the distortion measurement. They are written only while
// the debug switch is on; it starts on when the environment variable
// TARVO_DISTORT_DEBUG is set to a non-empty value other than "0", and the
// files then go to the working directory, replacing earlier ones.
#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <string>

bool distortDebugEnabled();
void setDistortDebugEnabled(bool on);

// Writes IMG to NAME (8-bit image; other depths are rounded and saturated to
// 8 bits first) when the debug switch is on. False when nothing was written.
bool saveDistortDebugImage(const std::string& name, const cv::Mat& img);

// Debug dump of points: with the switch on, writes a grey copy of IMG with a
// white ring round every point to "llshowPic.jpg" and the points as red discs
// on black to "t_pc.jpg". CHANNELS is the channel count of IMG; POINTS a
// sequence of CvPoint, may be null.
void showPic(IplImage* img, int channels, CvSeq* points);
