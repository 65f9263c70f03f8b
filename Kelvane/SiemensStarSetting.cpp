/*
 * Stores the star's parameters, announcing each change, and supplies its default densities. Each
 * setter assigns before it emits, so a directly connected slot already reads the new value.
 */
#include "SiemensStarSetting.h"

SiemensStarSetting::SiemensStarSetting(QObject* parent)
    : MySetting(parent)
{
    nSetType = SET_SIEMENSSTAR;
}

void SiemensStarSetting::setNRadius(int v)
{
    nRadius = v;
    emit nRadiusChanged();
}

void SiemensStarSetting::setNSegment(int v)
{
    nSegment = v;
    emit nSegmentChanged();
}

void SiemensStarSetting::setType(int v)
{
    type = v;
    emit typeChanged();
}

void SiemensStarSetting::inputDensityFromDefault()
{
    // Replaces the whole list with 16 values falling from 2.3 to 0.1.
    densities = {2.3f, 1.96f, 1.7f, 1.48f, 1.29f, 1.12f, 0.98f, 0.84f,
                 0.72f, 0.61f, 0.51f, 0.42f, 0.33f, 0.25f, 0.17f, 0.1f};
}

TARVORETURN SiemensStarSetting::loadSpecial(QDomDocument&) { return TARVO_OK; }
TARVORETURN SiemensStarSetting::saveSpecial(QDomDocument&) { return TARVO_OK; }
