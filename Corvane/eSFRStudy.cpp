/*
 * Locates the eSFR chart in stages that each rely on the last: the markers give a first model, the
 * slanted squares refine it, and the refined model places the wedges and frame lines. chartPts and
 * imgPts grow in step, so that equal positions in both name the same feature. Results gather in
 * locals and reach the members only once every stage has passed, so a failed run leaves them
 * empty.
 */
#include "eSFRStudy.h"
#include "ChartLayout.h"
#include "ChartModel.h"

eSFRStudy::eSFRStudy(QString imgPath, QObject* parent)
    : StudyBase(imgPath, parent)
{
}

eSFRStudy::~eSFRStudy() = default;

std::vector<std::vector<cv::Point2f>> eSFRStudy::getLineSample() const
{
    return m_lines;
}

int eSFRStudy::locate()
{
    // Cleared before anything can fail, so a repeated call cannot leave an earlier run's results
    // behind.
    m_circleMarkers.clear();
    m_sfrPatchGroups.clear();
    m_tvLineMarkers.clear();
    m_lines.clear();

    const ChartLayout layout = ChartLayout::make(ChartLayout::Esfr);
    std::vector<Marker> markers;
    std::vector<cv::Point2d> chartPts, imgPts;
    ChartModel model;
    const int st = fitToMarkers(layout, markers, model, chartPts, imgPts);
    if (st < 0)
        return st;

    // Squares group by group, from the centre outwards; the model (with lens
    // distortion once enough points are known) is refitted after each group.
    std::vector<std::vector<SPatchesInfo>> groups;
    // Group g lands at position g of groups. With one, four and four squares, the fits use 5, 9
    // and 13 points, markers included.
    for (int g = 0; g <= 2; ++g) {
        std::vector<SPatchesInfo> group;
        for (const ChartLayout::Square& sq : layout.squares) {
            if (sq.group != g)
                continue;
            SPatchesInfo info;
            info.nGroup = sq.group;
            info.nIndex = sq.index;
            cv::Point2d centroid;
            // The search radius grows with distance from the image centre: a side of 2 at distance
            // 10 gives 0.6 * 2 + 0.1 * 10 = 2.2.
            if (!locateSquare(model, sq, 0.6, 0.1, info, centroid))
                return refuse(ErrChartNotFound, tr("Slanted square %1 of ring %2 was not found where the circle "
                                                   "markers place it.")
                                                    .arg(sq.index + 1)
                                                    .arg(g + 1));
            group.push_back(info);
            chartPts.push_back(sq.centre);
            imgPts.push_back(centroid);
        }
        groups.push_back(group);
        if (!model.fit(chartPts, imgPts, true))
            return refuse(ErrChartNotFound, tr("The chart cannot be placed on the slanted squares found."));
    }
    // Every found feature must agree with one chart seen through one lens.
    if (model.maxResidual() > 0.15 * model.localScale(cv::Point2d(0, 0)))
        return refuse(ErrChartNotFound, tr("The slanted squares found do not lie as on one chart seen through one "
                                           "lens."));

    std::vector<cv::Rect> wedges;
    for (const ChartLayout::Wedge& w : layout.wedges) {
        cv::Rect r;
        if (!mapRect(model, w.box, r))
            return refuse(ErrChartNotFound, tr("A TV-line wedge of the chart lies outside the photograph."));
        wedges.push_back(r);
    }

    std::vector<std::vector<cv::Point2f>> lines;
    for (const ChartLayout::Line& l : layout.lines) {
        std::vector<cv::Point2f> pts;
        if (!traceLine(model, l.a, l.b, l.thickness, 0.3, pts))
            return refuse(ErrChartNotFound, tr("A straight line of the chart cannot be followed along its length."));
        lines.push_back(pts);
    }

    // Nothing below can return a failure, so the members are filled together.
    for (const Marker& m : markers)
        m_circleMarkers.push_back(markerRect(m));
    m_sfrPatchGroups = groups;
    m_tvLineMarkers = wedges;
    m_lines = lines;
    return LocateOk;
}
