#pragma once
// Grey steps of an eSFR result for its window: the OECF with its fitted
// gamma curve, the gamma, and the pixel SNR of the last kind-3 sub-result.
#include "ResultPages/ResultBase.h"

#include <QVariantList>

class ObjectBase;

class EsfrGrayStepDeal : public ResultBase
{
    Q_OBJECT
public:
    explicit EsfrGrayStepDeal(QObject* parent = nullptr);

    void oecfChart(ObjectBase* pResult);
    void snrChart(ObjectBase* pResult);

public slots:
    void updateResult();

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList ranges);
    void updateGammaCurve(QVariantList points, QVariant name, QVariantList ranges);
    void updateGammaVal(float gamma);
};
