// Entry of the dead-pixel tester. The main program starts it with one
// argument, its language index (1 English, anything else Chinese).
#include "TesterStart.h"
#include "TranslationTest.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    // Qt's own file dialog keeps its state in QSettings, which needs these.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvotest"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tarvotest.local"));
    TranslationTest ts;
    QQmlApplicationEngine engine;
    if (!TesterStart::loadWindow(engine, ts))
        return -1;
    int language = 0;
    if (TesterStart::languageArgument(QCoreApplication::arguments(), &language))
        ts.setLanguage(language);
    return app.exec();
}
