#pragma once
// Setting of a dot-pattern chart (the common values only).
#include "BaseSetting.h"

class DotPatternSetting : public BaseSetting
{
    Q_OBJECT
public:
    explicit DotPatternSetting(QObject* parent = nullptr);

    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;
};
