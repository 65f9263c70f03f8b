#pragma once
// Message boxes, file dialogs and other modal prompts raised from C++ go
// through a Notifier. The program installs one that shows real dialogs; tests
// install a recorder; with none installed the request is logged to the Qt
// debug output and answered "no" / empty, so nothing ever blocks.
#include "UtilNamespace.h"

#include <QString>

// The interface is one type for every deliverable, so one object can serve
// the program and each of its libraries.
class Notifier
{
public:
    enum Kind { Information = 0, Warning = 1, Critical = 2, Question = 3 };
    virtual ~Notifier() = default;
    // Shows a message; returns true when the operator accepted (Yes / OK).
    virtual bool message(Kind kind, const QString& title, const QString& text) = 0;
    // File prompts: the chosen path, or an empty text when cancelled.
    virtual QString openFileName(const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(const QString& title, const QString& dir) = 0;
};

TARVO_UTIL_BEGIN

// The deliverable's notifier (never null; the logging fallback when none is
// installed). Each deliverable has its own slot: the program installs its
// dialog notifier into each library's slot as well (util_Vantor::setNotifier…).
Notifier* notifier();
// Installs N (not owned); nullptr restores the logging fallback.
void setNotifier(Notifier* n);

// Shortcuts for the common message kinds.
void notifyInformation(const QString& title, const QString& text);
void notifyWarning(const QString& title, const QString& text);
void notifyCritical(const QString& title, const QString& text);
bool notifyQuestion(const QString& title, const QString& text);

TARVO_UTIL_END
