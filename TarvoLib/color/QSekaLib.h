#pragma once
// Automatic 24-patch colour-chart run (kind 4 with colorMethod 0): loads the
// photograph, finds the chart without operator-drawn regions, samples every
// patch, writes the measured colours (B, G, R) into the caller's grids and
// the output, and evaluates them (mean Lab errors, white balance of the
// bottom row, CIE76).
//
// Locating: candidate patches are dark-framed quadrilaterals of adaptive
// threshold images (several neighbourhood sizes, so that the gaps between
// dark patches separate them whatever the chart's size in the frame); a
// perspective lattice of the chart's rows x columns is fitted to them with
// stray candidates left out (ColorChartLattice), every patch is sampled on
// the unblurred photograph, and the orientation (0 or 180 degrees) is chosen
// by comparison with the reference colours.
//
// A run that cannot measure stores a negative code in the output's errCode
// and clears the caller's measured and difference grids, so no earlier
// colours pass for this photograph's: an unreadable photograph, no chart
// (or only part of one, or a grid without the chart's colours), and a chart
// with a patch that is covered, cut by the border or uneven (glare). The
// output's errText says why the chart was refused, naming every patch at
// fault.
#include "Color24Input.h"
#include "Color24Output.h"
#include "ObjectBase.h"
#include "SColorChecker.h"
#include "StatusCodes.h"

#include <QString>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

class ColorChartLattice;

class QSekaLib : public ObjectBase
{
public:
    explicit QSekaLib(ObjectBase* in);
    ~QSekaLib() override;

    void FindMacbeth();
    Color24Output* getOutput() const { return m_pOut; }

    // The convex four-vertex polygon approximating CONTOUR, or an empty list.
    // The approximation is tried at accuracies of 2 pixels up to
    // MAXACCURACY (at least 7), the first giving four vertices taken.
    static std::vector<cv::Point> findQuad(const std::vector<cv::Point>& contour, int minSize, int maxAccuracy = 7);
    // Grid of the chart fitted to the candidate boxes and sampled on CLEAN
    // (B, G, R). The result owns its two matrices. VALID is false when no
    // chart lattice fits the candidates, its colours are not the chart's,
    // or a patch of it is not clean (the code and reason are kept for the
    // run's output).
    SColorChecker findColorChecker(const std::vector<cv::RotatedRect>& boxes, const cv::Mat& clean, bool& valid);
    // Sum over patches and channels of (reference - values)^2, over the
    // patches whose USE entry (8-bit, rows x cols) is not 0; all without USE.
    double checkColorChecker(const cv::Mat& values, const cv::Mat& use = cv::Mat()) const;
    // Candidate patches of PHOTO (B, G, R) for a chart of PATCHES patches,
    // as rotated boxes in photograph pixels.
    static std::vector<cv::RotatedRect> findCandidates(const cv::Mat& photo, int patches);
    // Mean colour of the pixels of RECT inside IMAGE (fourth element 0).
    static cv::Scalar rectAverage(const cv::Rect& rect, const cv::Mat& image);
    static double pointDistance(int x1, int y1, int x2, int y2);

    QString m_imgPath;
    Color24Output* m_pOut = nullptr;  // belongs to the caller

private:
    TARVORETURN locateAndMeasure(const cv::Mat& photo);
    bool sampleChart(ColorChartLattice& lattice, const std::vector<cv::RotatedRect>& boxes, const cv::Mat& clean,
                     SColorChecker& result, bool& valid);
    void clearCallerGrids();
    // Code and reason of the last findColorChecker that found no valid chart.
    TARVORETURN m_failCode = TARVO_ERROR_CHART_NOT_FOUND;
    std::string m_why;       // the reason of a failed run, for the log and errText
    QString m_reason;        // the same reason in the operator's language

    int m_rows = 0, m_cols = 0, m_patches = 0;
};
