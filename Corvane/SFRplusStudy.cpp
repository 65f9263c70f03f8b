/*
 * Locates an SFRplus chart by fitting a ChartModel to the circle markers and then to more and more
 * slanted squares, working outwards from the middle column. Whether the outermost columns are
 * present decides between the 7- and 9-column layouts. Uniformity patches, bars and areas are then
 * placed with the final model and the squares' centroids. Results gather in local variables and
 * reach the public members at the very end, so a refusal at any step leaves them empty.
 */
#include "SFRplusStudy.h"
#include "ChartLayout.h"
#include "ChartModel.h"
#include <cmath>
#include <map>

SFRplusStudy::SFRplusStudy(QString imgPath, QObject* parent)
    : StudyBase(imgPath, parent)
{
}

SFRplusStudy::~SFRplusStudy() = default;

int SFRplusStudy::locate()
{
    m_sfrPatchGrid.clear();
    m_uniformPatches.clear();
    m_barLines.clear();
    m_colorArea = cv::Rect();
    m_grayArea = cv::Rect();

    // Both grid widths share markers, inner columns, areas and bar height.
    const ChartLayout wide = ChartLayout::make(ChartLayout::SfrPlus9);
    std::vector<Marker> markers;
    std::vector<cv::Point2d> chartPts, imgPts;
    ChartModel model;
    // Fills chartPts and imgPts with the four marker pairs; the squares found later are appended,
    // so the two lists must stay in step.
    const int st = fitToMarkers(wide, markers, model, chartPts, imgPts);
    if (st < 0)
        return st;

    struct Found { SPatchesInfo info; cv::Point2d centroid; };
    std::map<std::pair<int, int>, Found> found;   // (row, x position) -> square
    // The search radius is half a square side plus slack times the distance from the image centre.
    // For a side of 100 pixels at 1000 pixels from the centre, slack 0.1 gives 150 and slack 0.03
    // gives 80.
    auto search = [&](const ChartLayout::Square& sq, double slack, Found& f) {
        return locateSquare(model, sq, 0.5, slack, f.info, f.centroid);
    };
    // Inner columns outwards, refitting after each column pair.
    for (int ax = 0; ax <= 3; ++ax) {
        for (const ChartLayout::Square& sq : wide.squares) {
            const int x = int(std::lround(sq.centre.x));
            if (std::abs(x) != ax)
                continue;
            Found f;
            if (!search(sq, 0.1, f))
                return refuse(ErrChartNotFound, tr("The slanted square in row %1, column %2 from the centre was not "
                                                   "found where the circle markers place it.")
                                                    .arg(sq.group + 1)
                                                    .arg(x));
            found[{sq.group, x}] = f;
            chartPts.push_back(sq.centre);
            imgPts.push_back(f.centroid);
        }
        // The four marker pairs count towards the 8 that switch on the last argument of fit.
        if (!model.fit(chartPts, imgPts, chartPts.size() >= 8))
            return refuse(ErrChartNotFound, tr("The chart cannot be placed on the slanted squares found."));
    }
    // The outer columns tell the 9-column grid from the 7-column one.
    size_t outerTried = 0;
    std::vector<std::pair<const ChartLayout::Square*, Found>> outerFound;
    for (const ChartLayout::Square& sq : wide.squares) {
        if (std::abs(int(std::lround(sq.centre.x))) != 4)
            continue;
        ++outerTried;
        Found f;
        // The tighter slack relies on the model having been refitted on the inner columns by now.
        if (search(sq, 0.03, f))
            outerFound.push_back({&sq, f});
    }
    // None found means 7 columns and all found means 9; a partial set fits neither layout.
    if (!outerFound.empty() && outerFound.size() != outerTried)
        return refuse(ErrChartNotFound, tr("Only %1 of the %2 squares of the outer columns were found.")
                                            .arg(outerFound.size())
                                            .arg(outerTried));
    const ChartLayout layout = ChartLayout::make(outerFound.empty() ? ChartLayout::SfrPlus7 : ChartLayout::SfrPlus9);
    for (const auto& of : outerFound) {
        found[{of.first->group, int(std::lround(of.first->centre.x))}] = of.second;
        chartPts.push_back(of.first->centre);
        imgPts.push_back(of.second.centroid);
    }
    if (!model.fit(chartPts, imgPts, true))
        return refuse(ErrChartNotFound, tr("The chart cannot be placed on the slanted squares found."));
    // The worst point may miss its place by a tenth of a chart unit, measured at the chart origin:
    // 15 pixels where one unit spans 150.
    if (model.maxResidual() > 0.1 * model.localScale(cv::Point2d(0, 0)))
        return refuse(ErrChartNotFound, tr("The slanted squares found do not lie as on one chart seen through one "
                                           "lens."));

    const int cols = layout.gridCols;
    const int half = cols / 2;
    std::vector<std::vector<SPatchesInfo>> grid(size_t(layout.gridRows), std::vector<SPatchesInfo>(size_t(cols)));
    for (int r = 0; r < layout.gridRows; ++r)
        for (int c = 0; c < cols; ++c) {
            SPatchesInfo& info = grid[size_t(r)][size_t(c)];
            // Column c stands at x = c - half, so with 9 columns c = 0 is x = -4. Cells without a
            // square keep their default edge regions but still receive their row and column.
            auto it = found.find({r, c - half});
            if (it != found.end())
                info = it->second.info;
            info.nGroup = r;
            info.nIndex = c;
        }
    // Must come before the centroids are used below, where operator[] would quietly create an
    // entry for a missing square.
    for (const ChartLayout::Square& sq : layout.squares)
        if (!found.count({sq.group, sq.index - half}))
            return refuse(ErrChartNotFound, tr("Not every slanted square of the chart was found."));

    // Uniformity patches half way between neighbouring squares.
    std::vector<std::vector<cv::Rect>> uniform;
    // Maps the patch rows to grid rows 0, 1, 3 and 4, leaving out the middle row; the table allows
    // for at most four patch rows.
    const int uniformRowsOf[4] = {0, 1, 3, 4};
    for (size_t ri = 0; ri < layout.uniformRows.size(); ++ri) {
        const int r = uniformRowsOf[ri];
        std::vector<cv::Rect> row;
        for (size_t i = 0; i < layout.uniformRows[ri].size(); ++i) {
            const int c = int(i) - half;
            // Patch i lies between columns i and i + 1. Its position comes from the measured
            // centroids, and just its size from the model.
            const cv::Point2d m = (found[{r, c}].centroid + found[{r, c + 1}].centroid) * 0.5;
            const cv::Rect2d& u = layout.uniformRows[ri][i];
            const double side = u.width * model.localScale(cv::Point2d(u.x + u.width / 2, u.y + u.height / 2));
            const cv::Rect rect(int(std::lround(m.x - side / 2)), int(std::lround(m.y - side / 2)), int(std::lround(side)),
                                int(std::lround(side)));
            if (!insideImage(rect))
                return refuse(ErrChartNotFound, tr("A uniformity patch of the chart lies outside the photograph."));
            row.push_back(rect);
        }
        uniform.push_back(row);
    }

    // Bars: dense centre-line points, the top bar first.
    std::vector<std::vector<cv::Point>> bars;
    for (const ChartLayout::Line& l : layout.lines) {
        std::vector<cv::Point2f> pts;
        // The bar is searched up to a quarter of a chart unit beyond each of its sides.
        if (!traceLine(model, l.a, l.b, l.thickness, 0.25, pts))
            return refuse(ErrChartNotFound, tr("A bar of the chart cannot be followed along its length."));
        std::vector<cv::Point> ip;
        ip.reserve(pts.size());
        for (const cv::Point2f& p : pts)
            ip.emplace_back(int(std::lround(p.x)), int(std::lround(p.y)));
        bars.push_back(ip);
    }

    // Areas: centred on their mapped centre, as wide and high as their
    // mapped middle lines.
    auto area = [&](const cv::Rect2d& a, cv::Rect& out) {
        const cv::Point2d c = model.map(cv::Point2d(a.x + a.width / 2, a.y + a.height / 2));
        const double w = cv::norm(model.map(cv::Point2d(a.x + a.width, a.y + a.height / 2)) - model.map(cv::Point2d(a.x, a.y + a.height / 2)));
        const double h = cv::norm(model.map(cv::Point2d(a.x + a.width / 2, a.y + a.height)) - model.map(cv::Point2d(a.x + a.width / 2, a.y)));
        out = cv::Rect(int(std::lround(c.x - w / 2)), int(std::lround(c.y - h / 2)), int(std::lround(w)), int(std::lround(h)));
        return insideImage(out);
    };
    cv::Rect colour, grey;
    if (!area(layout.colourArea, colour) || !area(layout.greyArea, grey))
        return refuse(ErrChartNotFound, tr("The colour or grey area of the chart lies outside the photograph."));

    // Reached after the last check that can refuse, so the members change together.
    m_sfrPatchGrid = grid;
    m_uniformPatches = uniform;
    m_barLines = bars;
    m_colorArea = colour;
    m_grayArea = grey;
    return LocateOk;
}
