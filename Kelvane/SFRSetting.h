#pragma once
// Setting of a slanted-edge SFR/MTF measurement (the common values only).
#include "BaseSetting.h"

class SFRSetting : public BaseSetting
{
    Q_OBJECT
public:
    explicit SFRSetting(QObject* parent = nullptr);

    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;
};
