#pragma once
// Perspective of a distortion chart, told apart from the lens. A chart held
// at a tilt shows keystone: its rows and columns converge, which an ideal
// grid built from the steps at the centre reads as lens distortion (with the
// wrong sign as often as not). The fit here models every traced point p of
// lattice position (i, j) as the lens's picture of a point of a plane seen in
// perspective:
//     U(p) = H(i, j),   U(p) = c + (p - c) (1 + k1 r^2 + k2 r^4),
// r = |p - c| / R, c the lens centre, R the normalising radius and H a
// homography (a projective map of the lattice); the lens and the homography
// are fitted together by least squares. A homography maps straight lines to
// straight lines and the lens bends them, so the two are told apart wherever
// the chart holds enough rows and columns; a chart whose bending the fit
// cannot pin down is reported as such.
//
// A chart square to the camera (a homography that is affine within a small
// part of a pixel over the chart) is left to the analysers' own ideal grid.
#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <map>
#include <utility>
#include <vector>

class DistortPerspectiveFit
{
public:
    enum Outcome
    {
        SquareOn,    // no perspective worth taking out: nothing changed
        Tilted,      // perspective taken out of the ideal points and the TV distortion
        Unresolved   // tilted, and tilt and lens cannot be told apart
    };

    struct LatticePoint
    {
        int i = 0;  // column on the chart
        int j = 0;  // row on the chart
        cv::Point2d pos;  // traced position in the picture
    };

    // Outcome of a fit over the traced points.
    struct Fit
    {
        Outcome outcome = SquareOn;
        cv::Matx33d H = cv::Matx33d::eye();  // lattice -> undistorted, normalised about the centre
        double k1 = 0.0, k2 = 0.0;
        double rmsPx = 0.0;          // residual of the fit in pixels
        double perspectivePx = 0.0;  // largest departure of H from its affine tangent over the chart
        double tvSigma = 0.0;        // standard error of the TV distortion the lens gives, pp
        double c3 = 0.0, c3Sigma = 0.0;  // cubic coefficient over the chart's radii, its standard error
        double tv = 0.0;             // SMIA TV distortion with the perspective taken out, %
        bool haveTv = false;
        // Per point: where the undistorted lens shows it (picture pixels), and
        // 0 for a point the fit left out as no part of the chart.
        std::vector<cv::Point2d> ideal;
        std::vector<uchar> inlier;
    };

    // Departure of the homography from its affine tangent, in pixels, above
    // which a chart counts as tilted.
    static constexpr double kTiltPx = 0.5;
    // Largest standard error of the TV distortion (pp) at which a tilted
    // chart's lens still counts as told apart from its tilt.
    static constexpr double kTvSigmaLimit = 0.1;
    // Largest standard error of the cubic coefficient, as a share of the
    // coefficient (of KC3FLOOR at least), at which the lens still counts as
    // told apart from the tilt.
    static constexpr double kC3SigmaShare = 0.075;
    static constexpr double kC3Floor = 0.02;
    // Residual (pixels) beyond which a point is no part of the chart, at the
    // least.
    static constexpr double kOutlierPx = 1.5;
    // Largest residual (pixels) of a fit that describes the chart.
    static constexpr double kRmsLimit = 1.0;

    // Fits POINTS about the lens centre CENTRE with the normalising radius R.
    // Points the fit leaves far off are left out of it, the first one (the
    // chart's centre point) never. Fewer than nine points give SquareOn.
    static Fit fit(const std::vector<LatticePoint>& points, const cv::Point2d& centre, double R);

    // Replaces the ideal points of MATCHES (traced x, traced y, ideal x,
    // ideal y; one entry per element of LATTICE, in the same order) by the
    // fit's when the chart is tilted, drops the points the fit leaves far
    // off, and puts its TV distortion into *TV. The outcome tells which; for
    // SquareOn and Unresolved nothing is changed.
    static Outcome apply(const std::vector<cv::Point2i>& lattice, std::vector<CvScalar>& matches,
                         const cv::Point2d& centre, double R, float* tv);

    // Normalising radius of the distortion figures: the distance from CENTRE
    // to the farthest corner of the analysis ROI.
    static double roiRadius(const cv::Point2d& centre);

    // The frame SMIA TV distortion is read on, in lattice indices: the
    // outermost rows above and below row 0 that hold the centre column's
    // point and miss fewer than four of row 0's points, and the outermost
    // columns present in both rows. All zero where a side has no such row
    // or column.
    struct Frame
    {
        int top = 0, bottom = 0, left = 0, right = 0;
        bool complete() const { return top != 0 && bottom != 0 && left != 0 && right != 0; }
    };
    static Frame smiaFrame(const std::map<std::pair<int, int>, cv::Point2d>& at);

    // Lens of the fit: the undistorted point of a normalised point Q, and the
    // inverse.
    static cv::Point2d undistort(const cv::Point2d& q, double k1, double k2);
    static cv::Point2d distort(const cv::Point2d& u, double k1, double k2);
};
