#pragma once
// A saved result picture against its window as the window shows it on
// screen: the part of the window's own picture that the saved item covers,
// and how much of two pictures agree pixel by pixel.
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace picturecompare {

// The share of pixels of A and B (same size) that differ by at most TOL in
// every channel; 0 for pictures of different sizes.
inline double sameShare(const QImage& a, const QImage& b, int tol = 8)
{
    if (a.size() != b.size() || a.isNull())
        return 0.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 same = 0;
    for (int r = 0; r < x.height(); ++r) {
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            same += std::abs(qRed(p) - qRed(q)) <= tol && std::abs(qGreen(p) - qGreen(q)) <= tol
                    && std::abs(qBlue(p) - qBlue(q)) <= tol;
        }
    }
    return double(same) / double(x.width() * x.height());
}

// The share of pixels of A and B (same size) whose Rec. 709 luminance
// differs by at most TOL: JPEG keeps the luminance at full resolution, so
// this measures the shapes (text included) and not the colour blur of its
// chroma subsampling; 0 for pictures of different sizes.
inline double sameLuminanceShare(const QImage& a, const QImage& b, int tol)
{
    if (a.size() != b.size() || a.isNull())
        return 0.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    auto luma = [](QRgb p) { return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p); };
    qint64 same = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c)
            same += std::abs(luma(x.pixel(c, r)) - luma(y.pixel(c, r))) <= tol;
    return double(same) / double(x.width() * x.height());
}

// The part of ITEM that WINDOW shows now (an item larger than its window
// is cut by the window's edges) and, in INITEM, where that part lies in the
// item.
inline QImage visiblePart(QQuickWindow* window, QQuickItem* item, QRect* inItem)
{
    // Whole pixels as the saved picture takes them (each edge rounded).
    const QRectF f = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect r(qRound(f.x()), qRound(f.y()), qRound(f.width()), qRound(f.height()));
    const QRect shown = r.intersected(QRect(QPoint(0, 0), window->size()));
    *inItem = shown.translated(-r.topLeft());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    return window->grabWindow().copy(shown);
}

// The part of WINDOW's picture on screen that ITEM covers.
inline QImage onScreen(QQuickWindow* window, QQuickItem* item)
{
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    return window->grabWindow().copy(r.toAlignedRect());
}

} // namespace picturecompare
