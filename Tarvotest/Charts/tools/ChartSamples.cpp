// Draws the sample picture of every chart of the starter catalogue into
// <Charts folder>/<family>/<chart>.png, and makes sure the custom-chart
// family folder with its (empty) catalogue exists without touching an
// existing one. Usage: ChartSamples <Charts folder>
#include "ChartLayout.h"
#include "ChartRenderer.h"
#include "SDrPatchInfo.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const double kPi = 3.14159265358979323846;
// Fixed size of the drawn samples. The coordinates below are fitted to it: the dot pattern's last
// column, for example, is at 40 + 14 * 40 = 600.
const int kW = 640;
const int kH = 480;

// 8-bit value of a patch of optical density D (sRGB-like gamma).
int greyOfDensity(double d)
{
    // The density gives a reflectance of 10^-D, which is then gamma encoded: D = 0 gives 255, D =
    // 1 gives 0.1^(1/2.2) * 255 = 90 and D = 2 gives 31.
    return int(std::lround(255.0 * std::pow(std::pow(10.0, -d), 1.0 / 2.2)));
}

// Each call returns a new three-channel image, so a drawing function can paint on its result
// without touching another chart.
cv::Mat canvas(int grey = 200) { return cv::Mat(kH, kW, CV_8UC3, cv::Scalar::all(grey)); }

cv::Mat slantedEdge()
{
    cv::Mat m = canvas(190);
    const cv::Point2d c(kW / 2.0, kH / 2.0);
    const double a = 5.0 * kPi / 180.0, s = 120;
    std::vector<cv::Point> sq;
    for (int k = 0; k < 4; ++k) {
        // The corners lie on a circle of radius 120 * sqrt(2), 90 degrees apart and starting at 45
        // + 5, which makes a square of side 240 tilted by 5 degrees. The first corner is at 50
        // degrees: (320 + 109, 240 + 130) = (429, 370).
        const double t = a + kPi / 4 + k * kPi / 2;
        sq.emplace_back(int(c.x + s * std::sqrt(2.0) * std::cos(t)), int(c.y + s * std::sqrt(2.0) * std::sin(t)));
    }
    cv::fillConvexPoly(m, sq, cv::Scalar::all(40), cv::LINE_AA);
    // A zero kernel size lets OpenCV derive the kernel from the sigma of 1.2. The blur spreads the
    // edge over a few pixels instead of leaving a hard step.
    cv::GaussianBlur(m, m, cv::Size(0, 0), 1.2);
    return m;
}

cv::Mat tvLineWedge()
{
    cv::Mat m = canvas(235);
    // Five black lines converging from left to right.
    for (int i = 0; i < 5; ++i) {
        // The wedge is built column by column, because both the distance between the lines and
        // their thickness shrink with x. The spacing falls from 40 at the left end to just over 10
        // at the right. A line covers about half the spacing, so lines and gaps stay about equal.
        // At x = 320, f is 0.5, the spacing 25 and half 6.25, so the top line (i = 0, centre 190)
        // runs from row 183 to row 196.
        for (int x = 60; x < kW - 60; ++x) {
            const double f = double(x - 60) / (kW - 120);
            const double spacing = 40.0 * (1.0 - 0.75 * f);
            const double yc = kH / 2.0 + (i - 2) * spacing;
            const double half = spacing / 4.0;
            cv::line(m, cv::Point(x, int(yc - half)), cv::Point(x, int(yc + half)), cv::Scalar::all(25));
        }
    }
    for (int v = 1; v <= 9; ++v) {
        // The labels stand at the tenths of the wedge, 52 pixels apart, from x = 112 to x = 528.
        // The multiplication comes before the division so that the integer result is exact.
        const int x = 60 + (kW - 120) * v / 10;
        cv::putText(m, std::to_string(v * 100), cv::Point(x - 14, kH - 90), cv::FONT_HERSHEY_SIMPLEX, 0.4,
                    cv::Scalar::all(25), 1, cv::LINE_AA);
    }
    return m;
}

