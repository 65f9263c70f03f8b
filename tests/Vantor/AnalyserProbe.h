#pragma once
// Records the signals of an analyser in the order they arrive, with the
// record that analysisFinished carried.
#include "PatchBase.h"

#include <QObject>
#include <QStringList>

struct AnalyserProbe
{
    QStringList events;
    QObject* finished = nullptr;

    explicit AnalyserProbe(PatchBase* a)
    {
        QObject::connect(a, &PatchBase::analysising, [this] { events << "analysising"; });
        QObject::connect(a, &PatchBase::analysisFinished, [this](QObject* o) {
            events << "analysisFinished";
            finished = o;
        });
        QObject::connect(a, &PatchBase::analysisFailed, [this] { events << "analysisFailed"; });
    }
};
