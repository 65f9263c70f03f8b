#include "WindowPicture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WindowPicture", text);
}

} // namespace

static QQuickItem* itemOf(QObject* object)
{
    QQuickItem* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        if (auto* window = qobject_cast<QQuickWindow*>(object))
            item = window->contentItem();
    }
    return item;
}

// Whether WINDOW is on the screen now: visible, with its platform window
// (a window closed by the window manager loses it) and mapped, not
// minimised.
static bool onScreen(const QQuickWindow* window)
{
    return window && window->isVisible() && window->handle() && window->isExposed()
           && !(window->windowStates() & Qt::WindowMinimized);
}

QQuickItem* WindowPicture::opaqueBackground(QQuickItem* item, const QColor& colour)
{
    // A positioner or a layout would place the rectangle beside the content.
    QQmlEngine* engine = qmlEngine(item);
    if (!engine || item->inherits("QQuickBasePositioner") || item->inherits("QQuickLayout"))
        return nullptr;
    QQmlComponent component(engine);
    component.setData("import QtQuick 2.12\nRectangle { z: -1000000 }\n", QUrl());
    auto* rect = qobject_cast<QQuickItem*>(component.create());
    if (!rect)
        return nullptr;
    rect->setProperty("color", colour);
    rect->setParentItem(item);
    rect->setSize(item->size());
    return rect;
}

bool WindowPicture::isShown(QObject* object)
{
    QQuickItem* item = itemOf(object);
    return item && onScreen(item->window()) && item->isVisible();
}

QString WindowPicture::closedText()
{
    return tr("结果窗口在保存前已关闭");
}

bool WindowPicture::grab(QObject* object, QImage* picture, QString* why, int timeoutMs)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    QQuickItem* item = itemOf(object);
    if (!item)
        return fail(tr("没有结果窗口"));
    QQuickWindow* window = item->window();
    if (!onScreen(window) || !item->isVisible())
        return fail(closedText());
    if (item->width() < 1 || item->height() < 1)
        return fail(tr("结果窗口是空的"));

    // The window's own picture, where the item lies wholly inside it: that
    // is exactly what the operator sees (text rendered on its background).
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (QRectF(0, 0, window->width(), window->height()).contains(area)) {
        const QImage whole = window->grabWindow();
        const qreal wholeDpr = whole.isNull() ? 1.0 : whole.devicePixelRatio();
        // Only a picture of the window's own size is the window as shown.
        if (!whole.isNull()
            && whole.size() != QSize(qRound(window->width() * wholeDpr), qRound(window->height() * wholeDpr))) {
            if (!onScreen(window))
                return fail(closedText());
            return fail(tr("结果窗口不能截图"));
        }
        if (!whole.isNull()) {
            const qreal dpr = whole.devicePixelRatio();
            const QRect pixels(qRound(area.x() * dpr), qRound(area.y() * dpr), qRound(area.width() * dpr),
                               qRound(area.height() * dpr));
            if (picture)
                *picture = whole.copy(pixels).convertToFormat(QImage::Format_RGB32);
            return true;
        }
    }
    // Otherwise (a window that shows only part of it, or a platform that
    // cannot grab whole windows) the item alone. It is rendered over the
    // window's background colour: text is drawn for an opaque background
    // (sub-pixel antialiased), and drawn over the transparent picture of a
    // grab alone its glyphs come out doubled with coloured fringes.
    std::unique_ptr<QQuickItem> background(opaqueBackground(item, window->color()));
    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result)
        return fail(tr("结果窗口不能截图"));
    bool ready = false;
    QEventLoop loop;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, &loop, [&] {
        ready = true;
        loop.quit();
    });
    // A window closed while waiting never delivers its grab.
    QObject::connect(window, &QWindow::visibleChanged, &loop, [&](bool visible) {
        if (!visible)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window->update();
    if (!ready)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!ready) {
        if (!window->isVisible())
            return fail(closedText());
        return fail(tr("结果窗口在 %1 秒内没有画出").arg(timeoutMs / 1000.0));
    }
    const QImage grabbed = result->image();
    if (grabbed.isNull())
        return fail(tr("结果窗口不能截图"));
    // The window's own background under the grabbed content.
    QImage out(grabbed.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(grabbed.devicePixelRatio());
    out.fill(window->color());
    QPainter painter(&out);
    painter.drawImage(0, 0, grabbed);
    painter.end();
    if (picture)
        *picture = out;
    return true;
}
