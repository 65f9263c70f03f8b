#pragma once
#include <vector>
#include <opencv2/core.hpp>

// The geometry of the charts our locators find, written down once. Every
// figure is in chart units with the origin at the chart's centre, x to the
// right and y downwards. ChartRenderer paints a layout, ChartPhotograph takes
// simulated photographs of it, and the locators predict where to look from it.
//
// Shared elements:
// - circle markers: a black disc with a light concentric hole, listed
//   top-left, top-right, bottom-right, bottom-left;
// - slanted squares: dark squares turned by `squareAngle` degrees whose four
//   edges are the slanted edges for SFR measurement;
// - lines: thin dark frame lines (eSFR) or thick bars (SFRplus), given by the
//   two end points of their centre line.
struct ChartLayout
{
    enum Kind { Hdr36 = 0, Esfr = 1, SfrPlus7 = 2, SfrPlus9 = 3 };

    struct Square {
        cv::Point2d centre;
        double side = 0;
        int group = 0;   // eSFR: field group (0 centre, 1 axes, 2 diagonals); SFRplus: grid row
        int index = 0;   // position in its group; SFRplus: grid column
        // Corner i (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left)
        // of the square turned by `angleDeg` (positive: clockwise on screen).
        cv::Point2d corner(int i, double angleDeg) const;
    };

    // A TV-line wedge of five dark lines converging from `wideWidth` to
    // `narrowWidth` over `length`. `dir` is the wedge direction code:
    // 0 lines vertical, widest at the top; 1 lines vertical, widest at the
    // bottom; 2 lines horizontal, widest at the left; 3 lines horizontal,
    // widest at the right. `box` is the wedge with a light margin around it.
    struct Wedge {
        cv::Point2d centre;
        double length = 0, wideWidth = 0, narrowWidth = 0;
        int dir = 0;
        cv::Rect2d box;
        // The five dark lines as quadrilaterals.
        std::vector<std::vector<cv::Point2d>> lineQuads() const;
    };

    struct Line {
        cv::Point2d a, b;
        double thickness = 0;
    };

    struct Patch {
        cv::Rect2d rect;
        cv::Scalar bgr;
    };

    Kind kind = Esfr;
    double width = 0, height = 0;
    cv::Scalar background, squareTone, ink;

    double markerRadius = 0, markerHole = 0;
    std::vector<cv::Point2d> markers;

    double squareAngle = 0;
    std::vector<Square> squares;
    int gridRows = 0, gridCols = 0;                  // SFRplus grid size
    std::vector<cv::Point> areaCells;                // SFRplus grid cells (col, row) taken by the areas

    std::vector<Wedge> wedges;                       // eSFR, in the order the analyser expects
    std::vector<Line> lines;                         // eSFR frame: top, bottom, left, right; SFRplus bars: top, bottom
    std::vector<Patch> patches;                      // painted grey and colour patches
    cv::Rect2d colourArea, greyArea;                 // SFRplus 4 x 5 areas
    std::vector<std::vector<cv::Rect2d>> uniformRows; // SFRplus light-uniformity patches per row

    static ChartLayout make(Kind kind);

    // Reflectance of an optical density as an 8-bit sRGB value.
    static double densityToValue(double density, double white = 0.85);
};
