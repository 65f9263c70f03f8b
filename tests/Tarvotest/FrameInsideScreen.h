#pragma once
// Whether a window's frame lies inside the available screen, as the X server
// sees it: the client's place on the root window (xwininfo) widened by the
// frame the window manager says it drew around it (_NET_FRAME_EXTENTS, read
// with xprop; none without a window manager). Qt's own frameGeometry() is
// not trusted here, since it learns the frame only some time after mapping.
#include "MainPage/ScreenArea.h"

#include <QGuiApplication>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWindow>

#include <gtest/gtest.h>

namespace frameinside {

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The frame of W on the display; an empty rectangle when X could not say.
inline QRect frameOnDisplay(const QWindow* w)
{
    const QString id = QStringLiteral("0x%1").arg(w->winId(), 0, 16);
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    auto number = [&info](const char* label) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(label)));
        const QRegularExpressionMatch m = re.match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                       number("Height"));
    if (info.isEmpty() || client.width() <= 0 || client.height() <= 0)
        return QRect();
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const QString extents =
        run(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)")).match(extents);
    if (!m.hasMatch())
        return client;
    return client.marginsAdded(
        QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(), m.captured(4).toInt()));
}

// Fails the test when the frame of W, as X reports it (Qt's report where X
// tools are missing), is not inside the available screen.
inline void expectFrameInsideScreen(const QWindow* w, const QString& name, const QString& language)
{
    const QRect screen = availableScreenGeometry();
    QRect frame;
    const char* source = "X";
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        frame = frameOnDisplay(w);
    if (frame.isEmpty()) {
        frame = w->frameGeometry();
        source = "Qt";
    }
    EXPECT_TRUE(screen.contains(frame))
        << name.toStdString() << " (" << language.toStdString() << "): frame (" << source << ") " << frame.x()
        << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " is not inside the screen "
        << screen.x() << "," << screen.y() << " " << screen.width() << "x" << screen.height();
}

} // namespace frameinside
