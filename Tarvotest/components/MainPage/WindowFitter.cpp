#include "WindowFitter.h"

#include "ScreenArea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace {

// Windows that have a frame of their own and are placed by the program:
// popups, tool tips and the like are placed by Qt beside what opened them.
bool isPlacedWindow(const QWindow* w)
{
    if (!w || !w->isTopLevel() || !w->isVisible())
        return false;
    switch (w->type()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::SplashScreen:
        break;
    default:
        return false;
    }
    const Qt::WindowStates state = w->windowStates();
    return !(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Start of a span LENGTH long moved the least to lie inside [LOW, HIGH).
int fittedStart(int start, int length, int low, int high)
{
    if (length >= high - low)
        return low;
    return std::max(low, std::min(start, high - length));
}

} // namespace

void WindowFitter::install()
{
    static WindowFitter* fitter = nullptr;
    if (fitter || !QCoreApplication::instance())
        return;
    fitter = new WindowFitter;
    fitter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fitter);
}

QPoint WindowFitter::fittedPosition(const QRect& client, const QMargins& frame, const QRect& available)
{
    if (available.isEmpty())
        return client.topLeft();
    const QRect outer = client.marginsAdded(frame);
    const int left = fittedStart(outer.left(), outer.width(), available.left(), available.left() + available.width());
    const int top = fittedStart(outer.top(), outer.height(), available.top(), available.top() + available.height());
    return QPoint(left + frame.left(), top + frame.top());
}

QMargins WindowFitter::frameOf(const QWindow* w)
{
    if (w->flags() & Qt::FramelessWindowHint)
        return QMargins();
    const QMargins real = w->frameMargins();
    return QMargins(std::max(real.left(), kFrameSide), std::max(real.top(), kFrameTop),
                    std::max(real.right(), kFrameSide), std::max(real.bottom(), kFrameSide));
}

void WindowFitter::fit(QWindow* w)
{
    if (!isPlacedWindow(w))
        return;
    const QRect client = w->geometry();
    const QPoint place = fittedPosition(client, frameOf(w), availableScreenGeometry());
    if (place != client.topLeft())
        w->setPosition(place);
}

bool WindowFitter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize && type != QEvent::Expose) || !watched->isWindowType())
        return QObject::eventFilter(watched, event);
    // The first exposure after a show comes once the window manager has
    // framed the window: its real frame is known from then on. Later
    // exposures (the operator moving the window) leave it where it is.
    static const char* const exposedOnce = "_windowFitterExposed";
    if (type == QEvent::Show)
        watched->setProperty(exposedOnce, false);
    if (type == QEvent::Expose) {
        if (watched->property(exposedOnce).toBool())
            return QObject::eventFilter(watched, event);
        watched->setProperty(exposedOnce, true);
    }
    // After the event: bindings that place the window on a size change
    // (centring, side-by-side layouts) have run by then.
    QPointer<QWindow> w = static_cast<QWindow*>(watched);
    QTimer::singleShot(0, w, [w] {
        if (w)
            fit(w);
    });
    return QObject::eventFilter(watched, event);
}
