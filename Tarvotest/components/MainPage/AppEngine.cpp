#include "AppEngine.h"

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
