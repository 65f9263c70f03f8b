/*
 * Turns the chessboard corners found in the owner's grey picture into pairs of traced and ideal
 * positions, a TV distortion figure and radial samples. doChBrdAnalysis borrows the owner's
 * picture, sequences and arrays; DetectSquares then runs the corner search, the lattice building,
 * the perspective check and the radial step, each relying on the one before. The owner's
 * m_reErrCode carries the status between them, and publishResults hands the lists back whatever
 * the outcome. g_tvDistortion is not a member, so a figure set midway stays there until a later
 * step replaces it.
 */
#include "DistortChBrdAlg.h"

#include "DistortDebug.h"
#include "grid/DistortGridAlg.h"
#include "DistortPerspectiveFit.h"
#include "DistortState.h"
#include "QDistortLib.h"

#include "LogBoth.h"
#include "Logger.h"
#include "RunReason.h"

#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <cmath>
#include <map>
#include <opencv2/imgproc.hpp>

DistortChBrdAlg::DistortChBrdAlg(QDistortLib* lib)
    : m_pDistortLib(lib)
{
}

// The flag is no member, so this reset outlasts the object.
DistortChBrdAlg::~DistortChBrdAlg()
{
    g_axisQuit = 0;
}

// The working pointers are borrowed, not owned. What generateStdAnTracing writes through
// m_pCenterCorners and m_pOuterCorners lands in the owner's storage at once, even if a later step
// fails.
void DistortChBrdAlg::doChBrdAnalysis()
{
    QDistortLib* lib = m_pDistortLib;
    lib->m_reErrCode = TARVO_OK;
    m_pimgGrayt = lib->m_pimgGrayt;
    m_pCenterSeq = lib->m_pCenterSeq;
    m_pStdSeq = lib->m_pStdSeq;
    // Start values only: generateStdAnTracing replaces both pitches with the measured step lengths
    // once it has them.
    m_squareH = lib->m_nPitchY;
    m_squareW = lib->m_nPitchX;
    m_imgCenterRow = lib->m_nCenterY;
    m_imgCenterCol = lib->m_nCenterX;
    m_pCenterCorners = lib->m_cellCorners;
    m_pOuterCorners = lib->m_gridExtremes;
    qDebug() << "FileName: " << __FILE__ << "Function: " << "doChBrdAnalysis" << "Line: " << __LINE__;
    // The pointer is tested before its fields are read. One 8-bit channel is what the corner
    // search expects, and both sequences are written to further down.
    if (!m_pimgGrayt || m_pimgGrayt->nChannels != 1 || m_pimgGrayt->depth != IPL_DEPTH_8U || !m_pCenterSeq
        || !m_pStdSeq) {
        failStep("no 8-bit grey working image");
    } else {
        DetectSquares(m_pimgGrayt);
    }
    // A failed run reports no distortion figure of its own (the crossing-mask
    // figure of a chart without a centre column is not even finite).
    if (lib->m_reErrCode != TARVO_OK)
        g_tvDistortion = 0.0f;
    // Runs after a failure too, so the owner gets whatever was reached: a failed radial step, for
    // instance, still leaves the full match list.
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
    // The ideal y, val[3], is dropped here and survives only in m_matchVec.
    lib->m_stdVec.clear();
    for (const CvScalar& m : mchSrcDst)
        lib->m_stdVec.push_back(cvPoint3D32f(m.val[0], m.val[1], m.val[2]));
    lib->m_traVec.clear();
    lib->m_horStep = m_horPitch;
    lib->m_verStep = m_verPitch;
}

// Records the failure but stops nothing, so a caller with work left must return by itself. The
// English text is also the translation key: rewording it without the catalogue makes Qt fall back
// to the untranslated text.
void DistortChBrdAlg::failStep(const char* why)
{
    m_pDistortLib->m_reErrCode = TARVO_ERROR_FAILED;
    logBoth(LOG_ERROR, QStringLiteral("chessboard analysis: %1").arg(QString::fromUtf8(why)));
    // The operator reads the same step, translated (context "DistortChBrdAlg").
    setRunReason(m_pDistortLib->m_pOutput, QCoreApplication::translate("DistortChBrdAlg", why));
}

