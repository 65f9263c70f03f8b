#pragma once
// The available area of the default screen (without panels and docks), the
// size every page fits its pictures to. Tests set a fixed area so that no
// result depends on the screen the test runs on.
#include <QRect>
#include <QSize>

// Width and height of the available area; an empty size when there is no
// screen and no override.
QSize availableScreenSize();
// The available area with its place on the desktop (panels may sit above or
// left of it); an override lies at the desktop's origin.
QRect availableScreenGeometry();
// Puts SIZE in place of the real screen's area; an empty size restores it.
void setAvailableScreenSize(const QSize& size);
