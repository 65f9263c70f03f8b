#pragma once
// QML type that only carries the attached object: "Units.dp" in any item.
#include <QObject>
#include <QtQml>

#include "UnitsAttached.h"

class Units : public QObject
{
    Q_OBJECT

public:
    explicit Units(QObject* parent = nullptr);

    // One UnitsAttached per attachee; QML keeps it for that object.
    static UnitsAttached* qmlAttachedProperties(QObject* object);
};

QML_DECLARE_TYPEINFO(Units, QML_HAS_ATTACHED_PROPERTIES)
