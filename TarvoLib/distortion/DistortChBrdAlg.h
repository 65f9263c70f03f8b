#pragma once
// Chessboard distortion analyser: traces the inner corners of a chessboard
// (Harris corners of the binarised picture that pass a cross test, refined
// to the centroid of their response), finds the centre square and the step
// vectors, matches the corners to the ideal grid and fits the radial models
// through the routines it shares with the grid analyser. One analyser per
// standard run; results go back to the owning frame.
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
    void generateStdAnTracing(cv::Mat& strength, cv::Mat& binary);
    void locateCrossCorner(cv::Mat& strength, const cv::Mat& binary, cv::Mat& mark, const int& row, const int& column);

    QDistortLib* m_pDistortLib = nullptr;
    IplImage* m_pimgGrayt = nullptr;
    IplImage* m_pimgBinary = nullptr;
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
    float m_slopeHor = 0.0f;
    float m_slopeVer = 0.0f;
};
