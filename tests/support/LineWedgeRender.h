#pragma once
// Synthetic line wedges of known line frequency, for every test that reads one.
#include <opencv2/core.hpp>

#include <cmath>
#include <functional>

namespace wedgetest {

// A wedge in the TV-line run's own orientation (direction 0): LINES dark
// lines, half a period wide, on a light ground, centred on the picture,
// widest at the top. The line frequency rises linearly from FTOP cycles per
// pixel at row TOP to FCUT at row CUT, where the lines stop. Each pixel is
// the average over SAMPLES points across its width.
struct LineWedge
{
    int lines = 5;
    int width = 180;        // 0: wide enough for the widest row
    int height = 190;
    int top = 12;
    int cut = 150;
    double fTop = 0.04;
    double fCut = 0.16;
    double light = 200, dark = 40;
    int samples = 8;
    bool endless = false;   // lines run on to the last row
    bool straight = false;  // straight lines: the period, not the frequency, changes linearly
    std::function<int(int)> bars;  // lines drawn on a row (default: all)

    double freqAt(double y) const
    {
        const double t = (y - top) / double(cut - top);
        return straight ? 1.0 / (1.0 / fTop + (1.0 / fCut - 1.0 / fTop) * t) : fTop + (fCut - fTop) * t;
    }
    int cols() const { return width > 0 ? width : int(lines / fTop) + 60; }

    cv::Mat render() const
    {
        const int w = cols();
        cv::Mat img(height, w, CV_8UC1, cv::Scalar(light));
        const int last = endless ? height : cut;
        for (int y = top; y < last; ++y) {
            const double p = 1.0 / freqAt(y + 0.5);
            const double left = w / 2.0 - lines * p / 2.0;  // first line starts here
            const int n = bars ? bars(y) : lines;
            for (int x = 0; x < w; ++x) {
                double acc = 0;
                for (int s = 0; s < samples; ++s) {
                    const double u = (x + (s + 0.5) / samples - left) / p;  // periods from the left end
                    const bool inLine = u >= 0 && u < n && (u - std::floor(u)) < 0.5;
                    acc += inLine ? dark : light;
                }
                img.at<uchar>(y, x) = cv::saturate_cast<uchar>(acc / samples);
            }
        }
        return img;
    }
};

} // namespace wedgetest
