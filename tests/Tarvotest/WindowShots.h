#pragma once
// Every window a test shows, checked and photographed in both languages: the
// window's frame (title bar and border included when a window manager draws
// them) must lie inside the available screen area, no text of it may be cut
// or run out of its place (TextsInPlace.h), and a screenshot of it in
// Chinese and in English goes to
//   <work folder>/window_shots/<width>x<height>/<language>/<name>.png
// The windows are shown in the other language by a catalogue put in front of
// the program's own, and then returned to the test's language, so that the
// test goes on as before. Only real
// windows on an X display are checked: the offscreen platform has no desktop.
#include "FrameInsideScreen.h"
#include "MainPage/AppEngine.h"
#include "MainPage/ScreenArea.h"
#include "MainPage/Translator.h"
#include "TextsInPlace.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRect>
#include <QTest>
#include <QTranslator>
#include <functional>

#include <gtest/gtest.h>

// The catalogues are compiled into the program's core library.
inline void initTranslationResources()
{
    Q_INIT_RESOURCE(tarvotest_translations);
}

namespace windowshots {

inline bool onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The folder of this screen size and LANGUAGE, made when missing.
inline QString folder(const QString& language)
{
    QString work = qEnvironmentVariable("TARVO_WORK_DIR");
    if (work.isEmpty())
        work = qEnvironmentVariable("RESULT_SHOTS");
    if (work.isEmpty())
        work = QDir::currentPath();
    const QSize s = availableScreenSize();
    const QString dir = QStringLiteral("%1/window_shots/%2x%3/%4").arg(work).arg(s.width()).arg(s.height()).arg(language);
    QDir().mkpath(dir);
    return dir;
}

// Shows every window in WORD ("Chinese" or "English"; empty: back to the
// catalogue the test itself installed, if any). A catalogue of its own is put
// in front of the program's translator and every binding is evaluated again,
// as if the windows had been made after a switch; the program's own
// language-change handlers are not run, so the test's state stays as it was.
inline void switchLanguage(const QString& word)
{
    static const bool resources = (initTranslationResources(), true);
    Q_UNUSED(resources);
    static QTranslator* shots = new QTranslator;
    QCoreApplication::removeTranslator(shots);
    if (!word.isEmpty() && shots->load(Translator::catalogueOf(word)))
        QCoreApplication::installTranslator(shots);
    Translator::retranslateWindows();
    QTest::qWait(450); // windows follow their content's size every 200 ms
}

// Checks W in Chinese and English and saves both screenshots. REDRAW, when
// given, is run after each switch (pictures that C++ paints in the current
// language are painted again).
inline void checkAndShoot(QQuickWindow* w, const QString& name, const std::function<void()>& redraw = {})
{
    if (!w || !onRealDisplay())
        return;
    for (const QString& language : {QStringLiteral("Chinese"), QStringLiteral("English")}) {
        switchLanguage(language);
        if (redraw) {
            redraw();
            QTest::qWait(300);
        }
        if (!w->isVisible())
            continue;
        frameinside::expectFrameInsideScreen(w, name, language);
        textsinplace::expectTextsInPlace(w, name, language);
        w->grabWindow().save(QStringLiteral("%1/%2.png").arg(folder(language), name));
    }
    switchLanguage(QString());
    if (redraw)
        redraw();
}

} // namespace windowshots
