#pragma once
// A Notifier for tests: records every request and answers from presets.
#include "Notifier.h"

#include <QStringList>
#include <QVector>

struct RecordingNotifier : public Notifier
{
    struct Msg { Kind kind; QString title; QString text; };
    QVector<Msg> messages;
    bool answer = true;            // reply to questions
    QString fileAnswer;            // reply to file and folder prompts
    QStringList prompts;           // titles of file and folder prompts

    bool message(Kind kind, const QString& title, const QString& text) override
    {
        messages.push_back({kind, title, text});
        return kind == Question ? answer : true;
    }
    QString openFileName(const QString& title, const QString&, const QString&) override { prompts << title; return fileAnswer; }
    QString saveFileName(const QString& title, const QString&, const QString&) override { prompts << title; return fileAnswer; }
    QString existingDirectory(const QString& title, const QString&) override { prompts << title; return fileAnswer; }
};
