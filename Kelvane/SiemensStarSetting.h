/*
 * Makes the star's three parameters available as Qt properties with change signals. The type tag
 * and default densities come from the constructor and an override, while the two document hooks
 * only report success.
 */
#pragma once
// Setting of a Siemens-star measurement: radius samples, segments and the
// star type; 16 built-in reference densities.
#include "MySetting.h"

class SiemensStarSetting : public MySetting
{
    Q_OBJECT
    Q_PROPERTY(int nRadius READ getNRadius WRITE setNRadius NOTIFY nRadiusChanged)
    Q_PROPERTY(int nSegment READ getNSegment WRITE setNSegment NOTIFY nSegmentChanged)
    Q_PROPERTY(int type READ getType WRITE setType NOTIFY typeChanged)

public:
    explicit SiemensStarSetting(QObject* parent = nullptr);

    int nRadius = 64;
    int nSegment = 8;
    int type = 0;

    int getNRadius() const { return nRadius; }
    int getNSegment() const { return nSegment; }
    int getType() const { return type; }

    TARVORETURN loadSpecial(QDomDocument& doc) override;
    TARVORETURN saveSpecial(QDomDocument& doc) override;

public slots:
    void setNRadius(int nRadius);
    void setNSegment(int nSegment);
    void inputDensityFromDefault() override;
    void setType(int type);

signals:
    // The setters emit these on every call, even when the value stays the same; a direct write to
    // a field emits nothing.
    void nRadiusChanged();
    void nSegmentChanged();
    void typeChanged();
};
