#pragma once
// Automatic locating of the eSFR chart ("EsfrImg", "AutoAnalysisModelPage"):
// the outside locator finds the circle markers, TV-line wedges, SFR edge
// groups and frame lines; with exactly four markers they go to the eSFR
// analyser, and the page gets every located rectangle (updatePatches) over
// a picture at the same display scale. Every run starts from empty lists in
// this object and in the analyser; every failure emits analysisFailed once
// and shows why.
#include "AutoAnalysisPage/AutoAnalysisBase.h"
#include "SPatchesInfo.h"

#include <QVariantList>
#include <opencv2/core.hpp>
#include <vector>

class Esfr : public AutoAnalysisBase
{
    Q_OBJECT

public:
    explicit Esfr(QObject* parent = nullptr);
    ~Esfr() override;

    std::vector<cv::Rect> m_circleMarker;
    std::vector<cv::Rect> m_tvLineMarker;
    std::vector<std::vector<SPatchesInfo>> m_sfrPatchGroups;

signals:
    void updatePatches(QVariantList patches);

public slots:
    void autoAnalysis() override;

private:
    void fail(const QString& text);
};
