#pragma once
#include <vector>
#include <opencv2/core.hpp>

// Where chart points lie in a photograph: a plane projection (homography)
// from chart units to undistorted image pixels, followed by one-parameter
// radial lens distortion about the image centre. An image point at distance
// r from the centre stands for the undistorted point at r * (1 + k (r/R)^2),
// R the half diagonal. Fitted from matched chart and image points.
class ChartModel
{
public:
    explicit ChartModel(const cv::Size& imageSize = cv::Size());

    // Least-squares fit of the projection; with `fitDistortion` also k.
    // Needs at least 4 points (k: at least 6). Returns false on a degenerate set.
    bool fit(const std::vector<cv::Point2d>& chartPts, const std::vector<cv::Point2d>& imagePts, bool fitDistortion);

    cv::Point2d map(const cv::Point2d& chartPt) const;
    // Image pixels per chart unit near a chart point (mean of both axes).
    double localScale(const cv::Point2d& chartPt) const;
    // Largest distance between a fitted image point and its model position.
    double maxResidual() const { return m_maxResidual; }
    double k() const { return m_k; }

private:
    cv::Point2d undistort(const cv::Point2d& p, double k) const;
    cv::Point2d distort(const cv::Point2d& p) const;
    double fitProjection(const std::vector<cv::Point2d>& chartPts, const std::vector<cv::Point2d>& imagePts, double k,
                         cv::Matx33d& h) const;

    cv::Point2d m_centre;
    double m_R2 = 1.0;
    cv::Matx33d m_h = cv::Matx33d::eye();
    double m_k = 0.0;
    double m_maxResidual = 0.0;
};
