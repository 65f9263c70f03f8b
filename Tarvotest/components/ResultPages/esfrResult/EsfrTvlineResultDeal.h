#pragma once
// TV-line wedges of an eSFR result for its window: per kind-0 sub-result
// the wedge rectangle on the chart picture and its limiting resolution.
#include "ResultPages/ResultBase.h"

#include <QVariantList>

class EsfrTvlineResultDeal : public ResultBase
{
    Q_OBJECT
public:
    explicit EsfrTvlineResultDeal(QObject* parent = nullptr);

public slots:
    void updateResult();

signals:
    void addResult(QVariantList result);
};