void DistortChBrdAlg::DetectSquares(IplImage* gray)
{
    QDistortLib* lib = m_pDistortLib;
    // The matrix header shares the pixels of the IplImage without copying, so the image must stay
    // alive while it is used.
    const cv::Mat grey = cv::cvarrToMat(gray);
    cv::Mat response;
    // The reference is given as x, y, hence column before row. The corner nearest it gets index
    // (0, 0), on which the lattice building depends.
    const std::vector<ChessboardLattice::Node> corners =
        ChessboardLattice::find(grey, cv::Point2d(m_imgCenterCol, m_imgCenterRow), distortDebugEnabled() ? &response : nullptr);
    if (distortDebugEnabled())
        saveDistortDebugImage("t_harImg.jpg", response.empty() ? cv::Mat(grey.size(), CV_8UC1, cv::Scalar(0)) : response);
    // Must come before the perspective step, which reads the m_lattice and mchSrcDst filled here.
    generateStdAnTracing(corners);
    if (lib->m_reErrCode != TARVO_OK)
        return;
    // The matches hold sub-pixel positions, the centre corner first; the
    // radial figures are taken about the lens centre (the picture's, as the
    // correction has it), wherever the corner nearest it lies. A board at a
    // tilt gets ideal points with its perspective.
    const cv::Point2d lensCentre(m_imgCenterCol, m_imgCenterRow);
    // Starts as the figure taken from the outermost rows. Only the tilted case copies it back, so
    // a square-on board keeps that first figure.
    float tv = g_tvDistortion;
    switch (DistortPerspectiveFit::apply(m_lattice, mchSrcDst, lensCentre,
                                         DistortPerspectiveFit::roiRadius(lensCentre), &tv)) {
    case DistortPerspectiveFit::Unresolved:
        // Set directly because failStep would replace this code with the general
        // TARVO_ERROR_FAILED.
        lib->m_reErrCode = TARVO_ERROR_CHART_TILTED;
        logBoth(LOG_ERROR, QStringLiteral("chessboard analysis: the board is not square to the camera, and its "
                                          "tilt cannot be told apart from the lens"));
        return;
    case DistortPerspectiveFit::Tilted:
        g_tvDistortion = tv;
        break;
    case DistortPerspectiveFit::SquareOn:
        break;
    }
    lib->m_reErrCode = DistortGridAlg::CalDistortOthersPa(lensCentre, mchSrcDst, &m_radialRatio, &m_radialBins);
    if (lib->m_reErrCode != TARVO_OK)
        failStep("fewer than two radial samples from the matched corners");
}

