// The screen-grab cutter: the selection rule and a drag on the real widget
// handed out with Return, or dropped with Escape.
#include "AnalysisPage/roishow/CaptureRoi.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(CaptureRoi, SelectionRule)
{
    struct Case { QPoint a, b; QRect r; };
    // The two corners may come in any order: (60,80) to (10,20) starts at the smaller x and y and
    // measures 60-10=50 by 80-20=60. A side of length zero comes out as 3.
    const Case cases[] = {
        {{10, 20}, {60, 20}, {10, 20, 50, 3}},    // horizontal drag of 50
        {{60, 80}, {10, 20}, {10, 20, 50, 60}},   // bottom-right to top-left
        {{10, 20}, {60, 80}, {10, 20, 50, 60}},
        {{5, 5}, {5, 5}, {5, 5, 3, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureRoi::selection(c.a, c.b), c.r);
}

namespace {

QPixmap background()
{
    QImage img(200, 150, QImage::Format_RGB32);
    // Red holds x and green holds y, so a pixel of a cut piece tells where it was taken from; 199
    // and 149 still fit a colour channel.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x, y, 100));
    return QPixmap::fromImage(img);
}

} // namespace

TEST(CaptureRoi, DraggedPieceIsHandedOutOnReturn)
{
    CaptureRoi w(background());
    w.resize(200, 150);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QSignalSpy done(&w, &CaptureRoi::signalCompleteCapture);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(70, 60));
    // A move has no button of its own; the held left button travels in the buttons state, and
    // sendEvent delivers it before returning.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    // Paints at once, while the drag is still in progress.
    w.repaint();
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_FALSE(w.isPressed());
    QTest::keyClick(&w, Qt::Key_Return);
    ASSERT_EQ(done.count(), 1);
    const QImage piece = done[0][0].value<QPixmap>().toImage();
    // The drag runs up and left: 70-30 by 60-20 gives 40x40, whose first pixel is the background's
    // (30,20).
    ASSERT_EQ(piece.size(), QSize(40, 40));
    EXPECT_EQ(piece.pixel(0, 0), qRgb(30, 20, 100));
    EXPECT_FALSE(w.isVisible());
}

TEST(CaptureRoi, ClickWithoutDragGivesAnEmptyPieceAndEscapeGivesNone)
{
    CaptureRoi w(background());
    QSignalSpy done(&w, &CaptureRoi::signalCompleteCapture);
    // Press and release share one point. Return's counterpart Enter still emits once, but with a
    // null pixmap, not the 3x3 that selection() gives for equal points.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::keyClick(&w, Qt::Key_Enter);
    ASSERT_EQ(done.count(), 1);
    EXPECT_TRUE(done[0][0].value<QPixmap>().isNull());

    CaptureRoi e(background());
    e.show();
    QSignalSpy none(&e, &CaptureRoi::signalCompleteCapture);
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(none.count(), 0);
    EXPECT_FALSE(e.isVisible());
}
