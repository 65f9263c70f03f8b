#pragma once
// Setting of a grey-step / dynamic-range measurement: the grey-step layout
// (enDrType) and exposure data; built-in densities come from the layout.
#include "BaseSetting.h"

class DRMoreSetting : public BaseSetting
{
    Q_OBJECT
    Q_PROPERTY(int stepType READ getStepType WRITE setStepType NOTIFY stepTypeChanged)

public:
    explicit DRMoreSetting(QObject* parent = nullptr);

    int stepType = -1;   // enDrType; -1 none chosen

    int getStepType() const { return stepType; }

    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;
    void doExtra() override;

public slots:
    // Reads the file as every setting does; a list of built-in densities
    // (densityType 0) that does not fit the step type read with it is then
    // replaced by that type's own list, so that the region can be measured.
    TARVORETURN read(QString szImgName, QString szRoiFileName) override;
    void inputDensityFromDefault() override;
    void setStepType(int type);

signals:
    void stepTypeChanged();
};
