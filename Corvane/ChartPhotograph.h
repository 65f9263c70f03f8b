#pragma once
#include "ChartLayout.h"
#include <QString>
#include <functional>
#include <opencv2/core.hpp>

class ChartRenderer;

// A simulated photograph of a chart: the rendered chart is placed in the
// frame with a scale, rotation and perspective tilt, bent by radial lens
// distortion, and then blurred, lit unevenly, given noise and JPEG
// compression. `map` gives the photograph position of any chart point, so
// the true position of every chart feature is known.
//
// Distortion model: a point at distance r from the frame centre stands for
// the undistorted point at distance r * (1 + k * (r / R)^2), R the half
// diagonal; k > 0 is barrel, k < 0 pincushion distortion.
class ChartPhotograph
{
public:
    struct Conditions {
        int width = 1600, height = 1200;
        double chartFraction = 0.8;    // chart width as a fraction of the frame width
        cv::Point2d shift;             // chart centre offset, fractions of the frame size
        double rotationDeg = 0;        // positive: clockwise
        double tiltXDeg = 0, tiltYDeg = 0;
        double k = 0;
        double blurSigma = 0;          // Gaussian blur, pixels
        double lightGradient = 0;      // relative brightness change from left to right border
        double vignetting = 0;         // relative darkening at the corners
        double noiseSigma = 0;         // grey levels
        int jpegQuality = 0;           // 0: no compression
        cv::Scalar surround = cv::Scalar(70, 70, 70);
        unsigned seed = 1;
    };
    // The 24-megapixel photograph the timing tools measure: 6000 x 4000,
    // turned 2 degrees, k 0.03, blur 1.2, noise 3, JPEG quality 90.
    static Conditions timing24MP()
    {
        Conditions c;
        c.width = 6000;
        c.height = 4000;
        c.rotationDeg = 2;
        c.k = 0.03;
        c.blurSigma = 1.2;
        c.noiseSigma = 3;
        c.jpegQuality = 90;
        return c;
    }
    // Edits the rendered chart (in chart pixels) before it is photographed,
    // for example to hide a feature.
    using ChartEdit = std::function<void(cv::Mat& chart, const ChartRenderer& renderer)>;

    ChartPhotograph(const ChartLayout& layout, const Conditions& cond, const ChartEdit& edit = ChartEdit());

    const cv::Mat& image() const { return m_image; }
    const Conditions& conditions() const { return m_cond; }
    const ChartLayout& layout() const { return m_layout; }

    // Photograph position of a chart point given in chart units.
    cv::Point2d map(const cv::Point2d& unitPt) const;
    // Length in photograph pixels of one chart unit near a chart point.
    double localScale(const cv::Point2d& unitPt) const;

    bool write(const QString& path) const;

private:
    cv::Point2d distort(const cv::Point2d& undistorted) const;

    ChartLayout m_layout;
    Conditions m_cond;
    cv::Matx33d m_unitToIdeal;   // chart units -> undistorted photograph pixels
    cv::Mat m_image;
};
