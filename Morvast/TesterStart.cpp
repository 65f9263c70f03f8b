#include "TesterStart.h"

#include "Morvast.h"
#include "TesterImageProvider.h"
#include "TranslationTest.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>
#include <QtQml>

// The resources live in a static library: pull them in explicitly (this
// cannot be done inside a namespace).
static void initTesterResources()
{
    Q_INIT_RESOURCE(morvast_qml);
    Q_INIT_RESOURCE(morvast_translations);
}

namespace TesterStart {

bool languageArgument(const QStringList& arguments, int* language)
{
    if (arguments.size() != 2)
        return false;
    bool ok = false;
    const int value = arguments.at(1).toInt(&ok, 10);
    *language = ok ? value : 0;
    return true;
}

bool loadWindow(QQmlApplicationEngine& engine, TranslationTest& ts)
{
    initTesterResources();
    engine.rootContext()->setContextProperty(QStringLiteral("ts"), &ts);
    qmlRegisterType<Morvast>("com.tarvtest.morvast", 1, 0, "Morvast");
    // The engine owns the provider and keeps it for the whole run.
    engine.addImageProvider(QString::fromLatin1(TesterImageProvider::kProviderId), new TesterImageProvider);
    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace TesterStart
