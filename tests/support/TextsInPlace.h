#pragma once
// Texts that do not fit their place in a Qt Quick window: a text that is
// elided, wider or taller than its own box, or spilling out of the drawn box
// (a Rectangle: a cell, a button, a frame) that holds it; a display-only text
// input (the shown entry of a list) whose text is cut; a window title that the
// window manager has to shorten because the window is narrower than it.
// Header only: the program's and the tester's window tests both use it.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace textsinplace {

// Room the window manager's title bar takes besides the title itself (the
// window's icon and its buttons).
constexpr qreal kTitleBarRoom = 110;

// The rectangle, in ITEM's own coordinates, that the laid-out text of the
// Text item TEXT covers, after its horizontal and vertical alignment.
inline QRectF paintedRect(const QQuickItem* text)
{
    const qreal w = text->width();
    const qreal h = text->height();
    const qreal cw = text->property("contentWidth").toReal();
    const qreal ch = text->property("contentHeight").toReal();
    const qreal left = text->property("leftPadding").toReal();
    const qreal right = text->property("rightPadding").toReal();
    const qreal top = text->property("topPadding").toReal();
    const qreal bottom = text->property("bottomPadding").toReal();
    const int h_align = text->property("effectiveHorizontalAlignment").isValid()
        ? text->property("effectiveHorizontalAlignment").toInt()
        : text->property("horizontalAlignment").toInt();
    const int v_align = text->property("verticalAlignment").toInt();
    const qreal innerW = w - left - right;
    const qreal innerH = h - top - bottom;
    qreal x = left;
    if (h_align & Qt::AlignRight)
        x = left + innerW - cw;
    else if (h_align & Qt::AlignHCenter)
        x = left + (innerW - cw) / 2;
    qreal y = top;
    if (v_align & Qt::AlignBottom)
        y = top + innerH - ch;
    else if (v_align & Qt::AlignVCenter)
        y = top + (innerH - ch) / 2;
    return QRectF(x, y, cw, ch);
}

inline bool shownOnScreen(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.0)
            return false;
    return true;
}

inline QString describe(const QQuickItem* item, const QString& text)
{
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QString name = item->objectName();
    if (name.isEmpty() && item->parentItem())
        name = item->parentItem()->objectName();
    return QStringLiteral("\"%1\"%2 at %3,%4 %5x%6")
        .arg(text, name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// True for the label a click-to-edit field shows at rest: its input (a
// sibling) takes its place on a click and scrolls through a longer text.
inline bool restLabelOfAnInput(const QQuickItem* text)
{
    const QQuickItem* parent = text->parentItem();
    if (!parent)
        return false;
    for (const QQuickItem* sibling : parent->childItems())
        if (sibling != text && sibling->inherits("QQuickTextInput") && !sibling->property("readOnly").toBool())
            return true;
    return false;
}

// Appends to OUT one line for every shown text under ITEM that is not wholly
// in its place.
inline void cutTexts(QQuickItem* item, QStringList& out)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.0)
        return;
    const QString text = item->property("text").toString().trimmed();
    // A text that shrinks its font to its place (the values written over
    // the patches of a picture) is the page's own choice of fit, and is left
    // out here.
    const bool shrinksToFit = item->inherits("QQuickText") && item->property("fontSizeMode").toInt() != 0;
    if (!text.isEmpty() && item->inherits("QQuickText") && shownOnScreen(item) && !restLabelOfAnInput(item)
        && !shrinksToFit) {
        const QRectF painted = paintedRect(item);
        const QRectF own(0, 0, item->width(), item->height());
        if (item->property("truncated").toBool())
            out << describe(item, text) + QStringLiteral(": shortened (elided or more lines than allowed)");
        else if (painted.width() > own.width() + 0.5)
            out << describe(item, text)
                       + QStringLiteral(": its text is %1 wide, its place %2").arg(painted.width()).arg(own.width());
        else if (painted.height() > own.height() + 1.0 && item->property("wrapMode").toInt() != 0)
            out << describe(item, text)
                       + QStringLiteral(": its lines are %1 high, its place %2").arg(painted.height()).arg(own.height());
        // A text drawn in a box (a cell, a button) stays inside it from side
        // to side (a group's title may sit on its frame's top edge).
        QQuickItem* box = item->parentItem();
        if (box && box->inherits("QQuickRectangle") && box->width() > 0 && box->height() > 0) {
            const QRectF inBox = item->mapRectToItem(box, painted);
            if (inBox.left() < -0.5 || inBox.right() > box->width() + 0.5)
                out << describe(item, text)
                           + QStringLiteral(": its text (%1 wide) runs out of its box (%2 wide)")
                                 .arg(painted.width())
                                 .arg(box->width());
        }
    } else if (!text.isEmpty() && item->inherits("QQuickTextInput") && shownOnScreen(item)
               && (item->property("readOnly").toBool() || !item->isEnabled())) {
        // A text input that only shows (the current entry of a list): its
        // text must fit, for nobody can scroll it.
        const qreal need = item->implicitWidth();
        if (need > item->width() + 0.5)
            out << describe(item, text) + QStringLiteral(": its text needs %1, its place %2").arg(need).arg(item->width());
    }
    for (QQuickItem* child : item->childItems())
        cutTexts(child, out);
}

// The texts of window W that are not in their place (empty: all whole).
inline QStringList cutTexts(QQuickWindow* w)
{
    QStringList out;
    if (w)
        cutTexts(w->contentItem(), out);
    return out;
}

// True when the title of W is narrower than the room the window manager
// gives it (the window's width less its icon and buttons).
inline bool titleFits(const QWindow* w, qreal* need = nullptr)
{
    if (w->flags() & (Qt::FramelessWindowHint | Qt::Popup | Qt::ToolTip))
        return true; // no title bar
    QFont font = QGuiApplication::font();
    font.setBold(true);
    const qreal width = QFontMetricsF(font).horizontalAdvance(w->title()) + kTitleBarRoom;
    if (need)
        *need = width;
    return w->title().isEmpty() || width <= w->width();
}

// Fails the test for every text of W (called NAME, shown in LANGUAGE) that is
// cut or spills out of its place, and when the window is too narrow for its
// title.
inline void expectTextsInPlace(QQuickWindow* w, const QString& name, const QString& language)
{
    if (!w || !w->isVisible())
        return;
    for (const QString& line : cutTexts(w))
        ADD_FAILURE() << name.toStdString() << " (" << language.toStdString() << "): " << line.toStdString();
    qreal need = 0;
    EXPECT_TRUE(titleFits(w, &need)) << name.toStdString() << " (" << language.toStdString() << "): the title \""
                                     << w->title().toStdString() << "\" needs " << need << " px, the window is "
                                     << w->width() << " wide";
}

} // namespace textsinplace