cv::Mat siemensStar()
{
    cv::Mat m = canvas(200);
    const cv::Point2d c(kW / 2.0, kH / 2.0 - 20);
    const double r = 150;
    const int sectors = 36;
    // Each sector spans 10 degrees and only the even ones are filled, which gives 18 dark spokes
    // with equally wide gaps.
    for (int k = 0; k < sectors; k += 2) {
        std::vector<cv::Point> poly{cv::Point(int(c.x), int(c.y))};
        for (int j = 0; j <= 8; ++j) {
            // The arc is approximated by eight chords of 1.25 degrees, and the centre point put in
            // first closes the spoke. For k = 2 the arc runs from 20 to 30 degrees.
            const double t = 2 * kPi * (k + j / 8.0) / sectors;
            poly.emplace_back(int(c.x + r * std::cos(t)), int(c.y + r * std::sin(t)));
        }
        cv::fillPoly(m, std::vector<std::vector<cv::Point>>{poly}, cv::Scalar::all(30), cv::LINE_AA);
    }
    // The star chart's grey steps are those of the 16-step layout.
    const SDrPatchInfo steps = getPatchInfo(DR_16_ISO14524);
    // The patches are 30 wide at a pitch of 35. With sixteen of them the last spans 565 to 595,
    // inside the canvas, and the row at kH - 60 = 420 lies below the star, which ends at 370.
    for (int i = 0; i < steps.nPatch; ++i) {
        const int x = 40 + i * 35;
        cv::rectangle(m, cv::Rect(x, kH - 60, 30, 40), cv::Scalar::all(greyOfDensity(steps.pDensity[i])), cv::FILLED);
    }
    return m;
}

// The charts the automatic locators find are drawn by the same renderer the
// locators are tested with.
cv::Mat rendered(ChartLayout::Kind kind)
{
    return ChartRenderer(ChartLayout::make(kind), kW).render();
}

cv::Mat greySteps(enDrType type)
{
    cv::Mat m = canvas(128);
    cv::Rect chart(kW / 2 - 200, kH / 2 - 200, 400, 400);
    if (type == DR_12_ISO15739)
        chart = cv::Rect(kW / 2 - 200, kH / 2 - 171, 400, 342);
    std::vector<cv::Rect> patches;
    std::vector<float> dens;
    // Fills both lists in parallel: dens[i] is the density painted into patches[i] below.
    calcPatches(chart, type, patches, dens);
    cv::rectangle(m, chart, cv::Scalar::all(60), cv::FILLED);
    for (size_t i = 0; i < patches.size(); ++i) {
        cv::Rect p = patches[i];
        // Each patch grows about its own centre to 10/7 of its size, so the given rectangle covers
        // the middle 70 percent of the painted one. A width of 28 moves x left by 6 and becomes
        // 40. The position has to be shifted first, since it is computed from the old width and
        // height.
        p.x -= p.width * 3 / 14;
        p.y -= p.height * 3 / 14;
        p.width = p.width * 10 / 7;
        p.height = p.height * 10 / 7;
        // The intersection with the chart keeps an enlarged border patch from spilling onto the
        // surrounding canvas.
        cv::rectangle(m, p & chart, cv::Scalar::all(greyOfDensity(dens[i])), cv::FILLED);
    }
    return m;
}

