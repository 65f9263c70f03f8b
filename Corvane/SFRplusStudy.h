#pragma once
#include "SPatchesInfo.h"
#include "StudyBase.h"
#include <vector>

// Locator of the SFRplus chart (ChartLayout::SfrPlus7 and SfrPlus9, told
// apart from the photograph): four circle markers, a grid of 5 rows of 7 or 9
// slanted squares whose middle row gives four cells to the colour and the
// grey area, a bar across the top and one across the bottom, and rows of
// light-uniformity patches between the squares.
//
// After a successful locate() the public members hold the SFR patch grid
// (one vector per grid row, one entry per column; a cell taken by an area
// holds an entry without edges), then the uniformity patch rows, the top and
// bottom bar lines (dense centre-line points), the colour-patch area and the
// grey-patch area. On failure every member is empty.
class SFRplusStudy : public StudyBase
{
    Q_OBJECT
public:
    explicit SFRplusStudy(QString imgPath, QObject* parent = nullptr);
    ~SFRplusStudy() override;

    int locate() override;

    // Columns of the located grid (7 or 9); 0 before a successful locate().
    int gridColumns() const { return m_sfrPatchGrid.empty() ? 0 : int(m_sfrPatchGrid.front().size()); }

    std::vector<std::vector<SPatchesInfo>> m_sfrPatchGrid;
    std::vector<std::vector<cv::Rect>> m_uniformPatches;
    std::vector<std::vector<cv::Point>> m_barLines;
    cv::Rect m_colorArea;
    cv::Rect m_grayArea;
};
