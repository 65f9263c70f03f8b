#pragma once
// SFRplus colour window's back end: the chart's colour sub-result for the
// a*b* chart and its patch lists. A record without one shows the colour
// result of the record before it again.
#include "ResultPages/ColorReductionBase.h"

class ImgProvider;

class SFRplus_colorReduction : public ColorReductionBase
{
    Q_OBJECT
public:
    explicit SFRplus_colorReduction(QObject* parent = nullptr);

public slots:
    void showResultImg();

signals:
    void colorImgCreate(QObject* pResult);

private:
    ImgProvider* m_pProvider = nullptr;
};