// The grey family's charts: a 20-step strip (Q13) above the two rows of a
// two-row step chart (RM1101, 2 x 9).
cv::Mat greyScales()
{
    cv::Mat m = canvas(128);
    static const double q13[20] = {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95,
                                   1.05, 1.15, 1.25, 1.35, 1.45, 1.55, 1.65, 1.75, 1.85, 1.95};
    for (int i = 0; i < 20; ++i)
        cv::rectangle(m, cv::Rect(20 + i * 30, 40, 30, 120), cv::Scalar::all(greyOfDensity(q13[i])), cv::FILLED);
    static const double rm[9] = {0.15, 0.26, 0.37, 0.51, 0.67, 0.85, 1.09, 1.40, 1.85};
    for (int i = 0; i < 9; ++i) {
        cv::rectangle(m, cv::Rect(50 + i * 60, 220, 60, 100), cv::Scalar::all(greyOfDensity(rm[i])), cv::FILLED);
        // The lower row runs in the opposite direction, so the darkest step stands under the
        // lightest. The middle column (i = 4) has density 0.67 in both rows.
        cv::rectangle(m, cv::Rect(50 + i * 60, 320, 60, 100), cv::Scalar::all(greyOfDensity(rm[8 - i])), cv::FILLED);
    }
    return m;
}

// Mild barrel distortion about the picture centre.
cv::Point2d barrel(double x, double y)
{
    // Distances are normalised by the half diagonal, here 400, so r2 is 1 in the picture corners
    // and the pull towards the centre is strongest there. The corner (0, 0) has k = 0.92 and moves
    // to (25.6, 19.2), while the centre stays where it is.
    const double cx = kW / 2.0, cy = kH / 2.0, n = std::hypot(cx, cy);
    const double dx = (x - cx) / n, dy = (y - cy) / n, r2 = dx * dx + dy * dy;
    const double k = 1.0 - 0.08 * r2;
    return cv::Point2d(cx + dx * k * n, cy + dy * k * n);
}

cv::Mat chessboard()
{
    cv::Mat m = canvas(255);
    const int cols = 12, rows = 9;
    const double sx = double(kW - 40) / cols, sy = double(kH - 40) / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Squares with an odd index sum are left as white canvas, so the top left square is
            // black.
            if ((r + c) % 2)
                continue;
            std::vector<cv::Point> q;
            for (const cv::Point2d& p : {cv::Point2d(20 + c * sx, 20 + r * sy), cv::Point2d(20 + (c + 1) * sx, 20 + r * sy),
                                          cv::Point2d(20 + (c + 1) * sx, 20 + (r + 1) * sy),
                                          cv::Point2d(20 + c * sx, 20 + (r + 1) * sy)}) {
                // Only the corners are distorted and the sides stay straight. Squares that touch
                // compute their common corner from the same values, so they meet in the same pixel
                // after truncation.
                const cv::Point2d d = barrel(p.x, p.y);
                q.emplace_back(int(d.x), int(d.y));
            }
            cv::fillConvexPoly(m, q, cv::Scalar::all(0), cv::LINE_AA);
        }
    return m;
}

// The lines of a grid chart (what the grid analysis follows), each through
// the barrel-distorted points of its row or column.
cv::Mat grid()
{
    cv::Mat m = canvas(255);
    const int nx = 16, ny = 12, steps = 64;
    // Maps grid coordinates, which may be fractional, to distorted pixels. Whole values of i and j
    // are crossings of the grid, 37.5 pixels apart horizontally before the distortion.
    const auto at = [&](double i, double j) {
        const cv::Point2d p = barrel(20 + i * (kW - 40) / nx, 20 + j * (kH - 40) / ny);
        return cv::Point(int(std::lround(p.x)), int(std::lround(p.y)));
    };
    for (int i = 0; i <= nx; ++i) {
        std::vector<cv::Point> line;
        // Sampling 65 points along the line makes it follow the curve. The conversion to double
        // matters: in integers, 12 * 1 / 64 would be 0 and the points would collapse onto the
        // crossings.
        for (int k = 0; k <= steps; ++k)
            line.push_back(at(i, double(ny) * k / steps));
        cv::polylines(m, line, false, cv::Scalar::all(0), 2, cv::LINE_AA);
    }
    for (int j = 0; j <= ny; ++j) {
        std::vector<cv::Point> line;
        for (int k = 0; k <= steps; ++k)
            line.push_back(at(double(nx) * k / steps, j));
        cv::polylines(m, line, false, cv::Scalar::all(0), 2, cv::LINE_AA);
    }
    return m;
}

