/*
 * Tags the record with its kind, holds the distortion values and deletes its sub-records at the
 * end.
 */
#include "EsfrResult.h"

EsfrResult::EsfrResult(QObject* parent)
    : ObjectBase(parent)
    , distortion5(0.0f, 0.0f)
{
    m_method = METHOD_ESFR;
}

EsfrResult::~EsfrResult()
{
    // Entries must come from new and must not be deleted elsewhere as well.
    qDeleteAll(subResults);
}

double EsfrResult::getK1() const { return k1; }
void EsfrResult::setK1(double v) { k1 = v; }
cv::Point2f EsfrResult::getDistortion5() const { return distortion5; }
void EsfrResult::setDistortion5(const cv::Point2f& d) { distortion5 = d; }
