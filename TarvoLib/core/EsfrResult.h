#pragma once
// Output of the eSFR chart (kind 9). subResults lists the sub-records of the
// TV-line, SFR, grey-step and colour steps in the order the steps produce
// them. The record owns them and frees them with itself.
#include "ObjectBase.h"

#include <QVector>

class EsfrResult : public ObjectBase
{
    Q_OBJECT
public:
    explicit EsfrResult(QObject* parent = nullptr);
    ~EsfrResult() override;

    QVector<ObjectBase*> subResults;
    double k1 = 0.0;              // radial distortion coefficient K1
    cv::Point2f distortion5;      // (0, 0) after construction

    double getK1() const;
    void setK1(double v);
    cv::Point2f getDistortion5() const;
    void setDistortion5(const cv::Point2f& d);
};
