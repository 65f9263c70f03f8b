#pragma once
// The OECF window of a dynamic-range result (QML type "Oecf"): the
// normalised pixel level of every grey step over its log exposure with the
// fitted gamma curve, and the signal-to-noise ratio of the steps.
#include "ResultPages/ResultBase.h"

#include <QVariant>
#include <QVariantList>

class OecfResult : public ResultBase
{
    Q_OBJECT
public:
    explicit OecfResult(QObject* parent = nullptr);

signals:
    void updateData(int index, QVariantList points, QVariantList names, QVariantList ranges);
    void updateGammaCurve(QVariantList points, QVariant name, QVariantList ranges);
    void showResult();

public slots:
    // The record's gamma (0 without a record).
    float gamma();
    // Sends both charts and the gamma curve, then showResult.
    void dealResult();

private:
    void sendOecfChart();
    void sendNoiseChart();
};