cv::Mat dotPattern()
{
    cv::Mat m = canvas(245);
    // The undistorted dots run from (40, 40) to (600, 440), symmetric about the picture centre.
    // Only their centres are distorted and the radius stays 8. The first dot moves to about (57,
    // 52).
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 11; ++j)
            cv::circle(m, barrel(40 + i * 40, 40 + j * 40), 8, cv::Scalar::all(15), cv::FILLED, cv::LINE_AA);
    return m;
}

cv::Mat colorChecker()
{
    cv::Mat m = canvas(40);
    // The triples are in OpenCV's channel order of blue, green, red, and are listed row by row,
    // six to a row.
    const int bgr[24][3] = {{68, 82, 115}, {130, 150, 194}, {157, 122, 98}, {67, 108, 87}, {177, 128, 133},
                            {170, 189, 103}, {44, 126, 214}, {166, 91, 80}, {99, 90, 193}, {108, 60, 94},
                            {64, 188, 157}, {46, 163, 224}, {150, 61, 56}, {73, 148, 70}, {60, 54, 175},
                            {31, 199, 231}, {149, 86, 187}, {161, 133, 8}, {242, 243, 243}, {200, 200, 200},
                            {160, 160, 160}, {121, 122, 122}, {85, 85, 85}, {52, 52, 52}};
    for (int i = 0; i < 24; ++i) {
        // Patches of 84 at a pitch of 96 leave a dark gap of 12 pixels. Index 8, for example, is
        // row 1, column 2, drawn at (227, 146).
        const int r = i / 6, c = i % 6;
        cv::rectangle(m, cv::Rect(35 + c * 96, 50 + r * 96, 84, 84), cv::Scalar(bgr[i][0], bgr[i][1], bgr[i][2]),
                      cv::FILLED);
    }
    return m;
}

cv::Mat scaleCard()
{
    cv::Mat m = canvas(250);
    cv::line(m, cv::Point(20, kH / 2), cv::Point(kW - 20, kH / 2), cv::Scalar::all(0), 2);
    cv::line(m, cv::Point(kW / 2, 20), cv::Point(kW / 2, kH - 20), cv::Scalar::all(0), 2);
    // Ticks stand every 10 pixels, with a longer one every 50. The remainder is compared with 20
    // because the scale starts at 20, so 20, 70, 120 and also the centre 320 get long ticks.
    for (int x = 20; x <= kW - 20; x += 10)
        cv::line(m, cv::Point(x, kH / 2 - (x % 50 == 20 ? 14 : 6)), cv::Point(x, kH / 2 + (x % 50 == 20 ? 14 : 6)),
                 cv::Scalar::all(0), 1);
    for (int y = 20; y <= kH - 20; y += 10)
        cv::line(m, cv::Point(kW / 2 - (y % 50 == 20 ? 14 : 6), y), cv::Point(kW / 2 + (y % 50 == 20 ? 14 : 6), y),
                 cv::Scalar::all(0), 1);
    return m;
}

cv::Mat angleCard()
{
    cv::Mat m = canvas(250);
    const cv::Point c(kW / 2, kH - 20);
    for (int deg = 10; deg <= 170; deg += 10) {
        // The sine is subtracted below because rows count downwards, so 90 degrees points up to
        // (320, 20). Flat rays end outside the picture, at x = 753 for 10 degrees, and are clipped
        // by OpenCV.
        const double t = deg * kPi / 180.0;
        cv::line(m, c, cv::Point(int(c.x + 440 * std::cos(t)), int(c.y - 440 * std::sin(t))), cv::Scalar::all(0),
                 deg % 30 == 0 ? 2 : 1, cv::LINE_AA);
    }
    return m;
}

