/*
 * Ties an attached object to a screen, found through the attachee's window or else the primary
 * screen, and signals dpChanged when that screen's pixel metrics differ from the previous one's.
 * The value of dp itself comes from the multiplier alone.
 */
#include "UnitsAttached.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

UnitsAttached::UnitsAttached(QObject* attachee)
    : QObject(attachee)
    , m_attachee(qobject_cast<QQuickItem*>(attachee))
{
    if (m_attachee) {
        if (m_attachee->window())
            windowChanged(m_attachee->window());
    } else if (auto* window = qobject_cast<QQuickWindow*>(attachee)) {
        windowChanged(window);
    }
    // Reached without a screen when the attachee is neither a window nor an item already in one.
    if (!m_screen)
        screenChanged(QGuiApplication::primaryScreen());
}

int UnitsAttached::dp() const
{
    // Truncated toward zero: sizes stay in the engine's logical pixels.
    return static_cast<int>(m_multiplier);
}

qreal UnitsAttached::multiplier() const
{
    return m_multiplier;
}

void UnitsAttached::setMultiplier(qreal multiplier)
{
    if (m_multiplier == multiplier)
        return;
    // Taken before the assignment, for comparison: going from 1.0 to 1.5 leaves dp at 1 and emits
    // multiplierChanged alone, while going on to 2.0 emits both signals.
    const int oldDp = dp();
    m_multiplier = multiplier;
    emit multiplierChanged();
    // dp is derived from the multiplier: bindings on it must hear of a change.
    if (dp() != oldDp)
        emit dpChanged();
}

void UnitsAttached::windowChanged(QQuickWindow* window)
{
    // Without this, a move of the former window would still change the screen followed here.
    if (m_window)
        disconnect(m_window, &QWindow::screenChanged, this, &UnitsAttached::screenChanged);
    m_window = window;
    if (!window) {
        screenChanged(nullptr);
        return;
    }
    screenChanged(window->screen());
    connect(window, &QWindow::screenChanged, this, &UnitsAttached::screenChanged);
}

void UnitsAttached::screenChanged(QScreen* screen)
{
    if (screen == m_screen)
        return;
    QScreen* previous = m_screen;
    m_screen = screen;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    // A switch between screens of equal density is silent. When either side is null there is
    // nothing to compare, and dpChanged is emitted.
    if (previous && screen
        && previous->physicalDotsPerInch() == screen->physicalDotsPerInch()
        && previous->logicalDotsPerInch() == screen->logicalDotsPerInch()
        && previous->devicePixelRatio() == screen->devicePixelRatio())
        return;
    emit dpChanged();
}
