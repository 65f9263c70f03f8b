#pragma once
// Grey-step chart analyser: places one patch region per grey step of the
// profile's layout inside the main ROI and measures the dynamic range from
// the patch views, the setting's densities and exposure data.
#include "SingleRoiVantor.h"

class ColorPatches : public SingleRoiVantor
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type WRITE setType NOTIFY typeChanged)
public:
    explicit ColorPatches(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

    double getRatio() const { return ratio; }
    // Lays the patches out from the profile's grey-step layout.
    void updatePatches();

    int type = 0;                                // not read by the analysis
    QString m_imgPath;                           // set by setImgPath; not read
    double ratio = static_cast<double>(0.7f);    // patch side as a fraction of a cell

public slots:
    void clearPatches();
    Roi* getPatch(int index);
    void addPatch(QObject* pObj);
    void setRoi(QObject* pRoi) override;
    void setType(int type);
    void setImgPath(QString szImgPath);
    void setRatio(double ratio);

signals:
    void typeChanged();
};
