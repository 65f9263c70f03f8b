/*
 * Collects the parts of a located eSFR chart and measures them in one run. The setters store the
 * SFR edges, wedges and lines, and setCircleMarker derives the grey and colour patches from four
 * markers through a projective map. doAnalysis clips copies of these lists to the image, checks
 * the counts against the chart description and the setting, and passes pointers to the copies to
 * CallAlg. The markers, the image and the setting must therefore be in place before a run.
 */
#include "EsfrPatches.h"

#include "AlgMsgManager.h"
#include "BaseSetting.h"
#include "CallAlg.h"
#include "EsfrInput.h"
#include "Logger.h"
#include "Notifier.h"
#include "SEsfrPathInfo.h"
#include "StatusText.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <cmath>

EsfrPatches::EsfrPatches(QObject* parent)
    : PatchBase(parent)
{
    // The messenger is shared and is created by whichever user needs it first, so every analyser
    // connected to it relays the same progress.
    if (!AlgMsgManager::m_pInstance)
        AlgMsgManager::m_pInstance = new AlgMsgManager(nullptr);
    connect(AlgMsgManager::m_pInstance, &AlgMsgManager::progress, this, &EsfrPatches::progress);
}

void EsfrPatches::setLines(const std::vector<std::vector<cv::Point2f>>& lines)
{
    m_lines = lines;
}

std::vector<std::vector<cv::Point2f>> EsfrPatches::getLines() const
{
    return m_lines;
}

void EsfrPatches::update()
{
}

void EsfrPatches::setSfrPatches(TarvoVec<SPatchesInfo>::dim2& sfrList)
{
    FUNCTION_TRACE;
    m_sfrPatches.clear();
    // With fewer than three groups the list stays empty and sfrPatchesOK is not sent, so the
    // previous chart's edges are not reused.
    if (sfrList.size() < 3) {
        Logger::instance()->logToFile(LOG_ERROR, "%s", "sfr  patches 不够");
        notifyCritical(QStringLiteral("Error"), errorText(TARVO_ERROR_ESFR_ANALYSIS));
        return;
    }
    // Flattened in the order group, patch, edge. An edge with zero width or height counts as
    // absent and is skipped.
    for (const std::vector<SPatchesInfo>& group : sfrList)
        for (const SPatchesInfo& info : group)
            for (const cv::Rect& r : info.rects)
                if (r.width != 0 && r.height != 0)
                    m_sfrPatches.push_back(r);
    emit sfrPatchesOK();
}

void EsfrPatches::setTvlinePatches(std::vector<cv::Rect>& tvlineList)
{
    FUNCTION_TRACE;
    m_tvlinePatches.clear();
    // Position in the list decides the direction: wedge 4 gets tvlineDirs[4], which is 3. The
    // caller must keep the locator's order.
    for (size_t i = 0; i < tvlineList.size(); ++i) {
        const cv::Rect& r = tvlineList[i];
        Logger::instance()->logToConsole(LOG_DEBUG, "In EsfrPatches::setTvlinePatches tvline, x, y, w, h : %d, %d, %d, %d, %d",
                                         static_cast<int>(i), r.x, r.y, r.width, r.height);
        STvlinePatchInfo info;
        // Only eight wedges have a direction; a further one is marked -1 and
        // refused by the analysis.
        info.patchInfo = i < 8 ? tvlineDirs[i] : -1;
        info.type = 5;
        info.nReserve = 0;
        info.rect = r;
        m_tvlinePatches.push_back(info);
        qDebug() << "In EsfrPatches::setTvlinePatches i, tvlineInfo.patchInfo = " << i << info.patchInfo;
    }
    emit tvlinePatchesOK();
}

