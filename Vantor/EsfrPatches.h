#pragma once
// eSFR chart analyser: takes over the located chart (circle markers, SFR
// patch groups, TV-line wedges, sampled lines), places the grey and colour
// patches from the markers and the chart description, and runs the eSFR
// measurement on the whole image. Progress of the run is relayed from the
// algorithm messenger.
#include "PatchBase.h"
#include "SPatchesInfo.h"
#include "STvlinePatchInfo.h"
#include "TarvoVec.h"

#include <vector>

class EsfrPatches : public PatchBase
{
    Q_OBJECT
public:
    explicit EsfrPatches(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

    void setLines(const std::vector<std::vector<cv::Point2f>>& lines);
    std::vector<std::vector<cv::Point2f>> getLines() const;
    // Direction code of the wedge in RECT, read from the image.
    int getTvlineDir(cv::Rect& rect);

    std::vector<STvlinePatchInfo> m_tvlinePatches;     // TV-line wedges, locator order
    std::vector<cv::Rect> m_sfrPatches;                // present edge regions of every SFR patch
    std::vector<std::vector<cv::Point2f>> m_lines;     // sampled chart lines
    int tvlineDirs[8] = {1, 0, 2, 3, 3, 0, 1, 2};      // direction code of wedge 0..7
    std::vector<cv::Rect> m_colorPatches;              // the 16 colour patches
    std::vector<cv::Rect> m_grayPatches;               // the 20 grey patches

public slots:
    void setCircleMarker(std::vector<cv::Rect>& circleList);
    void setSfrPatches(TarvoVec<SPatchesInfo>::dim2& sfrList);
    void setTvlinePatches(std::vector<cv::Rect>& tvlineList);
    void update();

signals:
    void circleMarkerOK();
    void sfrPatchesOK();
    void tvlinePatchesOK();
    void updateProgress(float process, QString szMsg);
    void progress(double prg);
};
