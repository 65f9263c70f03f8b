#pragma once
// Field of view (kind 12): diagonal, horizontal and vertical angles of the
// camera, in radians, by one of three ways chosen by the input's flags:
//   - angle card (scaAng, takes precedence): a thin circle whose diameter
//     spans the card's minimum angle; the circle is found along four oblique
//     rays from the picture centre, fitted through three of its points, and
//     taken only when a thin line runs along it (no card, no angles);
//   - typed values (externPara): half-extents X, Y and distance D;
//   - scale card: two perpendicular dark rulers with evenly spaced marks
//     crossing in the middle of the picture; X and Y are the distances from
//     the left and the top picture edge to the crossing, counted in mark
//     pitches (one pitch is one unit of D).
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
    // A ruler line: across = offset + slope * along (y of x for the
    // horizontal ruler, x of y for the vertical one), and its width.
    struct Ruler
    {
        double offset = 0.0, slope = 0.0, width = 0.0;
    };
    // Crossing point and the pitch counts; sets X, Y and m_nRet. 0 or -1.
    TARVORETURN findScaleInfo();
    // The ruler through the central two fifths of the card along x (ALONGX)
    // or y, fitted to the line's darkness centroids. -1 when none stands out.
    TARVORETURN findRuler(const cv::Mat& dark, bool alongX, Ruler& ruler);
    // Crossing of the two rulers found.
    TARVORETURN findOriginAxis(cv::Point2f& origin);
    // Marks of RULER from a thin band on both sides of its line; COUNT is the
    // number of mark pitches between the picture's edge and ORIGIN (its
    // position along the ruler), from the marks' positions against their
    // index. -1 with fewer than five marks or marks not evenly spaced.
    TARVORETURN findRulerMarks(const cv::Mat& dark, bool alongX, const Ruler& ruler, const Ruler& other,
                               float origin, float* count);
    // X and Y from the marks of both rulers.
    TARVORETURN findTwoAxis(const cv::Mat& dark, float ox, float oy);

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
    // The middle of the thin line at CROSSING on the ray START -> END: half
    // way between the places where the line's contrast against the card
    // falls to half, looked for no further than REACHIN towards the start
    // and REACHOUT away from it. CROSSING itself when no such line shows.
    cv::Point2f lineMiddleOnRay(const cv::Mat& grey, cv::Point2f start, cv::Point2f end, cv::Point2f crossing,
                                float reachIn, float reachOut);
    // Whether a thin line (dark or light against the card on both sides)
    // runs along at least half of the circle of radius R about CENTRE that
    // lies on the picture, at least half of the circle lying on it.
    bool thinCircleShows(const cv::Mat& grey, cv::Point2f centre, float r);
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
    Ruler m_horRuler, m_verRuler;     // scale-card rulers
    TARVORETURN m_nRet = TARVO_OK;

private:
    // The run itself; doExcute stores its code in the output record.
    TARVORETURN runKind();

    FovInput* input() const;
    FovOutput* output() const;
    cv::Mat picture() const;          // m_pImg as a matrix header (no copy)

    FovInput* m_pFovInput = nullptr;  // m_pInput as its record type; null when it is not one
};
