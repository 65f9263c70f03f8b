#pragma once
// SFRplus chart analyser: the automatic page writes the located regions into
// the public members; the analyser converts them into the measurement input,
// adds the setting's densities and reference colours and runs the SFRplus
// measurement on the whole image. Neither the regions nor the setting are
// owned.
#include "PatchBase.h"

#include <QVariantList>
#include <vector>

class SFRplusPatches : public PatchBase
{
    Q_OBJECT
public:
    explicit SFRplusPatches(QObject* parent = nullptr);

    // Fills the region, point and geometry fields of an SFRplusInput.
    void convert(ObjectBase* pInput);
    // Fills its densities and reference colours; 0 or -2.
    TARVORETURN densityStdColorSet(ObjectBase* pInput);

    QVariantList m_sfrRois;                                // chosen slanted-edge regions (Roi*)
    QVariantList m_colorGrayList;                          // [0] colour area, [1] grey area (Roi*)
    QVariantList m_topBar;                                 // points (QPoint) of the top bar
    QVariantList m_bottomBar;                              // points (QPoint) of the bottom bar
    std::vector<std::vector<cv::Rect>> m_spacePatches;     // uniformity patches, grouped

public slots:
    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

signals:
    void sfrplusSettingChanged();
    void profileChanged();
};