// The resolution chart: a slanted edge beside TV-line wedges.
cv::Mat edgeAndWedges()
{
    cv::Mat left, right, both;
    // Both halves are squeezed only horizontally, which changes angles: the steep sides of the
    // square, tilted by 5 degrees, end up about 2.5 degrees from the vertical. The equal heights
    // are required by hconcat.
    cv::resize(slantedEdge(), left, cv::Size(kW / 2, kH), 0, 0, cv::INTER_AREA);
    cv::resize(tvLineWedge(), right, cv::Size(kW / 2, kH), 0, 0, cv::INTER_AREA);
    cv::hconcat(left, right, both);
    return both;
}

// A dark frame with a few bright and grey defects.
cv::Mat deadPixels()
{
    cv::Mat m = canvas(12);
    // Centres of the bright defects as x, y. Each is drawn as a disc of radius 3, so it covers
    // several pixels.
    const int pts[][2] = {{80, 60}, {300, 200}, {520, 90}, {410, 380}, {150, 330}, {600, 440}};
    for (const auto& p : pts)
        cv::circle(m, cv::Point(p[0], p[1]), 3, cv::Scalar::all(255), cv::FILLED);
    cv::circle(m, cv::Point(240, 120), 3, cv::Scalar::all(128), cv::FILLED);
    return m;
}

bool save(const fs::path& root, const char* family, const char* name, const cv::Mat& img)
{
    const fs::path dir = root / family;
    std::error_code ec;
    // The error code form does not throw. Its result is not examined, because a folder that could
    // not be made shows up as a failed write below.
    fs::create_directories(dir, ec);
    const std::string path = (dir / (std::string(name) + ".png")).string();
    if (!cv::imwrite(path, img, {cv::IMWRITE_PNG_COMPRESSION, 9})) {
        std::fprintf(stderr, "ChartSamples: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

// Returns 0 when everything was written, 1 when something failed and 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ChartSamples <Charts folder>\n");
        return 2;
    }
    const fs::path root(argv[1]);
    bool ok = true;
    // The &= operator does not short-circuit, so a chart that cannot be written does not keep the
    // later ones from being drawn.
    ok &= save(root, "0", "SlantedEdge", edgeAndWedges());
    ok &= save(root, "0", "SiemensStar", siemensStar());
    ok &= save(root, "0", "eSFR", rendered(ChartLayout::Esfr));
    ok &= save(root, "0", "SFRplus", rendered(ChartLayout::SfrPlus7));
    ok &= save(root, "1", "DeadPixel", deadPixels());
    ok &= save(root, "1", "DotPattern", dotPattern());
    ok &= save(root, "2", "ISO14524_12", greySteps(DR_12_ISO14524));
    ok &= save(root, "2", "ISO14524_16", greySteps(DR_16_ISO14524));
    ok &= save(root, "2", "ISO14524_20", greySteps(DR_20_ISO14524));
    ok &= save(root, "2", "ISO15739_12", greySteps(DR_12_ISO15739));
    ok &= save(root, "2", "HDR36", rendered(ChartLayout::Hdr36));
    ok &= save(root, "3", "GrayScale", greyScales());
    ok &= save(root, "4", "Chessboard", chessboard());
    ok &= save(root, "4", "Grid", grid());
    ok &= save(root, "5", "ColorChecker24", colorChecker());
    ok &= save(root, "6", "WhiteBalance24", colorChecker());
    ok &= save(root, "7", "ScaleCard", scaleCard());
    ok &= save(root, "7", "AngleCard", angleCard());

    // The custom-chart family: created when missing, never overwritten (it
    // holds the operator's own charts).
    std::error_code ec;
    fs::create_directories(root / "8", ec);
    const fs::path custom = root / "8" / "config.ini";
    if (!fs::exists(custom)) {
        // Opening the stream is enough to create the empty file. If that fails, for instance
        // because the folder is missing, the stream tests false and the exit code becomes 1.
        std::ofstream out(custom);
        ok &= bool(out);
    }
    return ok ? 0 : 1;
}
