// The real main window on a virtual X display, driven as a user drives it:
// start, switch the language in the language window, open the About dialog,
// start the dead-pixel tester from its chart, choose a chart, close. The
// screenshots land in the working folder (mainwindow_*.png).
#include "XSession.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Places inside the 800 x 600 main window.
const QPoint kSetMenu(340, 160);
const QPoint kLanguageItem(330, 178);
const QPoint kHelpMenu(450, 160);
const QPoint kAboutItem(430, 178);
const QPoint kAboutOk(395, 425);
const QPoint kFirstTile(278, 292);
const QPoint kCloseButton(791, 15);

QPoint familyRow(int family) { return QPoint(75, 151 + 42 * family); }

// Pixels of IMG inside R whose colour is near C.
int countNear(const QImage& img, const QRect& r, QColor c, int tol)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = img.pixelColor(x, y);
            if (qAbs(p.red() - c.red()) <= tol && qAbs(p.green() - c.green()) <= tol && qAbs(p.blue() - c.blue()) <= tol)
                ++n;
        }
    return n;
}

// Lines of the program's output that are QML warnings or errors.
QStringList qmlWarnings(const QString& output)
{
    static const QRegularExpression warning(
        QStringLiteral("^(qrc:/|file:/)|QML |Binding loop|TypeError|ReferenceError|QQmlComponent|"
                       "Failed to initialize QSettings|is not a type|Cannot assign"));
    QStringList out;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (warning.match(line).hasMatch())
            out << line;
    return out;
}

} // namespace

