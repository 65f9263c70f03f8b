#pragma once
// The program's main window started in-process as start-up starts it (its
// QML, context objects and notifier seams), in an application folder of its
// own, with the operator's tools: choosing a chart, confirming its settings,
// answering the open-image dialog, finding windows and items, clicking.
#include "MainPage/AppEngine.h"
#include "MainPage/AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"

#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

inline void initProgramResources()
{
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
}

namespace mainroad {

constexpr int kLong = 60000;   // generous bound for every wait on a loaded machine

inline QString binDir()
{
    const QString env = qEnvironmentVariable("TARVO_APP_DIR");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin") : env;
}

inline bool copyCharts(const QString& to)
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

// Waits (processing events) until COND holds or TIMEOUT passed.
inline bool waitUntil(const std::function<bool()>& cond, int timeout = kLong)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > timeout)
            return false;
        QTest::qWait(20);
    }
    return true;
}

inline QQuickItem* visualChild(QQuickItem* root, const QString& name)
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

inline QQuickItem* item(QQuickWindow* w, const char* name)
{
    return w ? visualChild(w->contentItem(), QString::fromLatin1(name)) : nullptr;
}

inline void click(QQuickWindow* w, QQuickItem* it)
{
    if (!it)
        return;
    const QPoint c = it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, c);
}

// The top-level QML window whose object name is NAME, shown or not.
inline QQuickWindow* anyWindow(const char* name)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<QQuickWindow*>(w);
    return nullptr;
}

// Every visible top-level QML window whose object name is NAME.
inline QQuickWindow* visibleWindow(const char* name)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return qobject_cast<QQuickWindow*>(w);
    return nullptr;
}

inline QQuickWindow* waitWindow(const char* name)
{
    QQuickWindow* found = nullptr;
    waitUntil([&] { return (found = visibleWindow(name)) != nullptr; });
    return found;
}

// The program as start-up builds it, in an application folder of its own.
class Program
{
public:
    Program()
    {
        initProgramResources();
        ok = dir.isValid() && copyCharts(dir.path());
        setAppFolder(dir.path());
        setNotifier(&rec);
        util_TarvoLib::setNotifier(&rec);
        util_Kelvane::setNotifier(&rec);
        util_Vantor::setNotifier(&rec);
        Translator* t = Translator::instance();
        t->loadLanguage(QStringLiteral("English"));
        QCoreApplication::installTranslator(t);
        registerScreenMetrics();
        engine.rootContext()->setContextProperty(QStringLiteral("translator"), t);
        engine.addImportPath(binDir());
        g_pEngine = &engine;
        QObject::connect(&engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
            for (const QQmlError& e : list)
                warnings << e.toString();
        });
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

    // Chooses chart NAME of FAMILY as a thumbnail click does; returns the
    // settings dialog once shown.
    QQuickWindow* choose(int family, const QString& name, int sample = 0)
    {
        profile->setType(family);
        QMetaObject::invokeMethod(context("SetPageDtOffer"), "setSignalIndex", Q_ARG(int, sample));
        QMetaObject::invokeMethod(profile, "update", Q_ARG(QString, name));
        auto* dlg = qobject_cast<QQuickWindow*>(main->property("setDlg").value<QObject*>());
        if (dlg)
            (void)QTest::qWaitForWindowExposed(dlg);
        return dlg;
    }

    // Confirms the settings dialog DLG and picks PHOTO in the file dialog
    // that follows, as the operator does.
    bool confirmAndOpen(QQuickWindow* dlg, const QString& photo)
    {
        QQuickItem* import = item(dlg, "importButton");
        if (!import || !waitUntil([&] { return import->isVisible() && import->width() > 0; }))
            return false;
        click(dlg, import);
        return openPhotograph(photo);
    }

    // Answers the program's open-image dialog with PHOTO.
    bool openPhotograph(const QString& photo)
    {
        QFileDialog* fd = nullptr;
        if (!waitUntil([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible())
                        fd = f;
                return fd != nullptr;
            }))
            return false;
        // Typed into the dialog's file-name field, as the operator does.
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        name->setText(QFileInfo(photo).absoluteFilePath());
        QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        return true;
    }

    QString mainMessage() const
    {
        QObject* msg = main->findChild<QObject*>(QStringLiteral("msgDlg"));
        return msg ? msg->property("msg").toString() : QString();
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
    QQmlApplicationEngine engine;
    Profile* profile = nullptr;
    QQuickWindow* main = nullptr;
    QStringList warnings;
    bool ok = false;
};

} // namespace mainroad