void EsfrPatches::setCircleMarker(std::vector<cv::Rect>& circleList)
{
    FUNCTION_TRACE;
    const int nlen = static_cast<int>(circleList.size());
    // The map needs exactly four markers. Any other number leaves the earlier grey and colour
    // patches in place and sends no circleMarkerOK.
    if (nlen != 4) {
        ASSERT(nlen == 4);
        return;
    }
    std::vector<cv::Point> centres;
    for (const cv::Rect& r : circleList)
        centres.emplace_back(r.x + r.width / 2, r.y + r.height / 2);
    // The upper left marker has the smallest x + y, the lower right one the largest, so the input
    // order does not matter. Centres (100,100), (900,100), (100,700) and (900,700) have sums 200,
    // 1000, 800 and 1600.
    size_t ul = 0, lr = 0;
    for (size_t i = 1; i < centres.size(); ++i) {
        if (centres[i].x + centres[i].y < centres[ul].x + centres[ul].y)
            ul = i;
        if (centres[i].x + centres[i].y > centres[lr].x + centres[lr].y)
            lr = i;
    }
    // Of the two other markers the upper right one has the larger x - y.
    // Markers that do not tell them apart stand for a square-on chart.
    cv::Point ur(centres[lr].x, centres[ul].y), ll(centres[ul].x, centres[lr].y);
    // Both indices agree when all four sums are equal; the corners set above then stand.
    if (ul != lr) {
        std::vector<size_t> rest;
        for (size_t i = 0; i < centres.size(); ++i)
            if (i != ul && i != lr)
                rest.push_back(i);
        const cv::Point a = centres[rest[0]], b = centres[rest[1]];
        // In the same example x - y is 800 for (900,100) and -600 for (100,700), so the first is
        // the upper right.
        if (a.x - a.y != b.x - b.y) {
            ur = a.x - a.y > b.x - b.y ? a : b;
            ll = a.x - a.y > b.x - b.y ? b : a;
        }
    }
    // The table spans the marker quadrilateral: the map from the unit square
    // onto it (upper left, upper right, lower right, lower left) follows a
    // turned, tilted or keystoned chart. For a parallelogram, and so for a
    // square-on chart, it is affine and reduces to plain scaling.
    const float x0 = centres[ul].x, y0 = centres[ul].y, x1 = ur.x, y1 = ur.y;
    const float x2 = centres[lr].x, y2 = centres[lr].y, x3 = ll.x, y3 = ll.y;
    // Both sums are zero for a parallelogram, where opposite sides are equal vectors; g and h then
    // stay 0 and the map has no perspective part.
    const float sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    float a = x1 - x0, b = x2 - x1, d = y1 - y0, e = y2 - y1, g = 0, h = 0;
    const float den = (x1 - x2) * (y3 - y2) - (x3 - x2) * (y1 - y2);
    // A zero den would make g and h undefined, so the affine coefficients are kept. For corners
    // (100,0), (300,0), (400,200), (0,200): sx = 200, den = -80000, g = 0 and h = -0.5. The
    // table's middle then lands at (200, 66.7) instead of halfway down at 100.
    if ((sx != 0 || sy != 0) && den != 0) {
        g = (sx * (y3 - y2) - (x3 - x2) * sy) / den;
        h = ((x1 - x2) * sy - sx * (y1 - y2)) / den;
        a = x1 - x0 + g * x1;
        b = x3 - x0 + h * x3;
        d = y1 - y0 + g * y1;
        e = y3 - y0 + h * y3;
    }
    const SEsfrPathInfo info;
    // One table unit: the mean length of the upper and lower marker rows.
    const float rows = std::hypot(x1 - x0, y1 - y0) + std::hypot(x2 - x3, y2 - y3);
    const float unit = 0.5f * rows / info.fMarkerDx;
    // A margin of a fifth of a unit keeps the patch off its neighbours' edges. A unit of 52 pixels
    // gives a margin of 10 and a side of 32.
    const int margin = static_cast<int>(unit * 0.2f);
    const int side = static_cast<int>(unit - 2 * margin);
    // Treats a table position as the upper left corner of its cell. Dividing by w applies the
    // perspective; the square itself stays upright and has the same side everywhere on the chart.
    const auto place = [&](const cv::Point2f& pos) {
        const float u = pos.x / info.fMarkerDx, v = pos.y / info.fMarkerDy;
        const float w = g * u + h * v + 1;
        const float x = (a * u + b * v + x0) / w, y = (d * u + e * v + y0) / w;
        return cv::Rect(static_cast<int>(x + margin), static_cast<int>(y + margin), side, side);
    };

    m_grayPatches.clear();
    const int nPatch = static_cast<int>(info.nPatch);
    if (nPatch != 20)
        assertLine("patchesInfo.nPatch == 20", __PRETTY_FUNCTION__, __FILE__, __LINE__);
    for (int i = 0; i < nPatch; ++i)
        m_grayPatches.push_back(place(info.pGrayPos[i]));
    if (m_grayPatches.size() != 20)
        assertLine("m_grayPatches.size() == 20", __PRETTY_FUNCTION__, __FILE__, __LINE__);

    m_colorPatches.clear();
    for (int i = 0; i < static_cast<int>(info.nColor); ++i)
        m_colorPatches.push_back(place(info.pColorPos[i]));
    // Sent after both lists are filled, so a listener can read grey and colour patches together.
    emit circleMarkerOK();
}

