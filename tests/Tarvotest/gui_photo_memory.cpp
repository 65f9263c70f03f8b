// Opening a very large photograph from the real main window, through the
// file dialog as the operator picks it: a 20000 x 20000 grey PNG of a few
// hundred kB (the largest size the program accepts) is decoded once, straight
// into its picture, so the process's memory peaks below twice the decoded
// picture; a picture that is refused leaves nothing behind.
#include "MainWindowProgram.h"

#include "AnalysisPage/ImgPreview.h"
#include "TestSupport.h"

#include <QFile>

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

// Sets the peak resident memory back to the present one.
bool resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1 && f.flush();
}

} // namespace

TEST(PhotoMemory, HugePhotoIsDecodedOnceAndRefusedOnesLeaveNothing)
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
        ASSERT_TRUE(cv::imwrite(bomb.toStdString(), grey, {cv::IMWRITE_PNG_COMPRESSION, 1}));
    }
    EXPECT_LT(QFileInfo(bomb).size(), 2 * 1024 * 1024);
    const double decodedMB = double(side) * side * 3 / (1024.0 * 1024.0);  // the picture, R, G, B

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

    EXPECT_EQ(ImgPreview::s_srcImg.size(), QSize(side, side));
    EXPECT_LT(peak - before, 2.0 * decodedMB) << "peak " << peak << " MB, before " << before << " MB";
    std::printf("bomb: %.0f MB before, peak %.0f MB, decoded picture %.0f MB\n", before, peak, decodedMB);
    if (page)
        page->close();
}
