// Start-up of the measurement program: language from config.ini, the
// screen-metric types, the translator, the import path, the published engine,
// then the program's QML interface in its fixed order, then the main window.
#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/RoiCorvane.h"
#include "MainPage/AppEngine.h"
#include "MainPage/DialogNotifier.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"
#include "ResultPages/ResultInterface.h"

#include "CommonFunc.h"
#include "Logger.h"
#include "Notifier.h"

#include "ColorPatches.h"
#include "CustomVantor.h"
#include "EsfrPatches.h"
#include "Roi.h"
#include "RoiLists.h"
#include "SFRplusPatches.h"
#include "SiemensVantor.h"
#include "SingleRoiVantor.h"

#include "DRMoreSetting.h"
#include "DotPatternSetting.h"
#include "ESFRMoreSetting.h"
#include "Profile.h"
#include "SFRSetting.h"
#include "SFRplusSetting.h"
#include "SiemensStarSetting.h"
#include "TvLineSet.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTextCodec>
#include <QTextStream>
#include <QtQml>

namespace {

void setContext(const char* name, QObject* object)
{
    g_pEngine->rootContext()->setContextProperty(QString::fromLatin1(name), object);
}

// The program's QML interface, in its fixed order. Rows whose classes do not
// exist yet join the list in their place when those classes are built.
void registerQmlInterface()
{
    /*  7 */ setContext("imgOffer", new ImgPreview());
    /*  8 */ qmlRegisterType<Roi>("Roi", 1, 0, "Roi");
    /*  9 */ setContext("RoiLists", new RoiLists());
    /* 10 */ qmlRegisterType<RoiLists>("RoiList", 1, 0, "RoiList");
    /* 11 */ setContext("RoiImgOffer", new RoiCorvane());
    /* 12 */ setContext("esfrPatches", new EsfrPatches());
    /* 13 */ qmlRegisterType<SFRplusPatches>("com.SFRplusPatches", 1, 0, "SFRplusPatches");
    /* 14 */ setContext("ColorPatches", new ColorPatches());
    /* 15 */ qmlRegisterType<ColorPatches>("ColorPatches", 1, 0, "ColorPatches");
    /* 16 */ setContext("singleRoiVantor", new SingleRoiVantor());
    /* 17 */ setContext("siemensVantor", new SiemensVantor());
    /* 18 */ setContext("customVantor", new CustomVantor());
    /* 23 */ setContext("ResultInterface", new ResultInterface());
    /* 39 */ qmlRegisterType<TvLineSet>("TvLineSet", 1, 0, "TvLineSet");
    /* 40 */ setContext("Profile", new Profile());
    /* 41 */ qmlRegisterType<SFRplusSetting>("com.SFRplusSetting", 1, 0, "SFRplusSetObj");
    /* 42 */ qmlRegisterType<SFRSetting>("com.SFRSetting", 1, 0, "SFRSettingObj");
    /* 43 */ qmlRegisterType<ESFRMoreSetting>("com.ESFRMoreSetting", 1, 0, "ESFRMoreSettingObj");
    /* 44 */ qmlRegisterType<DRMoreSetting>("com.DRMoreSetting", 1, 0, "DRMoreSettingObj");
    /* 45 */ qmlRegisterType<SiemensStarSetting>("com.SiemensStarSetting", 1, 0, "SiemensStarSetObj");
    /* 46 */ qmlRegisterType<DotPatternSetting>("com.DotPatternSetting", 1, 0, "DotPatternSettingObj");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    // Resources live in the static core library: pull them in explicitly.
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    QQmlApplicationEngine engine;

    const QString appDir = QCoreApplication::applicationDirPath();
    qDebug() << "In main appDir = " << appDir;
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("utf8"));

    // Message boxes and file dialogs of the program and of every library.
    static DialogNotifier dialogs;
    setNotifier(&dialogs);
    util_TarvoLib::setNotifier(&dialogs);
    util_Kelvane::setNotifier(&dialogs);
    util_Vantor::setNotifier(&dialogs);

    const QString languageProfile = QStringLiteral("%1/%2").arg(appDir, QStringLiteral("config.ini"));
    QString language = QStringLiteral("Chinese");
    qDebug() << "languageProfile = " << languageProfile;
    if (!isFileExist(languageProfile)) {
        Logger::instance()->logToConsole(LOG_ERROR, "language set not exist");
        Logger::instance()->logToFile(LOG_ERROR, "language set not exist");
    } else {
        QFile file(languageProfile);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            Logger::instance()->logToConsole(LOG_ERROR, "language set cannot be read");
            Logger::instance()->logToFile(LOG_ERROR, "language set cannot be read");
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
    translator->loadLanguage(language);
    app.installTranslator(translator);

    registerScreenMetrics();
    engine.rootContext()->setContextProperty(QStringLiteral("translator"), translator);
    engine.addImportPath(appDir);
    g_pEngine = &engine;

    registerQmlInterface();

    engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
    if (engine.rootObjects().isEmpty())
        return -1;
    qDebug() << "main window loaded";
    return app.exec();
}
