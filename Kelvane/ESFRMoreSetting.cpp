/*
 * Fills grey densities and reference colours from a default-constructed chart description. Each
 * list is built locally and then replaces the member, so repeated calls do not accumulate entries.
 */
#include "ESFRMoreSetting.h"

#include "SEsfrPathInfo.h"

ESFRMoreSetting::ESFRMoreSetting(QObject* parent)
    : SFRplusSetting(parent)
{
    nSetType = SET_ESFRMORE;
}

void ESFRMoreSetting::setScale(double s)
{
    scale = s;
    emit scaleChanged();
}

void ESFRMoreSetting::inputDensityFromDefault()
{
    const SEsfrPathInfo info;
    QVector<float> values;
    for (int i = 0; i < int(info.nPatch); ++i)
        values.append(info.pGrayDensity[i]);
    densities = values;
}

void ESFRMoreSetting::inputStdColorFromDefault()
{
    const SEsfrPathInfo info;
    QVector<cv::Scalar> values;
    for (int i = 0; i < int(info.nColor); ++i)
        values.append(info.pColor[i]);
    // The first nColor entries become the whole list.
    stdColors = values;
}
