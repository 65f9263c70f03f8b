/*
 * Both queries answer from one override first, then the primary screen, then an empty value.
 */
#include "ScreenArea.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {
QSize s_override;
}

QSize availableScreenSize()
{
    if (!s_override.isEmpty())
        return s_override;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // QRect's right and bottom name the last pixel inside, hence + 1: left 0 and right 1919
        // give 1920.
        return QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
    }
    return QSize();
}

QRect availableScreenGeometry()
{
    if (!s_override.isEmpty())
        return QRect(QPoint(0, 0), s_override);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

void setAvailableScreenSize(const QSize& size)
{
    s_override = size;
}