int EsfrPatches::getTvlineDir(cv::Rect& rect)
{
    const cv::Mat M = wholeImageMatrix();
    // Clipping keeps the cut valid at the image border. A wedge wholly outside leaves grey empty
    // and gets the default of its shape, 2 for wide and 1 otherwise.
    const cv::Rect r = rect & cv::Rect(0, 0, M.cols, M.rows);
    cv::Mat grey;
    if (!r.empty())
        cv::cvtColor(M(r), grey, cv::COLOR_BGR2GRAY);
    // A wide wedge is judged by its left and right halves, any other, square included, by its top
    // and bottom halves.
    if (rect.height < rect.width) {
        if (grey.rows == 0)
            return 2;
        const int half = grey.cols / 2;
        const double left = cv::sum(grey.colRange(0, half))[0];
        const double right = cv::sum(grey.colRange(half, grey.cols))[0];
        // A larger sum means a brighter half: brighter on the left gives 3, while brighter on the
        // right or equal gives 2.
        return left > right ? 3 : 2;
    }
    if (grey.cols == 0)
        return 1;
    const int half = grey.rows / 2;
    const double top = cv::sum(grey.rowRange(0, half))[0];
    const double bottom = cv::sum(grey.rowRange(half, grey.rows))[0];
    // A brighter bottom half gives 0; a brighter top or a tie gives 1.
    return bottom <= top ? 1 : 0;
}

TARVORETURN EsfrPatches::doAnalysis(ObjectBase** ppResult)
{
    FUNCTION_TRACE;
    BaseSetting* set = qobject_cast<BaseSetting*>(setting);
    if (!set) {
        logFailure("setting not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat M = wholeImageMatrix();
    qDebug() << "img convert finished!!";

    // The measurement cuts every patch out of the image: patches that reach
    // over its border are clipped to it, a patch wholly outside refuses the
    // run. The analyser's own lists stay as placed.
    const cv::Rect image(0, 0, M.cols, M.rows);
    std::vector<STvlinePatchInfo> tvline = m_tvlinePatches;
    std::vector<cv::Rect> sfr = m_sfrPatches, colour = m_colorPatches, grey = m_grayPatches;
    if (tvline.size() > 8) {
        logFailure("more than 8 tvline patches");
        return TARVO_ERROR_INVALID_PARAM;
    }
    bool inside = clipToImage(sfr, image) && clipToImage(colour, image) && clipToImage(grey, image);
    for (STvlinePatchInfo& t : tvline) {
        // The rectangle is clipped even after an earlier failure, but inside stays false once it
        // has been cleared.
        t.rect &= image;
        inside = inside && !t.rect.empty();
    }
    if (!inside) {
        logFailure("patch out of image");
        return TARVO_ERROR_ROI_OUT_OF_IMAGE;
    }

    EsfrInput input(nullptr);
    input.m_image = M;
    // The input holds addresses of local lists, so they must stay alive until CallAlg has
    // returned.
    input.pTvlinePatches = &tvline;
    input.pSfrPatches = &sfr;
    input.pColorPatches = &colour;
    input.pGrayPatches = &grey;
    input.setLines(m_lines);

    if (m_grayPatches.size() != 20)
        assertLine("m_grayPatches.size() == 20", __PRETTY_FUNCTION__, __FILE__, __LINE__);
    Logger::instance()->logToConsole(LOG_DEBUG, "grayPatch:%d", static_cast<int>(m_grayPatches.size()));
    Logger::instance()->logToConsole(LOG_DEBUG, "input density and std color");

    const SEsfrPathInfo info;
    // Densities pair with grey patches and standard colours with colour patches, so both counts
    // must match the chart description exactly.
    if (set->densities.size() != static_cast<int>(info.nPatch)) {
        logFailure("density not ok");
        return TARVO_ERROR_INVALID_PARAM;
    }
    input.density.assign(set->densities.begin(), set->densities.end());
    if (set->stdColors.size() != static_cast<int>(info.nColor)) {
        logFailure("std color not ok");
        return TARVO_ERROR_INVALID_PARAM;
    }
    for (const cv::Scalar& c : set->stdColors)
        input.stdColors.append(c);
    Logger::instance()->logToConsole(LOG_DEBUG, "srcPathes:%d", static_cast<int>(m_grayPatches.size()));

    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&input, &output);
    // Sent whatever the result, so a progress display reaches its end on failure too.
    emit progress(1.0);
    if (!output)
        return hr;  // the kind's algorithm is not part of this build
    output->m_nResult = hr;  // the record has no status field of its own
    *ppResult = output;
    // handOut takes ownership, so the pointer in ppResult is only borrowed by the caller. A record
    // with a negative code is handed out as well, and startAnalysis then also sends
    // analysisFailed.
    handOut(output);
    return hr;
}
