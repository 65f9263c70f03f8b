// The rule that keeps every window's frame inside the available screen: the
// placement arithmetic on known cases, and real (offscreen) windows moved
// when shown or resized, while popups and windows the operator moved stay.
#include "MainPage/ScreenArea.h"
#include "MainPage/WindowFitter.h"

#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct FitCase
{
    const char* what;
    QRect client;
    QMargins frame;
    QRect available;
    QPoint expected;
};

const QMargins kOpenboxLike(1, 22, 1, 4);
const QRect kSmall(0, 0, 1366, 768);

} // namespace

TEST(WindowFitterPlacement, MovesTheFrameTheLeastIntoTheAvailableArea)
{
    const FitCase cases[] = {
        {"inside already", QRect(100, 100, 400, 300), kOpenboxLike, kSmall, QPoint(100, 100)},
        {"bottom edge 14 px below", QRect(300, 113, 500, 665), kOpenboxLike, kSmall, QPoint(300, 99)},
        {"title bar above the top", QRect(300, 10, 500, 300), kOpenboxLike, kSmall, QPoint(300, 22)},
        {"right edge beyond", QRect(1200, 100, 400, 300), kOpenboxLike, kSmall, QPoint(1366 - 1 - 400, 100)},
        {"left border beyond", QRect(0, 100, 400, 300), kOpenboxLike, kSmall, QPoint(1, 100)},
        {"taller than the screen keeps its title bar",
         QRect(300, 200, 500, 900), kOpenboxLike, kSmall, QPoint(300, 22)},
        {"wider than the screen keeps its left edge", QRect(50, 100, 1500, 300), kOpenboxLike, kSmall,
         QPoint(1, 100)},
        {"panel above the area", QRect(100, 10, 400, 300), kOpenboxLike, QRect(0, 30, 1366, 738),
         QPoint(100, 52)},
        {"panel left of the area", QRect(10, 100, 400, 300), kOpenboxLike, QRect(60, 0, 1306, 768),
         QPoint(61, 100)},
        {"no frame fits the client exactly", QRect(0, 500, 1366, 300), QMargins(), kSmall, QPoint(0, 468)},
        {"no screen known: left as it is", QRect(-50, 900, 400, 300), kOpenboxLike, QRect(), QPoint(-50, 900)},
    };
    for (const FitCase& c : cases) {
        const QPoint p = WindowFitter::fittedPosition(c.client, c.frame, c.available);
        EXPECT_EQ(p, c.expected) << c.what << ": got " << p.x() << "," << p.y();
        if (!c.available.isEmpty() && c.client.width() + c.frame.left() + c.frame.right() <= c.available.width() &&
            c.client.height() + c.frame.top() + c.frame.bottom() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(QRect(p, c.client.size()).marginsAdded(c.frame))) << c.what;
        }
    }
}

TEST(WindowFitterPlacement, FrameIsAtLeastTheAllowanceAndNoneWhenFrameless)
{
    QWindow framed;
    const QMargins m = WindowFitter::frameOf(&framed);
    EXPECT_GE(m.top(), WindowFitter::kFrameTop);
    EXPECT_GE(m.left(), WindowFitter::kFrameSide);
    EXPECT_GE(m.right(), WindowFitter::kFrameSide);
    EXPECT_GE(m.bottom(), WindowFitter::kFrameSide);

    QWindow bare;
    bare.setFlags(Qt::Window | Qt::FramelessWindowHint);
    EXPECT_EQ(WindowFitter::frameOf(&bare), QMargins());
}

class WindowFitterWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowFitter::install();
        setAvailableScreenSize(QSize(1366, 768));
    }
    void TearDown() override { setAvailableScreenSize(QSize()); }

    // True once W's frame, with the allowance, lies inside the 1366 x 768 area.
    static bool inside(const QWindow& w)
    {
        return QRect(0, 0, 1366, 768).contains(w.geometry().marginsAdded(WindowFitter::frameOf(&w)));
    }
    static bool settle(const std::function<bool()>& done)
    {
        for (int i = 0; i < 50 && !done(); ++i)
            QTest::qWait(20);
        return done();
    }
};

TEST_F(WindowFitterWindows, AWindowShownOrGrownPastTheBottomIsMovedInside)
{
    QWindow w;
    w.setGeometry(300, 600, 400, 300);
    w.show();
    EXPECT_TRUE(settle([&] { return inside(w); })) << "shown at " << w.y() << " height " << w.height();

    // Growing as a window that follows its content does.
    w.resize(400, 700);
    EXPECT_TRUE(settle([&] { return inside(w); })) << "grown to " << w.height() << " at " << w.y();
    EXPECT_EQ(w.x(), 300);
}

TEST_F(WindowFitterWindows, PopupsAndWindowsTheOperatorMovedStayWherePut)
{
    QWindow popup;
    popup.setFlags(Qt::Popup);
    popup.setGeometry(1300, 700, 200, 200);
    popup.show();
    QTest::qWait(100);
    EXPECT_EQ(popup.position(), QPoint(1300, 700));

    QWindow w;
    w.setGeometry(100, 100, 400, 300);
    w.show();
    QTest::qWait(100);
    w.setPosition(1200, 600);
    QTest::qWait(100);
    EXPECT_EQ(w.position(), QPoint(1200, 600));
}
