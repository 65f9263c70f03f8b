#pragma once
// The program as start-up builds it, in-process and in an application folder
// of its own, with its real main window; and the helpers that find and click
// the items of a window as a user does.
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "MainPage/AppEngine.h"
#include "AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MainPage/WindowFitter.h"
#include "MaterialUI/ScreenMetrics.h"

#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"

#include <QDirIterator>
#include <functional>
#include <QLineEdit>
#include <QGuiApplication>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

static void initProgramResources()
{
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
}

namespace mainwindow {

// QML warnings and errors printed while a test runs.
inline QStringList g_qmlWarnings;
inline QtMessageHandler g_previousHandler = nullptr;

inline void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg
        && (text.contains(QLatin1String("qrc:/")) || text.contains(QLatin1String("QML "))))
        g_qmlWarnings << text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QString binDir()
{
    const QString env = qEnvironmentVariable("TARVO_APP_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin") : env;
}

bool copyCharts(const QString& to)
{
    const QString from = binDir() + QStringLiteral("/Charts");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QStringLiteral("/Charts/") + QDir(from).relativeFilePath(src);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

// The program as start-up builds it, in an application folder of its own.
class Program
{
public:
    Program()
    {
        initProgramResources();
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvotest"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("tarvotest.local"));
        g_qmlWarnings.clear();
        g_previousHandler = qInstallMessageHandler(recordWarnings);
        ok = dir.isValid() && copyCharts(dir.path());
        setAppFolder(dir.path());
        setNotifier(&rec);
        util_TarvoLib::setNotifier(&rec);
        util_Kelvane::setNotifier(&rec);
        util_Vantor::setNotifier(&rec);
        Translator* t = Translator::instance();
        t->loadLanguage(QStringLiteral("Chinese"));
        QCoreApplication::installTranslator(t);
        registerScreenMetrics();
        WindowFitter::install();
        engine.rootContext()->setContextProperty(QStringLiteral("translator"), t);
        engine.addImportPath(binDir());
        g_pEngine = &engine;
        registerQmlInterface();
        profile = qobject_cast<Profile*>(context("Profile"));
        profile->appDir = dir.path();
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        ok = ok && !engine.rootObjects().isEmpty();
        if (ok)
            main = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    ~Program()
    {
        g_pEngine = nullptr;   // the engine goes with this program
        qInstallMessageHandler(g_previousHandler);
        setNotifier(nullptr);
        util_TarvoLib::setNotifier(nullptr);
        util_Kelvane::setNotifier(nullptr);
        util_Vantor::setNotifier(nullptr);
        setAppFolder(QString());
    }

    QObject* context(const char* name) const
    {
        return engine.rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
    }

    // Chooses chart NAME of FAMILY as a thumbnail click does (sample index
    // SAMPLE); returns the settings dialog, shown.
    QQuickWindow* choose(int family, const QString& name, int sample = 0)
    {
        profile->setType(family);
        QMetaObject::invokeMethod(context("SetPageDtOffer"), "setSignalIndex", Q_ARG(int, sample));
        QMetaObject::invokeMethod(profile, "update", Q_ARG(QString, name));
        auto* dlg = qobject_cast<QQuickWindow*>(main->property("setDlg").value<QObject*>());
        if (dlg && QTest::qWaitForWindowExposed(dlg))
            QTest::qWait(600);   // the dialog follows its content's size
        return dlg;
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
    QQmlApplicationEngine engine;
    Profile* profile = nullptr;
    QQuickWindow* main = nullptr;
    bool ok = false;
};

// The first item named NAME in the visual tree below ROOT (depth first).
QQuickItem* visualChild(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* c : root->childItems())
        if (QQuickItem* found = visualChild(c, name))
            return found;
    return nullptr;
}

QQuickItem* item(QQuickWindow* w, const char* name)
{
    return visualChild(w->contentItem(), QString::fromLatin1(name));
}

QPoint centre(QQuickItem* it)
{
    return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
}

void click(QQuickWindow* w, QQuickItem* it)
{
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, centre(it));
    QTest::qWait(50);
}

// Processes events until DONE holds or MS milliseconds have passed.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QTest::qWait(20);
    return done();
}

// The visible top-level window named or titled NAME, waiting for it a while.
inline QQuickWindow* window(const char* name, int ms = 5000)
{
    QQuickWindow* found = nullptr;
    waitUntil(
        [&] {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if ((w->objectName() == QLatin1String(name) || w->title() == QLatin1String(name)) && w->isVisible())
                    found = qobject_cast<QQuickWindow*>(w);
            return found != nullptr;
        },
        ms);
    if (found && QTest::qWaitForWindowExposed(found))
        QTest::qWait(500);   // the window follows its content's size
    return found;
}

// True while the preview decodes a photograph the operator picked.
inline bool photoOpening()
{
    QObject* preview = g_pEngine ? g_pEngine->rootContext()->contextProperty(QStringLiteral("imgOffer")).value<QObject*>()
                                 : nullptr;
    return preview && preview->property("busy").toBool();
}

// Picks PATH in the open-image dialog as the operator does: the name typed,
// the dialog accepted. A photograph picked is decoded on a worker; this
// returns when it has been opened (its page loaded) or refused, or at once
// when WAITFOROPEN is false.
inline bool pickFile(const QString& path, bool waitForOpen = true)
{
    QFileDialog* dlg = nullptr;
    waitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
                dlg = d;
        return dlg != nullptr;
    });
    if (!dlg)
        return false;
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name)
        return false;
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
    return waitUntil([&] { return !dlg->isVisible(); })
        && (!waitForOpen || waitUntil([] { return !photoOpening(); }, 120000));
}

} // namespace mainwindow
