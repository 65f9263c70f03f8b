#pragma once
// Colour patches of an eSFR result for its window: the last kind-4
// sub-result, handed to the a*b* chart, and its patch lists.
#include "ResultPages/ResultBase.h"

#include <QVariantList>

class ObjectBase;

class EsfrReColorDeal : public ResultBase
{
    Q_OBJECT
public:
    explicit EsfrReColorDeal(QObject* parent = nullptr);

    void infoShow(ObjectBase* pColor);

public slots:
    void updateResult();

signals:
    void showResult(QObject* pResult);
    void showSumary(QVariantList indexList, QVariantList stdColorList, QVariantList imgColorList,
                    QVariantList abberList);
};
