#pragma once
// The program as start-up builds it, started in-process in an application
// folder of the test's own (with a copy of the built chart catalogue), for
// tests that drive the real main window on a virtual display; and the small
// helpers those tests use to find and click the windows' items.
#include "MainPage/AppEngine.h"
#include "MainPage/AppFolder.h"
#include "MainPage/LibraryNotifiers.h"
#include "MainPage/QmlRegistration.h"
#include "MainPage/Translator.h"
#include "MaterialUI/ScreenMetrics.h"

#include "Notifier.h"
#include "Profile.h"
#include "RecordingNotifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// The program's resources live in its static core library.
static inline void initProgramResources()
{
    Q_INIT_RESOURCE(tarvotest_qml);
    Q_INIT_RESOURCE(tarvotest_translations);
    Q_INIT_RESOURCE(tarvotest_pictures);
}

namespace tarvotest {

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

class InProcessProgram
{
public:
    InProcessProgram()
    {
        initProgramResources();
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
        engine.rootContext()->setContextProperty(QStringLiteral("translator"), t);
        engine.addImportPath(binDir());
        g_pEngine = &engine;
        registerQmlInterface();
        profile = qobject_cast<Profile*>(context("Profile"));
        profile->appDir = dir.path();
    }

    // Loads the main window; call after the objects are set up.
    void load()
    {
        engine.load(QUrl(QStringLiteral("qrc:/main.qml")));
        ok = ok && !engine.rootObjects().isEmpty();
        if (ok)
            main = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    }

    ~InProcessProgram()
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

    QTemporaryDir dir;
    RecordingNotifier rec;
    QQmlApplicationEngine engine;
    Profile* profile = nullptr;
    QQuickWindow* main = nullptr;
    bool ok = false;
};

// The first item named NAME in the visual tree below ROOT (depth first).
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

inline QPoint centre(QQuickItem* it)
{
    return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
}

inline void click(QQuickWindow* w, QQuickItem* it, Qt::MouseButton button = Qt::LeftButton)
{
    ASSERT_NE(it, nullptr);
    QTest::mouseClick(w, button, Qt::NoModifier, centre(it));
    QTest::qWait(50);
}

} // namespace tarvotest
