/*
 * Sends prompts through one slot, s_notifier: each notify shortcut asks notifier() for the
 * installed object, or for the logging fallback when the slot is null. The slot is looked up at
 * every call, so setNotifier takes effect from the next prompt on. The slot never deletes what it
 * holds, so put nullptr back before destroying the installed object.
 */
#include "Notifier.h"

#include <QDebug>

namespace {

// Fallback used until a real notifier is installed: logs and declines.
class LoggingNotifier final : public Notifier
{
public:
    bool message(Kind kind, const QString& title, const QString& text) override
    {
        qDebug().noquote() << "Notifier(" << int(kind) << ")" << title << ":" << text;
        // False counts as No for notifyQuestion; the other three shortcuts ignore the answer.
        return false;
    }
    QString openFileName(const QString& title, const QString&, const QString&) override
    {
        qDebug().noquote() << "Notifier open file:" << title;
        return QString();
    }
    QString saveFileName(const QString& title, const QString&, const QString&) override
    {
        qDebug().noquote() << "Notifier save file:" << title;
        return QString();
    }
    QString existingDirectory(const QString& title, const QString&) override
    {
        qDebug().noquote() << "Notifier folder:" << title;
        return QString();
    }
};

} // namespace

TARVO_UTIL_BEGIN

static Notifier* s_notifier = nullptr;

Notifier* notifier()
{
    // Built on the first call, so it exists however early a prompt is raised.
    static LoggingNotifier fallback;
    return s_notifier ? s_notifier : &fallback;
}

void setNotifier(Notifier* n) { s_notifier = n; }

void notifyInformation(const QString& title, const QString& text) { notifier()->message(Notifier::Information, title, text); }
void notifyWarning(const QString& title, const QString& text) { notifier()->message(Notifier::Warning, title, text); }
void notifyCritical(const QString& title, const QString& text) { notifier()->message(Notifier::Critical, title, text); }
bool notifyQuestion(const QString& title, const QString& text) { return notifier()->message(Notifier::Question, title, text); }

TARVO_UTIL_END
