#pragma once
// Grid-chart run of the distortion measurement: dark lines on a light ground.
// Thresholds and thins the grid lines, marks crossing candidates by their
// corner response, turns each mark into one crossing centre, finds the cell
// around the image centre with the step vectors, counts the crossings on each
// side of the centre, tilts the steps along the central row and column, pairs
// every crossing with its ideal position and fits the radial coefficients
// about the lens centre. A grid held at a tilt gets its perspective fitted out
// with the lens (DistortPerspectiveFit) or, where the two cannot be told
// apart, fails with its own code.
// The shared steps (centre cell, TV distortion, axis tilt, matching, radial
// figures) are those of DistortGridAlg; the results reach the owning
// QDistortLib (its members) and the working state of DistortState.h.
//
// Order of use: constructor, doGridAnalysis once, destructor. The owner's
// m_reErrCode carries the outcome.
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <set>
#include <utility>
#include <vector>

class QDistortLib;

class DistortGridRun
{
public:
    explicit DistortGridRun(QDistortLib* lib);
    ~DistortGridRun();
    DistortGridRun(const DistortGridRun&) = delete;
    DistortGridRun& operator=(const DistortGridRun&) = delete;

    // Whole run on the owner's prepared grey image, pitches and centre.
    void doGridAnalysis();
    // Threshold, thinning, Harris marks, tracing and coefficient fit.
    void DetectGrids(IplImage* gray);
    // Zhang-Suen thinning in place; foreground is 255, the one-pixel border
    // is never changed.
    static void thinImage(cv::Mat& img);
    // MARKS (8-bit, 255 or 0): where cv::cornerHarris(src, dst, 2, 3, 0.04)
    // exceeds a twentieth of its largest value. The response is computed
    // tile by tile on all cores and never held for the whole picture.
    static void harrisMarks(const cv::Mat& src, cv::Mat& marks);
    // Hands the lists and step vectors to the owner (also after a failure).
    void copyResultsToLib();

    // Crossings from the Harris marks, centre cell, TV distortion, side
    // counts, axis tilt and matching; status in the owner's m_reErrCode.
    void generateStdAnTracing(cv::Mat& harrisMask, cv::Mat& skeleton, cv::Mat& lineImage);
    // One Harris mark at (*row, *col): records a crossing centre when
    // skeleton lines leave the search window on all four sides, clears the
    // marks around it, then merges crossing-mask marks that lie close.
    void findCrossCenter(cv::Mat& harrisMask, cv::Mat& skeleton, cv::Mat& lineImage, cv::Mat& crossMask, int* row,
                         int* col);
    // Crossings left/right of the centre in the central row band and above/
    // below it in the central column band, the bands narrowed until the
    // counts fit into the mask. Always 0.
    static TARVORETURN findStdPtNumInHorVer(const cv::Mat& mask, const CvPoint& centre, int pitchX, int pitchY,
                                            CvPoint* leftRight, CvPoint* upDown);

    // Read access for tests and callers.
    const cv::Mat& crossMask() const { return m_crossMask; }
    void setCrossWindow(int unit) { m_nCrossWin = unit; }
    void setCenterSeq(CvSeq* seq) { m_pCenterSeq = seq; }

private:
    // Moves CENTRE to the crossing of the two grey grid lines through it,
    // each fitted from its darkness profiles on both sides of the crossing.
    // False (CENTRE unchanged) when the lines cannot be fitted.
    bool refineCrossing(const cv::Mat& gray, CvPoint2D32f* centre) const;
    // Column-major order of the merge scan: (x, y).
    using MaskKey = std::pair<int, int>;
    void mergeCrossMarks(cv::Mat& crossMask, const MaskKey* added);
    bool mergeWindowHoldsOthers(const cv::Mat& crossMask, int x, int y) const;
    void failStep(TARVORETURN code, const char* why);
    // Column and row of each match's ideal point on the grid.
    std::vector<cv::Point2i> latticeOfMatches() const;

    QDistortLib* m_pLib = nullptr;
    IplImage* m_pBinImg = nullptr;
    IplImage* m_pGrayImg = nullptr;
    int m_nCrossWin = 0;
    int m_nPitchY = 0;
    int m_nPitchX = 0;
    int m_nCenterY = 0;
    int m_nCenterX = 0;
    CvPoint* m_pCellCorners = nullptr;
    CvPoint* m_pGridExtremes = nullptr;
    int m_nUpCnt = 0;
    int m_nDownCnt = 0;
    int m_nLeftCnt = 0;
    int m_nRightCnt = 0;
    CvPoint2D32f m_horStep;
    CvPoint2D32f m_verStep;
    CvSeq* m_pCenterSeq = nullptr;
    cv::Mat m_crossMask;
    CvSeq* m_pStdSeq = nullptr;
    float m_fHorSlope = 0.0f;
    float m_fVerSlope = 0.0f;
    std::vector<CvPoint2D32f> m_forDetaR;
    std::vector<float> m_rRangek;
    CvPoint m_crossBoxMin;
    CvPoint m_crossBoxMax;
    std::vector<CvScalar> m_matchVec;
    std::vector<CvPoint3D32f> m_stdVec;
    std::vector<CvScalar> m_traVec;
    CvPoint m_centerCross;

    // Marks of the crossing mask whose merge window may hold another mark;
    // every other mark is left unchanged by a merge pass.
    std::set<MaskKey> m_mergePending;
};
