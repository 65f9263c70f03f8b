#pragma once
// A picture of a result window's content, taken synchronously, as the
// window shows it: the window's own picture cut to the item, or (where the
// item does not lie wholly inside the window) the item grabbed alone, waited
// for (bounded) and laid on the window's background colour. An item grab
// alone leaves transparent areas, which JPEG and BMP turn black.
#include <QColor>
#include <QImage>
#include <QString>

class QObject;
class QQuickItem;

class WindowPicture
{
public:
    // The longest wait for a grab of a shown window.
    static constexpr int kGrabTimeoutMs = 5000;

    // Grabs ITEM (a Qt Quick item, or a window whose content item is meant)
    // into PICTURE. False with WHY when there is no item, its window is not
    // on the screen (no wait at all then), the window's picture is not of
    // the window's size, or the grab did not come within TIMEOUTMS.
    static bool grab(QObject* item, QImage* picture, QString* why, int timeoutMs = kGrabTimeoutMs);
    // Whether ITEM is shown on screen now: its window visible, mapped and
    // not minimised, however it was closed otherwise (its own button, the
    // window manager's, Close All).
    static bool isShown(QObject* item);
    // The reason grab gives for a window that is not shown.
    static QString closedText();

private:
    // A rectangle of COLOUR under all of ITEM's content (owned by the
    // caller), or null when ITEM has no QML engine or places its children
    // itself (a positioner or a layout).
    static QQuickItem* opaqueBackground(QQuickItem* item, const QColor& colour);
};
