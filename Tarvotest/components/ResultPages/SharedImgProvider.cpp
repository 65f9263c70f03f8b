/*
 * Keeps one ImgProvider per id in a static hash and returns it as long as g_pEngine is unchanged;
 * a different engine gets a new provider.
 */
#include "SharedImgProvider.h"

#include "AnalysisPage/ImgProvider.h"
#include "MainPage/AppEngine.h"

#include <QHash>
#include <QObject>
#include <QQmlApplicationEngine>

namespace {

struct Registered
{
    QQmlApplicationEngine* engine = nullptr;
    ImgProvider* provider = nullptr;
};

QHash<QString, Registered>& registry()
{
    static QHash<QString, Registered> r;
    return r;
}

} // namespace

ImgProvider* sharedImgProvider(const QString& id)
{
    // Qt matches provider ids without regard to case, so spellings that differ only in case must
    // share one entry.
    const QString key = id.toLower();
    // Inserts an empty entry for a new key, which the lines below then fill.
    Registered& entry = registry()[key];
    if (entry.provider && entry.engine == g_pEngine)
        return entry.provider;
    if (entry.provider && !entry.engine)
        delete entry.provider;   // kept here before an engine existed
    entry.provider = new ImgProvider();
    entry.engine = g_pEngine;
    if (g_pEngine) {
        g_pEngine->addImageProvider(id, entry.provider);
        // The engine deletes its providers: forget them when it goes.
        QObject::connect(g_pEngine, &QObject::destroyed, [key] { registry().remove(key); });
    }
    return entry.provider;
}
