#pragma once
// Automatic locating of the 36-step high-dynamic-range chart ("hdr32Img"):
// its four circle markers give the chart's main ROI, which goes to the
// grey-step analyser (through the page, addRoi) after the photograph, profile
// and setting have been handed over.
#include "AutoAnalysisPage/AutoAnalysisBase.h"
#include "Roi.h"

#include <QPointer>

#include <opencv2/core.hpp>
#include <vector>

class Hdr32 : public AutoAnalysisBase
{
    Q_OBJECT

public:
    explicit Hdr32(QObject* parent = nullptr);

    // Orders four points as top-left (smallest x + y), bottom-right
    // (largest), then of the other two the one of larger x (top-right) and
    // the other (bottom-left). Ties go to the later point.
    static void getRect(const std::vector<cv::Point>& pts, std::vector<cv::Point>& out);
    // The main ROI of the marker centres ordered as getRect gives them.
    static cv::Rect mainRoi(const std::vector<cv::Point>& ordered);
    // The centres of the marker rectangles MARKERS, unrounded, as top-left,
    // top-right, bottom-right, bottom-left, following ORDERED (getRect of
    // their truncated centres); empty when they do not match.
    static std::vector<cv::Point2d> fieldCorners(const std::vector<cv::Rect>& markers,
                                                 const std::vector<cv::Point>& ordered);

signals:
    // The chart's parentless ROI in image pixels, once per successful
    // locating: the same region each time, moved to the chart, so that the
    // region's result of the last run is the one it replaces.
    void addRoi(QObject* pRoi);

public slots:
    void autoAnalysis() override;
    void release();

private:
    QPointer<Roi> m_chartRoi;  // made on the first locating; never freed here
};
