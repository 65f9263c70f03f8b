/*
 * Locates an SFRplus chart and hands its colour and grey areas, bars, uniform patches and chosen
 * edges to the analyser and, by one signal each, to the page. createStudyer must follow
 * setImgPath, whose path and photograph it takes over, and precede autoAnalysis. The search result
 * stays with the studyer, so a repeated autoAnalysis only picks the edges again by the current
 * setting.
 */
#include "SFRplus.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "Roi.h"
#include "SFRplusPatches.h"
#include "SFRplusStudy.h"
#include "StatusCodes.h"
#include "StatusText.h"

#include <QPoint>

SFRplus::SFRplus(QObject* parent)
    : AutoAnalysisBase(parent)
{
    useSharedProviders(QStringLiteral("sfrplusImg"));
}

SFRplus::~SFRplus() = default;

void SFRplus::createStudyer()
{
    if (!isFileExist(m_szImgPath)) {
        Logger::instance()->logToConsole(LOG_ERROR, "%s", "SFRplus image path not exist");
        Logger::instance()->logToFile(LOG_ERROR, "%s", "SFRPlus image path not exist");
        return;
    }
    m_pStudyer.reset(new SFRplusStudy(m_szImgPath));
    m_pStudyer->usePhotograph(m_srcImg);   // the photograph is not read again
    // A new studyer has searched nothing yet; without this reset autoAnalysis would go by the
    // previous photograph's code.
    m_bLocated = false;
    m_iLocateCode = 0;
}

// Gives five grid positions, x being the column and y the row: choice 0 with layType 1 has (4, 2)
// as its third, column 4 of row 2. Columns reach 6 for layType 0 and 8 for layType 1. An index
// outside the table gives an empty list.
std::vector<cv::Point> SFRplus::chosenPositions(int roichoice, int layType)
{
    static const int table[3][2][5][2] = {
        {{{1, 1}, {5, 1}, {3, 2}, {1, 3}, {5, 3}}, {{1, 1}, {7, 1}, {4, 2}, {1, 3}, {7, 3}}},
        {{{0, 0}, {6, 0}, {3, 2}, {0, 4}, {6, 4}}, {{0, 0}, {8, 0}, {4, 2}, {0, 4}, {8, 4}}},
        {{{3, 0}, {6, 2}, {3, 4}, {0, 2}, {3, 2}}, {{4, 0}, {4, 2}, {4, 4}, {0, 2}, {8, 2}}},
    };
    std::vector<cv::Point> out;
    if (roichoice < 0 || roichoice > 2 || layType < 0 || layType > 1)
        return out;
    for (const auto& p : table[roichoice][layType])
        out.emplace_back(p[0], p[1]);
    return out;
}

// A roiDir of 0 takes edges 0 and 1, a roiDir of 1 takes edges 2 and 3, and other values take all
// four in that order. Edges without width or height are dropped, so the result holds none to four
// rectangles.
std::vector<cv::Rect> SFRplus::pickEdgeRects(const SPatchesInfo& info, int roiDir)
{
    std::vector<cv::Rect> out;
    auto take = [&](int e) {
        const cv::Rect& r = info.rects[e];
        if (r.width != 0 && r.height != 0)
            out.push_back(r);
    };
    if (roiDir != 1) {
        take(0);
        take(1);
    }
    if (roiDir != 0) {
        take(2);
        take(3);
    }
    return out;
}

std::vector<cv::Rect> SFRplus::chosenEdges(const std::vector<std::vector<SPatchesInfo>>& grid, int roichoice,
                                           int roiDir, int layType)
{
    std::vector<cv::Rect> out;
    for (const cv::Point& pos : chosenPositions(roichoice, layType)) {
        // The located grid may have fewer rows, or shorter ones, than the table expects. Such
        // positions are skipped: (4, 2) gives nothing when row 2 has only four entries. The table
        // has no negative values, so the upper bounds are enough.
        if (pos.y >= int(grid.size()) || pos.x >= int(grid[size_t(pos.y)].size()))
            continue;
        for (const cv::Rect& r : pickEdgeRects(grid[size_t(pos.y)][size_t(pos.x)], roiDir))
            out.push_back(r);
    }
    return out;
}

