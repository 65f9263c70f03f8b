#pragma once
// The one rule that keeps every top-level window of the program on the
// screen: whenever a window is shown or changes its size, it is moved so that
// its frame (the window manager's title bar and borders included) lies inside
// the available screen area of the screen seam (ScreenArea.h). A window that
// is larger than the area keeps its top-left corner inside; its content
// scrolls (AppWindow limits its viewport to the same area less the frame).
// Windows are only moved, never resized, and a window the operator moves
// later stays where it was put.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWindow;

class WindowFitter : public QObject
{
public:
    // Room kept for a window manager's frame while the window cannot tell its
    // own yet (before it is managed): a title bar above, a border around.
    static constexpr int kFrameTop = 32;
    static constexpr int kFrameSide = 6;

    // Watches every window of the application from now on (once per process).
    static void install();

    // Position of the client area CLIENT whose frame adds FRAME around it,
    // moved the least so that the frame lies inside AVAILABLE; a frame wider
    // (taller) than AVAILABLE starts at its left (top) edge.
    static QPoint fittedPosition(const QRect& client, const QMargins& frame, const QRect& available);

    // The frame around W: what the window manager reports, but at least the
    // allowance above; none for a frameless window.
    static QMargins frameOf(const QWindow* w);

    // Moves W inside the available screen area when it is a shown top-level
    // window in its normal state; other windows are left alone.
    static void fit(QWindow* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
