#pragma once
// Optical distortion of a dot-pattern record: the fitted cubic over the
// radius, the measured distortion of every placed dot and the four
// coefficients.
#include "ResultPages/ResultBase.h"
#include "StatusCodes.h"

#include <QVariantList>

class DotPatternDistortionResult : public ResultBase
{
    Q_OBJECT
public:
    explicit DotPatternDistortionResult(QObject* parent = nullptr);
    TARVORETURN drawChart();

public slots:
    void dealData() override;

signals:
    void sendFitCurve(QVariantList curve, QVariantList ranges, QVariantList names);
    void sendDistortionPts(QVariantList disPt, QVariantList ranges, QVariantList names);
    void sendDistortionParam(QVariantList distortion);
};
