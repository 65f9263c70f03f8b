#pragma once
// SFRplus grey-step window's back end: the OECF and SNR charts of the
// chart's first grey-step sub-result.
#include "ResultPages/GrayStepBase.h"

class ImgProvider;

class SFRplus_GrayStep : public GrayStepBase
{
    Q_OBJECT
public:
    explicit SFRplus_GrayStep(QObject* parent = nullptr);

public slots:
    void drawCharts();

signals:
    void updateImg();

private:
    ImgProvider* m_pProvider = nullptr;
};
