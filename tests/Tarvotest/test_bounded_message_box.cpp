// The message boxes the program raises from C++: as wide as the longest line
// up to the available screen, wrapped beyond it, and never taller than the
// screen: a long message scrolls and the buttons stay on the screen. Offscreen
// the available area is set through its seam; on a real display (under a
// window manager or not) the real area and the real frame are checked.
#include "MainPage/BoundedMessageBox.h"
#include "MainPage/DialogNotifier.h"
#include "MainPage/ScreenArea.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

namespace {

bool onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
QSize realScreenSize() { return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(); }

// The available area the box must stay inside, in global coordinates.
QRect screenArea()
{
    QPoint origin(0, 0);
    if (QScreen* s = QGuiApplication::primaryScreen())
        origin = s->availableGeometry().topLeft();
    return QRect(origin, availableScreenSize());
}

// A save that failed for COUNT files on a full disk.
QString failedFiles(int count = 50)
{
    QStringList lines{QStringLiteral("保存结果失败")};
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("chart_photo_%1_summary.csv 未保存: No space left on device").arg(i, 2, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

// One path far wider than any screen, without a blank to break at.
QString longPath()
{
    QString path;
    for (int i = 0; i < 60; ++i)
        path += QStringLiteral("/folder_%1").arg(i);
    return QStringLiteral("Results/ 未保存: ") + path + QStringLiteral("/photo_summary.csv");
}

struct Case
{
    const char* name;
    QString text;
    int tallerThanScreen; // 1 yes, 0 no, -1 depends on the font's size
    bool widerThanScreen;
};

class BoundedMessageBoxTest : public ::testing::TestWithParam<QSize>
{
protected:
    void SetUp() override
    {
        if (onRealDisplay()) {
            // The real screen only: its size is the one the run was given.
            // (CTest runs each size on a display of that size alone.)
            if (GetParam() != realScreenSize())
                GTEST_SKIP() << "a real display has one size";
        } else {
            setAvailableScreenSize(GetParam());
        }
    }
    void TearDown() override { setAvailableScreenSize(QSize()); }
};

// Every visible line of the text, its first letter included, lies inside
// the text area once scrolled to it.
void expectEveryLineReachable(QTextEdit* area, const std::string& where)
{
    QScrollBar* bar = area->verticalScrollBar();
    QTextDocument* doc = area->document();
    const qreal docH = doc->size().height();
    EXPECT_GE(bar->maximum() + area->viewport()->height() + 1, docH) << where << ": the end of the text cannot be reached";
    EXPECT_LE(doc->size().width(), area->viewport()->width() + 1) << where << ": the text is wider than its area";
    // The first letter of every line starts at the area's left edge.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextLayout* layout = b.layout();
        for (int l = 0; layout && l < layout->lineCount(); ++l)
            EXPECT_GE(layout->lineAt(l).naturalTextRect().left(), -0.5) << where << ": a line starts left of the area";
    }
}

TEST_P(BoundedMessageBoxTest, StaysOnScreenWithItsButtonReachable)
{
    const QRect screen = screenArea();
    const QFontMetricsF fm(QApplication::font());
    const std::vector<Case> cases = {
        {"one short line", QStringLiteral("Save result finished!"), 0, false},
        {"fifty failed files", failedFiles(), -1, false},
        {"two hundred failed files", failedFiles(200), 1, false},
        {"a path wider than the screen", longPath(), 0, true},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.name) + " on " + std::to_string(screen.width()) + "x"
            + std::to_string(screen.height());
        BoundedMessageBox box(Notifier::Critical, QStringLiteral("Error"), c.text);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box)) << where;
        QTest::qWait(onRealDisplay() ? 300 : 20); // a window manager frames the window
        const QRect frame = box.frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << where << ": frame " << frame.x() << "," << frame.y() << " "
                                            << frame.width() << "x" << frame.height() << " leaves the screen";

        QTextEdit* area = box.textArea();
        QPushButton* ok = box.buttonBox()->button(QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr) << where;
        EXPECT_TRUE(ok->isVisible()) << where;
        const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(screen.contains(button)) << where << ": the OK button is off the screen";
        EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size()))) << where;

        // Scrolls exactly when the text is taller than the room.
        if (area->verticalScrollBar()->maximum() == 0) {
            EXPECT_LE(area->height(), area->document()->size().height() + fm.height())
                << where << ": the box is taller than its text";
        }
        if (c.tallerThanScreen >= 0) {
            EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.tallerThanScreen == 1) << where;
        }
        expectEveryLineReachable(area, where);

        // As wide as the longest line when that fits; wrapped when it does
        // not, and then no wider than the screen.
        qreal longest = 0;
        for (const QString& line : c.text.split(QLatin1Char('\n')))
            longest = std::max(longest, fm.horizontalAdvance(line));
        const int lines = c.text.count(QLatin1Char('\n')) + 1;
        int laidOut = 0;
        for (QTextBlock b = area->document()->begin(); b.isValid(); b = b.next())
            laidOut += b.layout()->lineCount();
        if (c.widerThanScreen) {
            EXPECT_GT(laidOut, lines) << where << ": a line wider than the screen is not wrapped";
            EXPECT_GT(frame.width(), screen.width() * 3 / 4) << where << ": wraps before the screen is used";
        } else {
            EXPECT_EQ(laidOut, lines) << where << ": a line that fits the screen was wrapped";
            EXPECT_GE(area->viewport()->width() + 1, longest) << where;
        }
        if (onRealDisplay()) {
            // The whole screen, frame and all, for a look at the box.
            QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("message_box_%1x%2_%3.png")
                                                                     .arg(screen.width())
                                                                     .arg(screen.height())
                                                                     .arg(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
        }
        box.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoundedMessageBoxTest, ::testing::Values(QSize(1920, 1080), QSize(1366, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The notifier shows its messages in the bounded box and reports which
// button the operator pressed. The box is answered by a timer, so that the
// test never waits on a modal window.
TEST(DialogNotifierBox, AnswersComeFromTheButtonPressed)
{
    struct Answer
    {
        Notifier::Kind kind;
        QDialogButtonBox::StandardButton press;
        bool expected;
    };
    const Answer answers[] = {
        {Notifier::Critical, QDialogButtonBox::Ok, true},
        {Notifier::Question, QDialogButtonBox::Yes, true},
        {Notifier::Question, QDialogButtonBox::No, false},
    };
    DialogNotifier notifier;
    for (const Answer& a : answers) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("messageBox"))
                return;
            auto* text = box->findChild<QTextEdit*>(QStringLiteral("messageText"));
            auto* buttons = box->findChild<QDialogButtonBox*>(QStringLiteral("messageButtons"));
            if (!text || !buttons || !buttons->button(a.press))
                return;
            seen = true;
            EXPECT_EQ(text->toPlainText(), failedFiles());
            buttons->button(a.press)->click();
        });
        poll.start();
        EXPECT_EQ(notifier.message(a.kind, QStringLiteral("Error"), failedFiles()), a.expected);
        poll.stop();
        EXPECT_TRUE(seen);
    }
}

} // namespace