// Needs both the setting and the studyer; autoAnalysis checks them before the call.
QVariantList SFRplus::getSfrPatchBySet()
{
    QVariantList list;
    // A property the setting lacks reads as 0, which selects the first choice.
    const int roichoice = m_pSetting->property("roichoice").toInt();
    const int roiDir = m_pSetting->property("roiDir").toInt();
    const int layType = m_pSetting->property("layType").toInt();
    for (const cv::Rect& r : chosenEdges(m_pStudyer->m_sfrPatchGrid, roichoice, roiDir, layType))
        list << QVariant::fromValue(newRunRoi(r));
    Logger::instance()->logToConsole(LOG_ERROR, "sum patches: %d", list.size());
    return list;
}

void SFRplus::fail(const QString& text)
{
    releasePhotograph();
    emit analysisFailed();
    notifyCritical(QStringLiteral("Error"), text);
}

void SFRplus::autoAnalysis()
{
    // Nothing of an earlier photograph may reach this run's measurement.
    SFRplusPatches* analyser = qobject_cast<SFRplusPatches*>(m_pPatchInterface);
    if (analyser) {
        analyser->m_colorGrayList.clear();
        analyser->m_topBar.clear();
        analyser->m_bottomBar.clear();
        analyser->m_spacePatches.clear();
        analyser->m_sfrRois.clear();
    }
    // The analyser's lists of ROI pointers are emptied above before the ROIs themselves are
    // deleted here.
    clearRunRois();

    if (!m_pStudyer) {
        ASSERT(m_pStudyer);
        fail(tr("No SFRplus photograph has been opened."));
        return;
    }
    // The search runs once per studyer, and a failure is remembered too: another call reports the
    // same code without searching again.
    if (!m_bLocated) {
        m_iLocateCode = m_pStudyer->locate();
        m_bLocated = true;
    }
    if (m_iLocateCode < 0) {
        ASSERT(m_iLocateCode >= 0);
        logBoth(LOG_ERROR, QStringLiteral("sfrplus locate  failed!!"));
        fail(failureText(m_iLocateCode, m_pStudyer->why()));
        return;
    }
    if (!m_pSetting) {
        logBoth(LOG_ERROR, QStringLiteral("sfrplus setting not set"));
        fail(tr("No SFRplus setting is set."));
        return;
    }
    // Exactly two are needed because entries 0 and 1 are read below as the top and the bottom bar.
    if (m_pStudyer->m_barLines.size() != 2) {
        ASSERT(m_pStudyer->m_barLines.size() == 2);
        logBoth(LOG_ERROR, QStringLiteral("bar lines num not right"));
        fail(tr("The chart's two bars were not found (%1 found).").arg(m_pStudyer->m_barLines.size()));
        return;
    }
    if (!analyser) {
        logBoth(LOG_ERROR, QStringLiteral("don't set the patches interface"));
        fail(tr("No SFRplus analyser is set."));
        return;
    }

    const QVariantList colorGray{QVariant::fromValue(newRunRoi(m_pStudyer->m_colorArea)),
                                 QVariant::fromValue(newRunRoi(m_pStudyer->m_grayArea))};
    analyser->m_colorGrayList = colorGray;
    emit updateColorGrayRect(colorGray);

    QVariantList top, bottom, topSampled, bottomSampled;
    // The analyser gets every point of a bar, the page every twentieth: 100 points give the page
    // those at 0, 20, 40, 60 and 80. An empty bar gives two empty lists.
    const auto points = [](const std::vector<cv::Point>& line, QVariantList& full, QVariantList& sampled) {
        for (size_t i = 0; i < line.size(); ++i) {
            const QVariant p(QPoint(line[i].x, line[i].y));
            full << p;
            if (i % 20 == 0)
                sampled << p;
        }
    };
    points(m_pStudyer->m_barLines[0], top, topSampled);
    points(m_pStudyer->m_barLines[1], bottom, bottomSampled);
    analyser->m_topBar = top;
    analyser->m_bottomBar = bottom;
    emit updateBarLine(topSampled, QVariant(bottomSampled));

    QVariantList rows;
    for (const std::vector<cv::Rect>& row : m_pStudyer->m_uniformPatches) {
        QVariantList one;
        for (const cv::Rect& r : row)
            one << QVariant::fromValue(newRunRoi(r));
        // The QVariant wrapper keeps each row as one nested entry; appending the bare list would
        // join all rows into one.
        rows << QVariant(one);
    }
    analyser->m_spacePatches = m_pStudyer->m_uniformPatches;
    emit updateSpacePatches(rows);

    const QVariantList sfr = getSfrPatchBySet();
    // The analyser and the page hold pointers to the same ROIs, so a change made to one through
    // the page is seen by the analyser.
    analyser->m_sfrRois = sfr;
    emit updateSfrPatches(sfr);
    preAnalysis();
}
