#pragma once
// The program's main window (MainWindowProgram.h) in English, with the
// operator's further tools for the analysis road: confirming a chart's
// settings, answering the open-image dialog, finding top-level windows and
// waiting for conditions with generous bounds.
#include "MainWindowProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>

#include <functional>

namespace mainroad {

using namespace mainwindow;

constexpr int kLong = 60000;   // generous bound for every wait on a loaded machine

// Waits (processing events) until COND holds, with the generous bound.
inline bool waitLong(const std::function<bool()>& cond, int timeout = kLong)
{
    return mainwindow::waitUntil(cond, timeout);
}

// The top-level QML window whose object name is NAME, shown or not.
inline QQuickWindow* anyWindow(const char* name)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<QQuickWindow*>(w);
    return nullptr;
}

// The visible top-level QML window whose object name is NAME.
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
    waitLong([&] { return (found = visibleWindow(name)) != nullptr; });
    return found;
}

// The program with its English texts.
class Road : public Program
{
public:
    Road() { Translator::instance()->loadLanguage(QStringLiteral("English")); }

    // Confirms the settings dialog DLG and picks PHOTO in the file dialog
    // that follows, as the operator does.
    bool confirmAndOpen(QQuickWindow* dlg, const QString& photo)
    {
        QQuickItem* import = item(dlg, "importButton");
        if (!import || !waitLong([&] { return import->isVisible() && import->width() > 0; }))
            return false;
        click(dlg, import);
        return openPhotograph(photo);
    }

    // Answers the program's open-image dialog with PHOTO, typed into its
    // file-name field.
    bool openPhotograph(const QString& photo)
    {
        QFileDialog* fd = nullptr;
        if (!waitLong([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible())
                        fd = f;
                return fd != nullptr;
            }))
            return false;
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name)
            return false;
        name->setText(QFileInfo(photo).absoluteFilePath());
        QMetaObject::invokeMethod(fd, "accept", Qt::QueuedConnection);
        return true;
    }

    // The text of the main window's message box.
    QString mainMessage() const
    {
        QObject* msg = main->findChild<QObject*>(QStringLiteral("msgDlg"));
        return msg ? msg->property("msg").toString() : QString();
    }
};

} // namespace mainroad
