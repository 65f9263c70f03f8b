#pragma once
// First SFRplus result window's back end: the chart's edge results, one of
// which the operator picks; its ESF and MTF curves per channel, the chart
// picture with the edge's rectangle, and its MTF30, MTF50 and Nyquist MTF.
#include "ResultPages/ResultBase.h"

#include <QPointer>
#include <QVariantList>

#include <vector>

class ImgProvider;
class ObjectBase;

class SFRplus_sfr : public ResultBase
{
    Q_OBJECT
public:
    explicit SFRplus_sfr(QObject* parent = nullptr);

    int patchCount() const { return int(m_edges.size()); }

public slots:
    void drawChart();
    void updateChart(int index);

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList range);
    void updateImg();
    void sfrPatchlist(int nPatch);
    void updateImgRoi(QObject* pRoi);
    void updataMtfResult(float mtf30, float mtf50, float nqmtf, int imgHeight);

private:
    void showEsf(int index);
    void showMtf(int index);
    void showThumb();
    void showImgRoi(int index);

    ImgProvider* m_pProvider = nullptr;
    std::vector<ObjectBase*> m_edges;
    // The rectangle last handed to QML; replaced by the next one.
    QPointer<QObject> m_shownRoi;
};
