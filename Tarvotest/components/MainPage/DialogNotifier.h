#pragma once
// The program's notifier: real message boxes and file dialogs (no parent,
// application-modal). Installed by start-up into the program and into each
// library.
#include "Notifier.h"

class DialogNotifier : public Notifier
{
public:
    bool message(Kind kind, const QString& title, const QString& text) override;
    QString openFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& title, const QString& dir) override;
};
