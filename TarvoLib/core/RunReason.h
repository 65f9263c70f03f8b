#pragma once
// Why a run failed, carried by the record the run handed out. The status code
// says what kind of failure it was; the reason says what the run found (what
// was missing or out of range), in the operator's language, so that the
// message the operator reads is the status text followed by the reason. Any
// record can carry one: it travels as a dynamic property of the record.
#include <QObject>
#include <QString>

// Stores WHY as RECORD's reason (RECORD may be null: nothing happens).
void setRunReason(QObject* record, const QString& why);
// RECORD's reason; empty when the run gave none or RECORD is null.
QString runReason(const QObject* record);
