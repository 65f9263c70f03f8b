#pragma once
// Measures one region of the whole image: a TV-line wedge, a slanted edge
// (MTF) or a dot pattern, chosen by the main ROI's method. The output record
// is stored in the main ROI (which owns it from then on) and signalled with
// analysisFinished whatever the code.
#include "PatchBase.h"
#include "Roi.h"

class SingleRoiVantor : public PatchBase
{
    Q_OBJECT
    Q_PROPERTY(Roi* roi READ getRoi WRITE setRoiObject NOTIFY roiChanged)
public:
    explicit SingleRoiVantor(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

    Roi* getRoi() const { return roi; }
    void setRoiObject(Roi* pRoi) { setRoi(pRoi); }

public slots:
    virtual void setRoi(QObject* pRoi);

signals:
    void roiChanged();

protected:
    // Hands OUTPUT to the main ROI, which deletes the record it held before.
    void keepInRoi(ObjectBase* output);
    // Takes PROI as the main ROI (roiChanged emitted) and moves the patch
    // regions along when its size or place changes (updateMove).
    void followRoi(QObject* pRoi);
    // Runs INPUT through CallAlg. An output record gets the code in
    // m_nResult, goes to ppResult and to the main ROI, and is signalled with
    // analysisFinished; without one CallAlg's code is returned alone.
    TARVORETURN runKeepingCode(ObjectBase* input, ObjectBase** ppResult);
};
