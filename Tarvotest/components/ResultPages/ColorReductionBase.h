#pragma once
// Result-page base of colour-reproduction results: turns a 24-patch colour
// record into four parallel lists, one entry per patch in row order: the
// patch number (from 1), the reference colour, the measured colour and the
// Lab error as texts "c0,c1,c2" in the record's channel order (B, G, R).
#include "ResultBase.h"

#include <QVariantList>

class ObjectBase;

class ColorReductionBase : public ResultBase
{
    Q_OBJECT
public:
    explicit ColorReductionBase(QObject* parent = nullptr);

    // Builds the four lists of PRESULT and emits showSumary once (four empty
    // lists for a chart without patches).
    void drawImg(ObjectBase* pResult);

    // The four lists of PRESULT; false when it is no colour record.
    static bool summaryLists(ObjectBase* pResult, QVariantList& indexList, QVariantList& stdColorList,
                             QVariantList& imgColorList, QVariantList& abberList);

    // The colour sub-result the subclass picked out of its record (not owned).
    ObjectBase* m_pColorResult = nullptr;

signals:
    void showSumary(QVariantList indexList, QVariantList stdColorList, QVariantList imgColorList,
                    QVariantList abberList);
};
