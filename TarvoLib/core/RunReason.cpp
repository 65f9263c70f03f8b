/*
 * Attaches a text to a QObject under one property name that writer and reader share.
 */
#include "RunReason.h"

#include <QVariant>

namespace {

const char kReasonProperty[] = "runReason";

} // namespace

void setRunReason(QObject* record, const QString& why)
{
    if (record)
        record->setProperty(kReasonProperty, why);
}

QString runReason(const QObject* record)
{
    // A property never set gives an invalid QVariant, whose toString() is empty.
    return record ? record->property(kReasonProperty).toString() : QString();
}