TEST(MainWindowOnScreen, LanguageAboutTesterAndChartRoad)
{
    XSession x;
    if (!x.ok())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(XSession::prepareAppFolder(dir.path(), "Chinese"));
    const QString record = dir.path() + QStringLiteral("/tester-args.txt");
    const QString tester = dir.path() + QStringLiteral("/Morvast");
    ASSERT_TRUE(tarvotest::writeBytes(tester, QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                                                  .arg(record)
                                                  .toUtf8()));
    QFile::setPermissions(tester, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    ASSERT_TRUE(x.startProgram(dir.path(), QStringLiteral("main window first frame"))) << x.output().toStdString();
    const QRect win = x.window(QStringLiteral("^Tarvotest "));
    ASSERT_EQ(win.size(), QSize(800, 600));
    const QPoint at = win.topLeft();
    x.settle(800);

    // Chinese start: the family names are drawn in the navigation column.
    const QImage chinese = x.screenshot(QStringLiteral("mainwindow_chinese.png"));
    ASSERT_FALSE(chinese.isNull());
    const QRect names(at.x() + 40, at.y() + 135, 100, 370);
    EXPECT_GT(countNear(chinese, names, Qt::white, 40), 300);
    EXPECT_TRUE(x.output().contains(QStringLiteral("定制测试卡")));

    // Setting > Language opens the language window; a double-click on the
    // second entry switches to English and remembers it.
    x.click(at + kSetMenu);
    x.click(at + kLanguageItem);
    ASSERT_FALSE(x.window(QStringLiteral("语言设置")).isEmpty()) << x.output().toStdString();
    // A loaded machine may show the window before its list takes input:
    // let it settle (it takes the size of its list, centred on the
    // screen), and double-click once more if the first went unseen.
    x.settle(500);
    const QRect lang = x.window(QStringLiteral("语言设置"));
    x.click(lang.topLeft() + QPoint(80, 60), 2);
    if (!x.waitFor(QStringLiteral("thums:"), 2, 5000))
        x.click(lang.topLeft() + QPoint(80, 60), 2);
    ASSERT_TRUE(x.waitFor(QStringLiteral("thums:"), 2)) << x.output().toStdString();
    x.settle(800);
    QByteArray word;
    ASSERT_TRUE(tarvotest::readBytes(dir.path() + QStringLiteral("/config.ini"), &word));
    EXPECT_EQ(word, QByteArray("English"));
    EXPECT_TRUE(x.window(QStringLiteral("语言设置"), 300).isEmpty());
    const QImage english = x.screenshot(QStringLiteral("mainwindow_english.png"));
    ASSERT_FALSE(english.isNull());
    EXPECT_NE(english.copy(names), chinese.copy(names));
    EXPECT_TRUE(x.output().contains(QStringLiteral("Custom Charts")));

    // Help > About shows the About dialog; OK closes it.
    x.click(at + kHelpMenu);
    x.click(at + kAboutItem);
    ASSERT_TRUE(x.waitFor(QStringLiteral("openMsg")));
    x.settle(600);
    const QImage about = x.screenshot(QStringLiteral("mainwindow_about.png"));
    EXPECT_GT(countNear(about, win, QColor(255, 255, 0), 10), 20000);
    x.click(at + kAboutOk);
    x.settle(600);
    EXPECT_LT(countNear(x.screenshot(QStringLiteral("mainwindow_about_closed.png")), win, QColor(255, 255, 0), 10), 100);

    // The dead-pixel chart starts the tester beside the program, in English.
    x.click(at + familyRow(1));
    ASSERT_TRUE(x.waitFor(QStringLiteral("thums:"), 3));
    x.settle(500);
    x.click(at + kFirstTile);
    ASSERT_TRUE(x.waitFor(QStringLiteral("now start applying DeadPixel")));
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(record) && clock.elapsed() < 5000)
        x.settle(50);
    QByteArray args;
    ASSERT_TRUE(tarvotest::readBytes(record, &args));
    EXPECT_EQ(args, QByteArray("1|"));

    // A resolution chart takes the road to its settings; the window stays
    // usable whatever page is next.
    x.click(at + familyRow(0));
    ASSERT_TRUE(x.waitFor(QStringLiteral("thums:"), 4));
    x.settle(500);
    x.click(at + kFirstTile);
    ASSERT_TRUE(x.waitFor(QStringLiteral("now start applying eSFR")));
    x.settle(800);
    x.screenshot(QStringLiteral("mainwindow_chart_chosen.png"));
    EXPECT_TRUE(x.programRunning());

    EXPECT_EQ(qmlWarnings(x.output()), QStringList()) << x.output().toStdString();

    // The chart's settings dialog opens over the window; cancelling it
    // leaves the catalogue as it was.
    const QRect settings = x.window(QStringLiteral("^(设置|Settings) $"));
    ASSERT_FALSE(settings.isEmpty()) << x.output().toStdString();
    x.settle(600);
    x.screenshot(QStringLiteral("mainwindow_settings.png"));
    const QRect sized = x.window(QStringLiteral("^(设置|Settings) $"));
    x.click(QPoint(sized.left() + 45, sized.bottom() - 16));
    x.settle(400);
    EXPECT_TRUE(x.window(QStringLiteral("^(设置|Settings) $"), 300).isEmpty());

    // Every page on this road is part of the program: no step ends in the
    // missing-page message box.
    EXPECT_FALSE(x.output().contains(QStringLiteral("page not available"))) << x.output().toStdString();
    EXPECT_TRUE(x.window(QStringLiteral("^(Prompt|提示)$"), 300).isEmpty());

    // The close button ends the program.
    x.click(at + kCloseButton);
    clock.restart();
    while (x.programRunning() && clock.elapsed() < 5000)
        x.settle(50);
    EXPECT_FALSE(x.programRunning());
}

// The dead-pixel tester as the main program starts it (one argument, the
// language index) opens its window without a QML warning in its log.
TEST(MainWindowOnScreen, TesterStartsWithoutQmlWarnings)
{
    XSession x;
    if (!x.ok())
        GTEST_SKIP() << "no Xvfb";
    QProcess tester;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    tester.setProcessEnvironment(env);
    tester.setProcessChannelMode(QProcess::MergedChannels);
    QTemporaryDir work;
    tester.setWorkingDirectory(work.path());
    tester.start(QFileInfo(programPath()).absolutePath() + QStringLiteral("/Morvast"), {QStringLiteral("1")});
    ASSERT_TRUE(tester.waitForStarted(10000));
    const QRect win = x.window(QStringLiteral("Morvast|DeadPixel|坏点"), 10000);
    EXPECT_FALSE(win.isEmpty());
    tester.waitForFinished(1500);
    EXPECT_EQ(tester.state(), QProcess::Running);
    tester.kill();
    tester.waitForFinished(5000);
    const QString output = QString::fromUtf8(tester.readAll());
    EXPECT_EQ(qmlWarnings(output), QStringList()) << output.toStdString();
}
