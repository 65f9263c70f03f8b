#pragma once
// Lateral chromatic aberration of a dot-pattern record: the R-G, R-B and
// B-G radial shifts of every dot against its distance from the picture
// centre.
#include "ResultPages/ResultBase.h"
#include "StatusCodes.h"

#include <QVariantList>

class DotPatternLcaResult : public ResultBase
{
    Q_OBJECT
public:
    explicit DotPatternLcaResult(QObject* parent = nullptr);
    TARVORETURN drawChart();

public slots:
    void dealData() override;

signals:
    void sendLcaCurve(QVariantList curve, QVariantList ranges, QVariantList names);
};
