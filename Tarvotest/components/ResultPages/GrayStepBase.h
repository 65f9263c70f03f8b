#pragma once
// Result-page base of grey-step results: turns a dynamic-range record into
// the point series of the OECF chart (with its fitted gamma line) and of the
// per-channel SNR chart. Chart data go to QML as updateData(index, points,
// names, ranges): points one QVariantList of QPointF per series, names one
// text per series, ranges x min, x max, y min, y max.
#include "ResultBase.h"

#include <QVariantList>

class ObjectBase;

class GrayStepBase : public ResultBase
{
    Q_OBJECT
public:
    explicit GrayStepBase(QObject* parent = nullptr);

    // Chart 0: the OECF points ("oecf") and the fitted line ("gamma curve"),
    // then the gamma itself. A record without a usable zone emits nothing.
    void oecfChart(ObjectBase* pResult);
    // Chart 1: SNR in dB against log exposure, one series per column of the
    // record's SNR table (Y, R, G, B); the x range ends at 0.
    void snrChart(ObjectBase* pResult);

    // The series behind the two charts, for pages that emit them their own
    // way: false (and a log line) when the record has nothing to draw.
    struct OecfSeries
    {
        QVariantList oecf;
        QVariantList line;
        QVariantList ranges;
        float gamma = 0.0f;
    };
    static bool oecfSeries(ObjectBase* pResult, OecfSeries& out);
    static bool snrSeries(ObjectBase* pResult, QVariantList& points, QVariantList& names, QVariantList& ranges);

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList ranges);
    void updateGammaVal(float gamma);
};
