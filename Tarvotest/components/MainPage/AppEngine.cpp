/*
 * Holds the engine pointer and hands out image providers by id, remembering each one so that a
 * second request does not add it again.
 */
#include "AppEngine.h"

#include "AnalysisPage/ImgProvider.h"

#include <QHash>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>

QQmlApplicationEngine* g_pEngine = nullptr;

bool addEngineImageProvider(const QString& id, QQuickImageProvider* provider)
{
    if (!g_pEngine || !provider)
        return false;
    g_pEngine->addImageProvider(id, provider);
    return true;
}

ImgProvider* sharedImgProvider(const QString& id)
{
    static QHash<QString, ImgProvider*> providers;
    auto it = providers.constFind(id);
    if (it != providers.constEnd())
        return it.value();
    auto* provider = new ImgProvider();
    // The first request for an id decides whether the engine gets the provider, so g_pEngine must
    // be set before it.
    addEngineImageProvider(id, provider);   // the engine owns it when there is one
    providers.insert(id, provider);
    return provider;
}
