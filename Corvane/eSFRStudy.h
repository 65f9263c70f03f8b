#pragma once
#include "SPatchesInfo.h"
#include "StudyBase.h"
#include <vector>

// Locator of the eSFR chart (ChartLayout::Esfr): four circle markers around
// the grey ring, nine slanted squares in three field groups (centre; left,
// right, top, bottom; the four diagonals), eight TV-line wedges and the four
// frame lines.
//
// After a successful locate() the public members hold, in this order, the
// circle markers (top-left, top-right, bottom-right, bottom-left), the SFR
// patch groups (the head of each patch holds its group and its index in the
// group) and the TV-line wedge rectangles in the chart's fixed wedge order.
// On failure all three are empty.
class eSFRStudy : public StudyBase
{
    Q_OBJECT
public:
    explicit eSFRStudy(QString imgPath, QObject* parent = nullptr);
    ~eSFRStudy() override;

    int locate() override;
    // Dense centre-line samples of the frame lines (top, bottom, left,
    // right), full-image pixels; empty before a successful locate().
    std::vector<std::vector<cv::Point2f>> getLineSample() const;

    std::vector<cv::Rect> m_circleMarkers;
    std::vector<std::vector<SPatchesInfo>> m_sfrPatchGroups;
    std::vector<cv::Rect> m_tvLineMarkers;

private:
    std::vector<std::vector<cv::Point2f>> m_lines;
};
