#pragma once
// Setting of the eSFR chart: display scale of the chart picture; built-in
// densities and colours from the eSFR chart description.
#include "SFRplusSetting.h"

class ESFRMoreSetting : public SFRplusSetting
{
    Q_OBJECT
    Q_PROPERTY(double scale READ getScale WRITE setScale NOTIFY scaleChanged)

public:
    explicit ESFRMoreSetting(QObject* parent = nullptr);

    double scale = 1.0;

    double getScale() const { return scale; }

public slots:
    void inputDensityFromDefault() override;
    void inputStdColorFromDefault() override;
    void setScale(double scale);

signals:
    void scaleChanged();
};
