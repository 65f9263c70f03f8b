// Opening a very large photograph from the real main window, through the
// file dialog as the operator picks it: a 20000 x 20000 grey PNG of a few
// hundred kB (the largest size the program accepts) is decoded once, straight
// into its picture, on a worker: the window's event loop keeps running with
// the progress window shown, the process's memory peaks below twice the
// decoded picture, and the page then shows the picture. A picture that is
// refused or broken gives its message and leaves nothing behind, and a
// second photograph chosen while the first is decoded wins.
#include "MainWindowProgram.h"

#include "AnalysisPage/ImgPreview.h"
#include "TestSupport.h"
#include "WindowShots.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "ProcessMemory.h"

#include <cstdio>
#include <cstring>

using namespace mainwindow;

namespace {

// The visible top-level window named NAME, without waiting.
QWindow* shownWindow(const char* name)
{
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

// Sets the peak resident memory back to the present one.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1 && f.flush();
}

} // namespace

TEST(PhotoMemory, HugePhotoOpensWhileTheWindowRunsAndRefusedOnesLeaveNothing)
{
    Program p;
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
    QObject* preview = p.context("imgOffer");
    ASSERT_NE(preview, nullptr);

    // A photograph refused before it is decoded (wider than the limit), a
    // JPEG cut off, or a file that is no picture: each costs no memory,
    // reports why, and opens no page.
    const QString wide = QDir(p.dir.path()).filePath(QStringLiteral("wide.png"));
    ASSERT_TRUE(cv::imwrite(wide.toStdString(), cv::Mat(2, 20001, CV_8UC1, cv::Scalar(0))));
    const QString cut = QDir(p.dir.path()).filePath(QStringLiteral("cut.jpg"));
    {
        const QString whole = QDir(p.dir.path()).filePath(QStringLiteral("whole.jpg"));
        cv::Mat noise(400, 600, CV_8UC3);
        cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(255));
        ASSERT_TRUE(cv::imwrite(whole.toStdString(), noise));
        QFile f(whole);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        ASSERT_TRUE(tarvotest::writeBytes(cut, bytes.left(bytes.size() / 2)));
    }
    const QString text = QDir(p.dir.path()).filePath(QStringLiteral("text.png"));
    ASSERT_TRUE(tarvotest::writeBytes(text, "not a picture at all"));
    for (const QString& path : {wide, cut, text}) {
        SCOPED_TRACE(path.toStdString());
        const int messages = p.rec.messages.size();
        QQuickWindow* settings = p.choose(0, QStringLiteral("SlantedEdge"));
        ASSERT_NE(settings, nullptr);
        click(settings, item(settings, "importButton"));
        QTest::qWait(300);
        const double before = tarvotest::processStatusMB("VmRSS:");
        ASSERT_TRUE(pickFile(path));
        EXPECT_TRUE(waitUntil([&] { return p.rec.messages.size() > messages; }));
        ASSERT_EQ(p.rec.messages.size(), messages + 1);
        EXPECT_TRUE(p.rec.messages.last().text.contains(path)) << p.rec.messages.last().text.toStdString();
        EXPECT_NE(preview->property("imgPath").toString(), path);
        EXPECT_TRUE(waitUntil([&] { return shownWindow("openProgress") == nullptr; }));
        EXPECT_EQ(window("analysisPage", 300), nullptr);
        EXPECT_LT(tarvotest::processStatusMB("VmRSS:") - before, 20.0);
    }

    // The largest photograph accepted.
    const int side = 20000;
    const QString bomb = QDir(p.dir.path()).filePath(QStringLiteral("bomb.png"));
    {
        const cv::Mat grey(side, side, CV_8UC1, cv::Scalar(128));
        ASSERT_TRUE(cv::imwrite(bomb.toStdString(), grey, {cv::IMWRITE_PNG_COMPRESSION, 1}));
    }
    EXPECT_LT(QFileInfo(bomb).size(), 2 * 1024 * 1024);
    const double decodedMB = double(side) * side * 3 / (1024.0 * 1024.0);  // the picture, R, G, B

    // A small photograph chosen while the huge one is decoded wins: its page
    // opens, and nothing of the huge one is shown or kept.
    const QString small = QDir(p.dir.path()).filePath(QStringLiteral("small.png"));
    {
        cv::Mat noise(300, 400, CV_8UC3);
        cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(255));
        ASSERT_TRUE(cv::imwrite(small.toStdString(), noise));
    }
    {
        const int messages = p.rec.messages.size();
        QQuickWindow* settings = p.choose(0, QStringLiteral("SlantedEdge"));
        ASSERT_NE(settings, nullptr);
        click(settings, item(settings, "importButton"));
        QTest::qWait(300);
        const double before = tarvotest::processStatusMB("VmRSS:");
        ASSERT_TRUE(pickFile(bomb, false));
        ASSERT_TRUE(preview->property("busy").toBool());
        settings = p.choose(0, QStringLiteral("SlantedEdge"));
        ASSERT_NE(settings, nullptr);
        click(settings, item(settings, "importButton"));
        QTest::qWait(300);
        ASSERT_TRUE(preview->property("busy").toBool()) << "the huge photograph was decoded too fast for this test";
        ASSERT_TRUE(pickFile(small));
        ASSERT_TRUE(waitUntil([&] { return !preview->property("busy").toBool(); }, 120000));
        QQuickWindow* page = window("analysisPage", 10000);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(preview->property("imgPath").toString(), small);
        EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(400, 300));
        QQuickItem* photo = item(page, "photo");
        ASSERT_NE(photo, nullptr);
        EXPECT_TRUE(waitUntil([&] { return photo->property("sourceSize").toSize() == QSize(400, 300); }))
            << photo->property("sourceSize").toSize().width();
        EXPECT_EQ(p.rec.messages.size(), messages);
        EXPECT_LT(tarvotest::processStatusMB("VmRSS:") - before, 50.0);
        page->close();
        QTest::qWait(300);
    }

    // The huge photograph alone: while it is decoded the event loop runs (a
    // timer keeps ticking) with the progress window shown.
    int ticksWhileBusy = 0;
    bool progressShown = false;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (preview->property("busy").toBool()) {
            ++ticksWhileBusy;
            progressShown = progressShown || shownWindow("openProgress") != nullptr;
        }
    });

    QQuickWindow* settings = p.choose(0, QStringLiteral("SlantedEdge"));
    ASSERT_NE(settings, nullptr);
    click(settings, item(settings, "importButton"));
    QTest::qWait(300);
    const double before = tarvotest::processStatusMB("VmRSS:");
    ASSERT_TRUE(resetPeak());
    ticker.start();
    ASSERT_TRUE(pickFile(bomb, false));
    // The progress window in both languages (while the decoding lasts).
    windowshots::checkAndShoot(window("openProgress", 2000), QStringLiteral("open_progress"));
    ASSERT_TRUE(waitUntil([&] { return preview->property("imgPath").toString() == bomb; }, 120000));
    ticker.stop();
    QQuickWindow* page = window("analysisPage", 30000);
    EXPECT_NE(page, nullptr);
    QTest::qWait(500);
    const double peak = tarvotest::processStatusMB("VmHWM:");

    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(side, side));
    EXPECT_LT(peak - before, 2.0 * decodedMB) << "peak " << peak << " MB, before " << before << " MB";
    EXPECT_GT(ticksWhileBusy, 10);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(shownWindow("openProgress"), nullptr);
    if (page) {
        QQuickItem* photo = item(page, "photo");
        ASSERT_NE(photo, nullptr);
        const float scale = preview->property("scale").toFloat();
        EXPECT_TRUE(waitUntil([&] { return photo->property("sourceSize").toSize().width() == int(side * scale); }));
    }
    std::printf("bomb: %.0f MB before, peak %.0f MB, decoded picture %.0f MB, %d timer ticks while decoding\n",
                before, peak, decodedMB, ticksWhileBusy);
    if (page)
        page->close();
}
