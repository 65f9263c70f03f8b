/*
 * Stores the two paths, signalling on each setter call, even for an equal value.
 */
#include "MySetting.h"

MySetting::MySetting(QObject* parent)
    : BaseSetting(parent)
{
}

void MySetting::setDensityPath(QString p)
{
    densityPath = p;
    emit densityPathChanged();
}

void MySetting::setStdcolorPath(QString p)
{
    stdcolorPath = p;
    emit stdcolorPathChanged();
}
