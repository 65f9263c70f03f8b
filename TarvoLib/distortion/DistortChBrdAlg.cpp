#include "DistortChBrdAlg.h"

#include "DistortDebug.h"
#include "DistortGridAlg.h"
#include "DistortState.h"
#include "QDistortLib.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/imgproc_c.h>

DistortChBrdAlg::DistortChBrdAlg(QDistortLib* lib)
    : m_pDistortLib(lib)
{
}

DistortChBrdAlg::~DistortChBrdAlg()
{
    if (m_pimgBinary)
        cvReleaseImage(&m_pimgBinary);
    g_axisQuit = 0;
}

void DistortChBrdAlg::doChBrdAnalysis()
{
    QDistortLib* lib = m_pDistortLib;
    lib->m_reErrCode = TARVO_OK;
    m_pimgGrayt = lib->m_pimgGrayt;
    m_pCenterSeq = lib->m_pCenterSeq;
    m_pStdSeq = lib->m_pStdSeq;
    m_squareH = lib->m_nPitchY;
    m_squareW = lib->m_nPitchX;
    m_imgCenterRow = lib->m_nCenterY;
    m_imgCenterCol = lib->m_nCenterX;
    m_pCenterCorners = lib->m_cellCorners;
    m_pOuterCorners = lib->m_gridExtremes;
    qDebug() << "FileName: " << __FILE__ << "Function: " << "doChBrdAnalysis" << "Line: " << __LINE__;
    if (!m_pimgGrayt || m_pimgGrayt->nChannels != 1 || m_pimgGrayt->depth != IPL_DEPTH_8U) {
        lib->m_reErrCode = TARVO_ERROR_FAILED;
    } else {
        DetectSquares(m_pimgGrayt);
    }
    // A failed run reports no distortion figure of its own (the crossing-mask
    // figure of a chart without a centre column is not even finite).
    if (lib->m_reErrCode != TARVO_OK)
        g_tvDistortion = 0.0f;
    publishResults();
}

void DistortChBrdAlg::publishResults()
{
    QDistortLib* lib = m_pDistortLib;
    lib->m_forDetaR = m_radialBins;
    lib->m_rRangek = m_radialRatio;
    // The matches are the frame's match list (drawn onto the picture and used
    // for the spacing); the corner list keeps traced x, traced y and ideal x,
    // whose -1 marks an entry that is no match.
    lib->m_matchVec = mchSrcDst;
    lib->m_stdVec.clear();
    for (const CvScalar& m : mchSrcDst)
        lib->m_stdVec.push_back(cvPoint3D32f(m.val[0], m.val[1], m.val[2]));
    lib->m_traVec.clear();
    lib->m_horStep = m_horPitch;
    lib->m_verStep = m_verPitch;
}

void DistortChBrdAlg::DetectSquares(IplImage* gray)
{
    qDebug() << "now in % d Line" << __LINE__ << "DetectSquares";
    QDistortLib* lib = m_pDistortLib;
    if (m_pimgBinary)
        cvReleaseImage(&m_pimgBinary);
    m_pimgBinary = cvCreateImage(cvGetSize(gray), IPL_DEPTH_8U, 1);
    cvThreshold(gray, m_pimgBinary, 210, 255, CV_THRESH_BINARY_INV);

    const cv::Mat binary = cv::cvarrToMat(m_pimgBinary);
    cv::Mat harris;
    cv::cornerHarris(binary, harris, 2, 3, 0.04);
    qDebug() << "After t_harImg = cvCreateImage t_harImg w h" << harris.cols << harris.rows << gray->width << gray->height;
    qDebug() << "m_pimgBinary w h" << m_pimgBinary->width << m_pimgBinary->height;
    double minR = 0.0, maxR = 0.0;
    cv::minMaxLoc(harris, &minR, &maxR);
    qDebug() << "Before t_cornerout = cvCreateImage t_harImg w h" << harris.cols << harris.rows;
    saveDistortDebugImage("t_harImg.jpg", harris);

    // Corner strength: R * 255 / (max - min), negative responses 0; a flat
    // response (max equal to min) has no corner at all.
    cv::Mat strength(harris.size(), CV_8UC1, cv::Scalar(0));
    if (maxR > minR)
        harris.convertTo(strength, CV_8U, 255.0 / (maxR - minR), 0.0);
    cv::Mat binaryView = cv::cvarrToMat(m_pimgBinary);
    qDebug() << "Before generateStdAnTracing" << strength.type() << binaryView.type() << "DetectSquares";
    generateStdAnTracing(strength, binaryView);

    if (lib->m_reErrCode != TARVO_OK)
        return;
    lib->m_reErrCode = DistortGridAlg::CalDistortOthersPa(&m_centerPt, &mchSrcDst, &m_radialRatio, &m_radialBins);
}

