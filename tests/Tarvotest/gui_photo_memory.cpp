// Opening a very large photograph from the real main window, through the
// file dialog as the operator picks it: a 20000 x 20000 grey PNG of a few
// hundred kB (the largest size the program accepts) is decoded once, the
// process's memory peaks below twice the decoded picture, the windows keep
// being drawn while it is decoded (with the progress window shown), and a
// picture that is refused leaves nothing behind.
#include "MainWindowProgram.h"

#include "AnalysisPage/ImgPreview.h"
#include "TestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <cstring>

using namespace mainwindow;

namespace {

// A field of /proc/self/status in MB.
double statusMB(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    const size_t n = std::strlen(field);
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, n) == 0)
            kb = std::atol(line + n);
    if (status)
        std::fclose(status);
    return kb / 1024.0;
}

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

TEST(PhotoMemory, HugePhotoIsDecodedOnceWithTheWindowDrawnAndRefusedOnesLeaveNothing)
{
    Program p;
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.main));
    QObject* preview = p.context("imgOffer");
    ASSERT_NE(preview, nullptr);

    // A photograph refused before it is decoded (wider than the limit, or a
    // JPEG cut off) costs no memory, reports why, and is not opened.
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
    for (const QString& path : {wide, cut}) {
        SCOPED_TRACE(path.toStdString());
        const int messages = p.rec.messages.size();
        QQuickWindow* settings = p.choose(0, QStringLiteral("SlantedEdge"));
        ASSERT_NE(settings, nullptr);
        click(settings, item(settings, "importButton"));
        QTest::qWait(300);
        const double before = statusMB("VmRSS:");
        ASSERT_TRUE(pickFile(path));
        EXPECT_TRUE(waitUntil([&] { return p.rec.messages.size() > messages; }));
        EXPECT_NE(preview->property("imgPath").toString(), path);
        EXPECT_LT(statusMB("VmRSS:") - before, 20.0);
    }

    // The largest photograph accepted.
    const int side = 20000;
    const QString bomb = QDir(p.dir.path()).filePath(QStringLiteral("bomb.png"));
    {
        const cv::Mat grey(side, side, CV_8UC1, cv::Scalar(128));
        ASSERT_TRUE(cv::imwrite(bomb.toStdString(), grey, {cv::IMWRITE_PNG_COMPRESSION, 9}));
    }
    EXPECT_LT(QFileInfo(bomb).size(), 2 * 1024 * 1024);
    const double decodedMB = double(side) * side * 3 / (1024.0 * 1024.0);  // the picture, R, G, B

    // Timer ticks while the photograph is decoded: the event loop ran and
    // the windows were drawn.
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
    ticker.start();
    QSignalSpy busy(preview, SIGNAL(busyChanged()));

    QQuickWindow* settings = p.choose(0, QStringLiteral("SlantedEdge"));
    ASSERT_NE(settings, nullptr);
    click(settings, item(settings, "importButton"));
    QTest::qWait(300);
    const double before = statusMB("VmRSS:");
    ASSERT_TRUE(resetPeak());
    ASSERT_TRUE(pickFile(bomb));
    ASSERT_TRUE(waitUntil([&] { return preview->property("imgPath").toString() == bomb; }, 120000));
    QQuickWindow* page = window("analysisPage", 30000);
    EXPECT_NE(page, nullptr);
    QTest::qWait(500);
    const double peak = statusMB("VmHWM:");
    ticker.stop();

    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(side, side));
    EXPECT_LT(peak - before, 2.0 * decodedMB) << "peak " << peak << " MB, before " << before << " MB";
    EXPECT_EQ(busy.count(), 2);
    EXPECT_GT(ticksWhileBusy, 0);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(shownWindow("openProgress"), nullptr);
    std::printf("bomb: %.0f MB before, peak %.0f MB, decoded picture %.0f MB\n", before, peak, decodedMB);
    if (page)
        page->close();
}
