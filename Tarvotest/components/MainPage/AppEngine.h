#pragma once
// The one QML application engine of the program, published by start-up
// before the QML interface is registered. Objects that serve pictures to QML
// add their image providers through it (null before start-up publishes it,
// and in tests that create no engine).
class QQmlApplicationEngine;
class QQuickImageProvider;
class QString;

extern QQmlApplicationEngine* g_pEngine;

// Adds PROVIDER under ID to g_pEngine; the engine owns it from then on. With
// no engine published nothing happens and false is returned: the caller
// keeps the provider and deletes it itself.
bool addEngineImageProvider(const QString& id, QQuickImageProvider* provider);

class ImgProvider;
// The picture provider registered under ID for the whole run: made and added
// to the engine on its first request, the same provider for every later one,
// so pages created and destroyed with their windows never register an id
// twice. Without a published engine (tests) the provider is kept for the run.
ImgProvider* sharedImgProvider(const QString& id);