void DistortChBrdAlg::generateStdAnTracing(cv::Mat& strength, cv::Mat& binary)
{
    qDebug() << "now in % d Line" << __LINE__ << "generateStdAnTracing";
    QDistortLib* lib = m_pDistortLib;
    m_cornerMark = cv::Mat::zeros(strength.size(), CV_8UC1);
    cvClearSeq(m_pCenterSeq);

    for (int r = 0; r < strength.rows; ++r) {
        for (int c = 0; c < strength.cols; ++c) {
            if (strength.at<uchar>(r, c) > 9)
                locateCrossCorner(strength, binary, m_cornerMark, r, c);
        }
    }

    if (distortDebugEnabled()) {
        cv::Mat points(strength.size(), CV_8UC3, cv::Scalar::all(0));
        for (int i = 0; i < m_pCenterSeq->total; ++i) {
            const CvPoint2D32f* p = reinterpret_cast<const CvPoint2D32f*>(cvGetSeqElem(m_pCenterSeq, i));
            cv::circle(points, cv::Point(int(p->x), int(p->y)), 5, cv::Scalar(0, 0, 255), cv::FILLED, cv::LINE_AA);
            qDebug() << "pPoint2D32fTemp" << p->x << p->y;
        }
        saveDistortDebugImage("pPoint2D32fTemp.jpg", points);
    }

    lib->m_reErrCode = DistortGridAlg::findPicCntCnr(m_cornerMark, m_imgCenterCol, m_imgCenterRow, &m_horPitch,
                                                     &m_verPitch, m_pCenterSeq, &m_slopeHor, &m_slopeVer,
                                                     m_pCenterCorners, &m_squareW, &m_squareH, &m_centerPt);
    if (lib->m_reErrCode != TARVO_OK)
        return;
    DistortGridAlg::CalDistortPercent(m_cornerMark, m_centerPt, m_squareW, m_squareH, &m_topPt, &m_bottomPt,
                                      m_pOuterCorners);
    DistortGridAlg::AxisRotateMod(m_cornerMark, m_centerPt.x, m_centerPt.y, &m_horPitch, &m_verPitch);
    if (g_axisQuit)
        return;
    lib->m_reErrCode = DistortGridAlg::FindMatch2_CalDistort(m_cornerMark, m_centerPt.x, m_centerPt.y, m_pStdSeq,
                                                             m_horPitch, m_verPitch, &mchSrcDst);
}

void DistortChBrdAlg::locateCrossCorner(cv::Mat& strength, const cv::Mat& binary, cv::Mat& mark, const int& row,
                                        const int& column)
{
    const int rows = strength.rows, cols = strength.cols;
    const int r0 = std::max(row - 4, 0), r1 = std::min(row + 4, rows - 1);
    const int c0 = std::max(column - 4, 0), c1 = std::min(column + 4, cols - 1);
    if (r1 - r0 < 2 || c1 - c0 < 2)
        return;
    auto white = [&](int r, int c) { return binary.at<uchar>(r, c) > 127; };
    const int top = r0, bottom = r1 - 1, left = c0, right = c1 - 1;

    // Horizontal edges: top and bottom rows must start in different colours
    // and each change colour along the window.
    const bool topStart = white(top, c0), bottomStart = white(bottom, c0);
    if (topStart == bottomStart)
        return;
    int tT = -1, tB = -1;
    for (int c = c0 + 1; c <= c1 - 1; ++c) {
        if (tT < 0 && white(top, c) != topStart)
            tT = c;
        if (tB < 0 && white(bottom, c) != bottomStart)
            tB = c;
    }
    // Vertical edges likewise.
    const bool leftStart = white(r0, left), rightStart = white(r0, right);
    if (leftStart == rightStart)
        return;
    int tL = -1, tR = -1;
    for (int r = r0 + 1; r <= r1 - 1; ++r) {
        if (tL < 0 && white(r, left) != leftStart)
            tL = r;
        if (tR < 0 && white(r, right) != rightStart)
            tR = r;
    }
    if (tT < 0 || tB < 0 || tL < 0 || tR < 0)
        return;

    const int rc = (tL + tR) / 2, cc = (tT + tB) / 2;
    const int wr0 = std::max(rc - 4, 0), wr1 = std::min(rc + 4, rows);
    const int wc0 = std::max(cc - 4, 0), wc1 = std::min(cc + 4, cols);
    int count = 0;
    float sumX = 0.0f, sumY = 0.0f;
    for (int c = wc0; c < wc1; ++c) {
        for (int r = wr0; r < wr1; ++r) {
            uchar& s = strength.at<uchar>(r, c);
            if (s > 9) {
                ++count;
                sumX += float(c);
                sumY += float(r);
            }
            s = 0;
        }
    }
    if (count == 0)
        return;
    const float x = sumX / float(count), y = sumY / float(count);
    mark.at<uchar>(int(y), int(x)) = 255;
    CvPoint2D32f p = cvPoint2D32f(x, y);
    cvSeqPush(m_pCenterSeq, &p);
}
