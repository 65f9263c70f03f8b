/*
 * Relays progress from static callers to the one registered object, and keeps the last value and
 * message in file-wide state that outlives each page.
 */
#include "ProgressShow.h"

#include "LogBoth.h"
#include "Logger.h"

namespace {
ProgressShow* s_backer = nullptr;
float s_progress = 0.0f;
QString s_message;
} // namespace

ProgressShow::ProgressShow(QObject* parent)
    : QObject(parent)
{
}

ProgressShow::~ProgressShow()
{
    // A page that goes away takes its registration with it.
    if (s_backer == this)
        s_backer = nullptr;
}

void ProgressShow::setBacker(ProgressShow* backer) { s_backer = backer; }

void ProgressShow::notify(float progress, QString msg)
{
    if (!s_backer) {
        logBoth(LOG_DEBUG, QStringLiteral("backer not set"));
        return;
    }
    // Stored before the signal, so a directly connected slot reads this call's values from
    // lastProgress and lastMessage.
    s_progress = progress;
    s_message = msg;
    emit s_backer->progressNotify(progress, msg);
}

float ProgressShow::lastProgress() { return s_progress; }

QString ProgressShow::lastMessage() { return s_message; }