// Works in stages: index the corners, measure the two steps, find the centre cell, build the
// matches, then take the TV figure. A failure in the last stage leaves the matches already in
// place.
void DistortChBrdAlg::generateStdAnTracing(const std::vector<ChessboardLattice::Node>& corners)
{
    QDistortLib* lib = m_pDistortLib;
    m_cornerMark = cv::Mat::zeros(m_pimgGrayt->height, m_pimgGrayt->width, CV_8UC1);
    cvClearSeq(m_pCenterSeq);
    // Keyed by column, then row. pos throws for an absent key, so has, or a check that implies it,
    // must come first.
    std::map<std::pair<int, int>, cv::Point2d> at;
    for (const ChessboardLattice::Node& n : corners) {
        at[std::make_pair(n.i, n.j)] = n.pos;
        CvPoint2D32f p = cvPoint2D32f(n.pos.x, n.pos.y);
        cvSeqPush(m_pCenterSeq, &p);
        // Rounding can leave the picture: x = 639.6 in a picture 640 wide rounds to 640 and is
        // clamped to 639.
        const int x = std::min(m_cornerMark.cols - 1, std::max(0, int(std::lround(n.pos.x))));
        const int y = std::min(m_cornerMark.rows - 1, std::max(0, int(std::lround(n.pos.y))));
        m_cornerMark.at<uchar>(y, x) = 255;
    }
    if (distortDebugEnabled()) {
        cv::Mat points(m_cornerMark.size(), CV_8UC3, cv::Scalar::all(0));
        for (const ChessboardLattice::Node& n : corners)
            cv::circle(points, cv::Point(int(n.pos.x), int(n.pos.y)), 5, cv::Scalar(0, 0, 255), cv::FILLED, cv::LINE_AA);
        saveDistortDebugImage("pPoint2D32fTemp.jpg", points);
    }
    if (corners.empty()) {
        failStep("no chessboard of at least three by three inner corners was found");
        return;
    }
    auto has = [&at](int i, int j) { return at.count(std::make_pair(i, j)) != 0; };
    auto pos = [&at](int i, int j) { return at.at(std::make_pair(i, j)); };
    if (!has(0, 0)) {
        failStep("the corner nearest the picture centre could not be placed");
        return;
    }

    // Steps at the centre corner from the central row and column; the
    // polynomial in the index takes the radial bending out.
    const cv::Point2d origin = pos(0, 0);
    // Gives the board's step as a vector, fitting x and y separately over the index so that a
    // rotated board works too. With row set it uses the corners with j = 0, indexed by i;
    // otherwise those with i = 0, indexed by j.
    auto stepAlong = [&](bool row, cv::Point2d* step) {
        std::vector<std::pair<int, double> > xs, ys;
        for (const auto& e : at) {
            const int i = e.first.first, j = e.first.second;
            if (row ? j == 0 : i == 0) {
                xs.emplace_back(row ? i : j, e.second.x);
                ys.emplace_back(row ? i : j, e.second.y);
            }
        }
        double sx = 0.0, sy = 0.0;
        if (DistortGridAlg::stepAtIndexZero(xs, &sx) && DistortGridAlg::stepAtIndexZero(ys, &sy)) {
            *step = cv::Point2d(sx, sy);
            return true;
        }
        // A short line: the neighbours of the centre.
        const int a = row ? 1 : 0, b = row ? 0 : 1;
        // Half the distance between both neighbours is preferred, as bending that is symmetric
        // about the centre cancels. Neighbours at x = 70 and x = 130 give 30; with one side
        // missing, the single difference to the origin has to do.
        if (has(a, b) && has(-a, -b))
            *step = (pos(a, b) - pos(-a, -b)) * 0.5;
        else if (has(a, b))
            *step = pos(a, b) - origin;
        else if (has(-a, -b))
            *step = origin - pos(-a, -b);
        else
            return false;
        return true;
    };
    cv::Point2d u, v;
    if (!stepAlong(true, &u) || !stepAlong(false, &v)) {
        failStep("the central row or column of the board has no corner beside the centre");
        return;
    }
    m_horPitch = cvPoint2D32f(u.x, u.y);
    m_verPitch = cvPoint2D32f(v.x, v.y);
    // Both slopes are near zero for an upright board, since the vertical one is x over y. The
    // small addend avoids dividing by an exact zero.
    m_slopeHor = float(u.y / (u.x + 1e-7));
    m_slopeVer = float(v.x / (v.y + 1e-7));
    // Uses the length of the step, not one component, so rotation does not shrink it: (30, 40)
    // gives 50.
    m_squareW = int(std::lround(std::hypot(u.x, u.y)));
    m_squareH = int(std::lround(std::hypot(v.x, v.y)));
    m_centerPt = cvPoint(int(std::lround(origin.x)), int(std::lround(origin.y)));

    // Cell round the picture centre: its lattice coordinates.
    const double det = u.x * v.y - u.y * v.x;
    const cv::Point2d off = cv::Point2d(m_imgCenterCol, m_imgCenterRow) - origin;
    const int i0 = int(std::floor((off.x * v.y - off.y * v.x) / det));
    const int j0 = int(std::floor((u.x * off.y - u.y * off.x) / det));
    // Clockwise from the upper left, the same order as the outer corners below.
    const int cell[4][2] = {{i0, j0}, {i0 + 1, j0}, {i0 + 1, j0 + 1}, {i0, j0 + 1}};
    for (int k = 0; k < 4; ++k) {
        // (-1, -1) marks a cell corner that was not found.
        m_pCenterCorners[k] = cvPoint(-1, -1);
        if (has(cell[k][0], cell[k][1])) {
            const cv::Point2d p = pos(cell[k][0], cell[k][1]);
            m_pCenterCorners[k] = cvPoint(int(p.x), int(p.y));
        }
    }

    // Ideal grid and matches, the centre first.
    auto ideal = [&](int i, int j) { return origin + u * i + v * j; };
    // mchSrcDst and m_lattice are filled in pairs, so equal positions describe the same corner.
    // The centre comes first with its ideal point equal to its traced one.
    mchSrcDst.clear();
    m_lattice.clear();
    mchSrcDst.push_back(cvScalar(origin.x, origin.y, origin.x, origin.y));
    m_lattice.emplace_back(0, 0);
    CvPoint first = cvPoint(int(origin.x), int(origin.y)), zero = cvPoint(0, 0);
    cvSeqPush(m_pStdSeq, &first);
    // This extra (0, 0) entry shifts the sequence: the corner at index 1 of mchSrcDst follows two
    // entries here, not one.
    cvSeqPush(m_pStdSeq, &zero);
    for (const ChessboardLattice::Node& n : corners) {
        if (n.i == 0 && n.j == 0)
            continue;
        const cv::Point2d id = ideal(n.i, n.j);
        mchSrcDst.push_back(cvScalar(n.pos.x, n.pos.y, id.x, id.y));
        m_lattice.emplace_back(n.i, n.j);
        CvPoint ip = cvPoint(int(id.x), int(id.y));
        cvSeqPush(m_pStdSeq, &ip);
    }

    // SMIA TV distortion of the frame of the outermost complete rows.
    const DistortPerspectiveFit::Frame frame = DistortPerspectiveFit::smiaFrame(at);
    const int top = frame.top, bottom = frame.bottom, left = frame.left, right = frame.right;
    // Checked before the frame's corners are read, because pos throws on an absent one.
    if (!frame.complete()) {
        failStep("no complete row of corners above and below the centre");
        return;
    }
    const double B = pos(0, bottom).y - pos(0, top).y;
    const double A1 = pos(left, bottom).y - pos(left, top).y;
    const double A2 = pos(right, bottom).y - pos(right, top).y;
    // Written as a negation so that a NaN height fails as well.
    if (!(B > 0.0)) {
        failStep("the centre column of the board has no height");
        return;
    }
    // Compares the mean height of the two sides with the centre column. Sides of 396 and 392
    // against a centre of 400 give (394 - 400) * 100 / 400 = -1.5 percent; negative means barrel
    // distortion.
    g_tvDistortion = float(((A1 + A2) * 0.5 - B) * 100.0 / B);
    auto corner = [&](int i, int j) {
        const cv::Point2d p = pos(i, j);
        return cvPoint(int(p.x), int(p.y));
    };
    m_topPt = corner(0, top);
    m_bottomPt = corner(0, bottom);
    m_pOuterCorners[0] = corner(left, top);
    m_pOuterCorners[1] = corner(right, top);
    m_pOuterCorners[2] = corner(right, bottom);
    m_pOuterCorners[3] = corner(left, bottom);
    lib->m_reErrCode = TARVO_OK;
}
