/*
 * Hands out attached objects parented to their attachee, so they are deleted with it.
 */
#include "Units.h"

Units::Units(QObject* parent)
    : QObject(parent)
{
}

UnitsAttached* Units::qmlAttachedProperties(QObject* object)
{
    return new UnitsAttached(object);
}
