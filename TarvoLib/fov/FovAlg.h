#pragma once
// Field of view (kind 12): diagonal, horizontal and vertical angles of the
// camera, in radians, by one of three ways chosen by the input's flags:
//   - angle card (scaAng, takes precedence): a thin circle whose diameter
//     spans the card's minimum angle; the circle is found along four oblique
//     rays from the picture centre and fitted through three of its points;
//   - typed values (externPara): half-extents X, Y and distance D;
//   - scale card: two perpendicular rulers with evenly spaced marks crossing
//     near the picture centre; X and Y are the distances from the left and
//     the top picture edge to the crossing, counted in mark pitches (one
//     pitch is one unit of D).
// The angles are 2 atan(X / D), 2 atan(Y / D) and 2 atan(sqrt(X² + Y²) / D).
// They are written only by a successful run; every failure has its code.
#include "AlgBase.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>

#include <vector>

class FovInput;
class FovOutput;

class FovAlg : public AlgBase
{
public:
    explicit FovAlg(ObjectBase* input);
    ~FovAlg();

    TARVORETURN doExcute() override;

    // Loads the picture named by imgPath and takes the distance; -1 when no
    // picture results.
    TARVORETURN inputParaLoad(FovInput* in);
    // Typed values: X, Y, D from the input, then calFov.
    TARVORETURN externParaCal(FovInput* in);
    // Writes the three angles from X, Y and D. Refuses (TARVO_ERROR_FOV_PARAM_NOT_SET)
    // a distance that is not above 0 and extents that are negative or not finite.
    TARVORETURN calFov();

    // ---- scale card
    // Crossing point and mark pitch; sets X, Y and m_nRet. 0 or -1.
    TARVORETURN findScaleInfo();
    // Centre of gravity of the edge pixels in the 100 x 100 window around
    // (cx, cy). -1 when the window does not fit the picture or holds no edge.
    TARVORETURN findOriginAxis(const cv::Mat& edges, float cx, float cy, cv::Point2f& origin);
    // The 2n x 2n square around (cx, cy) enlarged by f (bilinear); empty when
    // the square does not lie inside SRC or f, n are out of range.
    void setRoiAndScale(const cv::Mat& src, cv::Mat& dst, int cx, int cy, int n, float f);
    // Point (px, py) of an enlarged window back in picture pixels.
    void roiAndScaleRestorePoint(const cv::Mat& win, int cx, int cy, int px, int py, int n, cv::Point2f& out);
    // Ruler bands, mark peaks and pitch from the crossing (ox, oy); sets X and Y.
    TARVORETURN findTwoAxis(const cv::Mat& edges, float ox, float oy);
    // Mean of the first plane per row (or per column) of a rectangle.
    void histPic(const cv::Mat& img, int x, int y, int w, int h, std::vector<float>& out, bool perColumn,
                 bool invert);
    // Number of values above 200 per row (or per column) of a rectangle.
    void histNumPic(const cv::Mat& img, int x, int y, int w, int h, std::vector<int>& out, bool perColumn,
                    bool invert);
    // From the middle outward, the index of the third consecutive zero entry;
    // the profile's end when there is none.
    void searchZeroFromCntr(std::vector<float> profile, int& index, bool upward);
    // One peak (position, count) per group of entries close to the largest count.
    void searchMaxFromLeft(std::vector<int> counts, std::vector<cv::Point2f>& out);
    // The most frequent distance between neighbouring peaks of both lists.
    void findScaleStep(std::vector<cv::Point2f> a, std::vector<cv::Point2f> b, float& pitch);

    // ---- angle card
    // Writes the three angles itself and sets m_nRet.
    void extractCircles();
    // Circle through points found on four rays from (cx, cy); writes the
    // angles. -1 with fewer than three points or no finite circle.
    TARVORETURN findOriginAxisAng(const cv::Mat& grey, float cx, float cy, cv::Point2f& centre);
    // Crossings of the segment (x0, y0) -> (x1, y1) with thin lines, from the start outward.
    void searchLinesOnRay(const cv::Mat& grey, int x0, int y0, int x1, int y1, int& count,
                          std::vector<cv::Point>& crossings);
    // Middle of a thin line (the rarer of the two levels) inside a short run of values.
    bool searchLineInWin(std::vector<float> win, int& k);
    void calCircleBy3Pts(float x1, float y1, float x2, float y2, float x3, float y3, cv::Point2f& centre,
                         float& r);
    // Angles from a circle of radius r spanning the minimum angle, centred at (x, y).
    void calFovByCircle(float r, float x, float y);

    IplImage* m_pImg = nullptr;       // owned; the loaded picture
    float m_fDistance = 0.0f;         // D
    float m_fScaleX = 0.0f;           // X
    float m_fScaleY = 0.0f;           // Y
    bool m_bUseParameters = false;
    cv::Point2f m_ptOrigin;           // scale-card crossing, picture pixels
    TARVORETURN m_nRet = TARVO_OK;

private:
    // The run itself; doExcute stores its code in the output record.
    TARVORETURN runKind();

    FovInput* input() const;
    FovOutput* output() const;
    cv::Mat picture() const;          // m_pImg as a matrix header (no copy)

    FovInput* m_pFovInput = nullptr;  // m_pInput as its record type; null when it is not one
};
