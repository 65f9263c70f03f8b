#pragma once
// Automatic locating of the SFRplus chart ("sfrplusImg"). One locator is
// kept per photograph (createStudyer) and locates the chart once; a run hands
// the colour and grey areas, the bar lines, the uniformity rows and the SFR
// edges chosen by the setting (roichoice, roiDir, layType) to the SFRplus
// analyser and sends each kind of feature to the page. Every run starts from
// empty analyser lists; every failure emits analysisFailed once and shows
// why, leaving the lists empty.
#include "AutoAnalysisPage/AutoAnalysisBase.h"
#include "SPatchesInfo.h"

#include <QVariant>
#include <QVariantList>
#include <opencv2/core.hpp>
#include <memory>
#include <vector>

class SFRplusStudy;

class SFRplus : public AutoAnalysisBase
{
    Q_OBJECT

public:
    explicit SFRplus(QObject* parent = nullptr);
    ~SFRplus() override;

    SFRplusStudy* studyer() const { return m_pStudyer.get(); }

    // Grid positions (column, row) of the five patches for ROICHOICE and
    // LAYTYPE; empty for other values.
    static std::vector<cv::Point> chosenPositions(int roichoice, int layType);
    // The edges of INFO chosen by ROIDIR (0: 0 and 1; 1: 2 and 3; else all),
    // found ones only, in edge order.
    static std::vector<cv::Rect> pickEdgeRects(const SPatchesInfo& info, int roiDir);
    // The chosen edges of GRID (one vector per grid row) in list order;
    // positions outside the grid are skipped.
    static std::vector<cv::Rect> chosenEdges(const std::vector<std::vector<SPatchesInfo>>& grid, int roichoice,
                                             int roiDir, int layType);

signals:
    void updateColorGrayRect(QVariantList colorGrayList);
    void updateBarLine(QVariantList topBar, QVariant bottomBar);
    void updateSpacePatches(QVariantList spacePatches);
    void updateSfrPatches(QVariantList sfrPatches);

public slots:
    void createStudyer();
    void autoAnalysis() override;

private:
    // The chosen edge ROIs of the located grid.
    QVariantList getSfrPatchBySet();
    void fail(const QString& text);

    std::unique_ptr<SFRplusStudy> m_pStudyer;
    bool m_bLocated = false;   // the held locator has located its photograph
    int m_iLocateCode = 0;     // its status
};
