#pragma once
// Slanted edges of an eSFR result for its window: per kind-1 sub-result the
// edge rectangle and its Y-channel MTF30 and MTF50 in the setting's unit.
#include "ResultPages/ResultBase.h"

#include <QVariantList>

class EsfrSfrResultDeal : public ResultBase
{
    Q_OBJECT
public:
    explicit EsfrSfrResultDeal(QObject* parent = nullptr);

public slots:
    void updateResult();

signals:
    void showResult(QVariantList result);
};
