#pragma once
// Automatic 24-patch colour-chart run (kind 4 with colorMethod 0): loads the
// photograph, finds the chart without operator-drawn regions, samples every
// patch, writes the measured colours (B, G, R) into the caller's grids and
// the output, and evaluates them (mean Lab errors, white balance of the
// bottom row, CIE76).
//
// Locating: candidate patches are dark-framed quadrilaterals of an adaptive
// threshold image; the chart's grid is fitted to their centres (any
// rotation), sampled on the unblurred photograph, and its orientation (0 or
// 180 degrees) chosen by comparison with the reference colours. More
// candidates than patches are split into two groups by k-means first.
//
// A run that cannot measure stores a negative code in the output's errCode
// (unreadable photograph, no chart, a chart that is cut by the border or
// does not fit its candidates) and clears the caller's measured and
// difference grids, so no earlier colours pass for this photograph's.
#include "Color24Input.h"
#include "Color24Output.h"
#include "ObjectBase.h"
#include "SColorChecker.h"
#include "StatusCodes.h"

#include <QString>
#include <opencv2/core.hpp>
#include <vector>

class QSekaLib : public ObjectBase
{
public:
    explicit QSekaLib(ObjectBase* in);
    ~QSekaLib() override;

    void FindMacbeth();
    Color24Output* getOutput() const { return m_pOut; }

    // The convex four-vertex polygon approximating CONTOUR, or an empty list.
    static std::vector<cv::Point> findQuad(const std::vector<cv::Point>& contour, int minSize);
    // Grid of the chart fitted to the candidate boxes and sampled on CLEAN
    // (B, G, R). The result owns its two matrices. VALID is false when the
    // fit has no area, a sampling square leaves the photograph, or the
    // candidates do not sit on the grid.
    SColorChecker findColorChecker(const std::vector<cv::RotatedRect>& boxes, const cv::Mat& clean, bool& valid);
    // Sum over patches and channels of (reference - values)^2.
    double checkColorChecker(const cv::Mat& values) const;
    // Mean colour of the pixels of RECT inside IMAGE (fourth element 0).
    static cv::Scalar rectAverage(const cv::Rect& rect, const cv::Mat& image);
    static double pointDistance(int x1, int y1, int x2, int y2);

    QString m_imgPath;
    Color24Output* m_pOut = nullptr;  // belongs to the caller

private:
    TARVORETURN locateAndMeasure(const cv::Mat& photo);
    void clearCallerGrids();

    int m_rows = 0, m_cols = 0, m_patches = 0;
};
