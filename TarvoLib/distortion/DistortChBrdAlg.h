#pragma once
// Chessboard distortion analyser: finds the inner corners of one chessboard
// with their row and column on the board (ChessboardLattice), builds the
// ideal grid from the corner nearest the picture centre and the steps along
// the central row and column, takes the SMIA TV distortion from the
// outermost complete rows and fits the radial models about the lens centre
// through the routine it shares with the grid analyser. A board held at a
// tilt gets its perspective fitted out with the lens (DistortPerspectiveFit)
// or, where the two cannot be told apart, fails with its own code. A picture
// without a board, or a board without complete rows above and below the
// centre, fails with a code. One
// analyser per standard run; results go back to the owning frame.
#include "ChessboardLattice.h"
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>
#include <vector>

class QDistortLib;

class DistortChBrdAlg
{
public:
    explicit DistortChBrdAlg(QDistortLib* lib);
    ~DistortChBrdAlg();
    DistortChBrdAlg(const DistortChBrdAlg&) = delete;
    DistortChBrdAlg& operator=(const DistortChBrdAlg&) = delete;

    // Runs the detection on the owner's grey working image; the status ends
    // in the owner's m_reErrCode, the lists in the owner's members.
    void doChBrdAnalysis();
    void publishResults();

    void DetectSquares(IplImage* gray);
    // Ideal grid, matches, TV distortion, centre cell and outer corners from
    // the board's corners; the status in the owner's m_reErrCode.
    void generateStdAnTracing(const std::vector<ChessboardLattice::Node>& corners);

    QDistortLib* m_pDistortLib = nullptr;
    IplImage* m_pimgGrayt = nullptr;
    CvSeq* m_pCenterSeq = nullptr;
    int m_squareH = 0;
    int m_squareW = 0;
    int m_imgCenterRow = 0;
    int m_imgCenterCol = 0;
    CvPoint* m_pCenterCorners = nullptr;
    CvPoint* m_pOuterCorners = nullptr;
    CvPoint m_centerPt = {0, 0};
    CvPoint m_topPt = {0, 0};
    CvPoint m_bottomPt = {0, 0};
    cv::Mat m_cornerMark;
    CvPoint2D32f m_horPitch = {0, 0};
    CvPoint2D32f m_verPitch = {0, 0};
    CvSeq* m_pStdSeq = nullptr;
    std::vector<float> m_radialRatio;
    std::vector<CvPoint2D32f> m_radialBins;
    std::vector<CvScalar> mchSrcDst;
    // Column and row on the board of each match.
    std::vector<cv::Point2i> m_lattice;
    float m_slopeHor = 0.0f;
    float m_slopeVer = 0.0f;

private:
    void failStep(const char* why);
};
