#pragma once
// A picture of a result window's content, taken synchronously: the grab is
// asked for and waited for (bounded), and the picture is laid on the
// window's own background colour, so a saved picture looks as the window
// does (a grab alone leaves transparent areas, which JPEG and BMP turn black).
#include <QImage>
#include <QString>

class QObject;

class WindowPicture
{
public:
    // The longest wait for a grab of a shown window.
    static constexpr int kGrabTimeoutMs = 5000;

    // Grabs ITEM (a Qt Quick item, or a window whose content item is meant)
    // into PICTURE. False with WHY when there is no item, its window is
    // closed or hidden (no wait at all then), or the grab did not come
    // within TIMEOUTMS.
    static bool grab(QObject* item, QImage* picture, QString* why, int timeoutMs = kGrabTimeoutMs);
};
