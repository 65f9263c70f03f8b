// Start-up of the measurement program: language from config.ini, the
// screen-metric types, the translator, the import path, the published engine,
// then the program's QML interface in its fixed order, then the main window.
#include "MainPage/AppEngine.h"
#include "MainPage/DialogNotifier.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MainPage/WindowFitter.h"
#include "MaterialUI/ScreenMetrics.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTextCodec>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    // Qt's own file dialog keeps its state in QSettings, which needs these.
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvotest"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tarvotest.local"));
    // Resources live in the static core library: pull them in explicitly.
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
    QQmlApplicationEngine engine;

    const QString appDir = QCoreApplication::applicationDirPath();
    qDebug().noquote().nospace() << "In main appDir = " << appDir;
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));

    // Message boxes and file dialogs of the program and of every library.
    static DialogNotifier dialogs;
    setNotifier(&dialogs);
    util_TarvoLib::setNotifier(&dialogs);
    util_Kelvane::setNotifier(&dialogs);
    util_Vantor::setNotifier(&dialogs);

    const QString languageProfile = QStringLiteral("%1/%2").arg(appDir, QStringLiteral("config.ini"));
    QString language = QStringLiteral("Chinese");
    qDebug().noquote().nospace() << "languageProfile = " << languageProfile;
    if (!isFileExist(languageProfile)) {
        logBoth(LOG_ERROR, QStringLiteral("language set not exist"));
    } else {
        QFile file(languageProfile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            logBoth(LOG_ERROR, QStringLiteral("language set cannot be read"));
            return -1;
        }
        QTextStream in(&file);
        in.setCodec(QTextCodec::codecForLocale());
        const QString word = in.readAll();
        if (!word.isEmpty())
            language = word;
        file.close();
    }
    Translator* translator = Translator::instance();
    // The tester started from the main page takes the language index: it
    // follows the language of config.ini from the start.
    if (translator->loadLanguage(language))
        Translator::setLanguageIndex(Translator::catalogueOf(language).endsWith(QLatin1String("en.qm")) ? 1 : 0);
    app.installTranslator(translator);

    registerScreenMetrics();
    // Every window opens with its frame inside the available screen.
    WindowFitter::install();
    engine.rootContext()->setContextProperty(QStringLiteral("translator"), translator);
    engine.addImportPath(appDir);
    g_pEngine = &engine;

    registerQmlInterface();

    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return -1;
    qDebug() << "main window loaded";
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first())) {
        QObject::connect(window, &QQuickWindow::frameSwapped, window,
                         [] {
                             static bool first = true;
                             if (first)
                                 qDebug() << "main window first frame";
                             first = false;
                         });
    }
    return app.exec();
}
