// Photograph-open tool (not a test): opens one 100 MP colour JPEG (or, with
// "bomb" for PHOTO, a 20000 x 20000 grey PNG of a few hundred kB) and prints
// the peak of the process's resident memory above what it held before, the
// time until the photograph was opened and the longest time the event loop
// stood still meanwhile (a 5 ms timer measures it).
//   tests/bin/bench_photo_open preview|calling-thread [photo]
// "preview" opens it through the preview as the window does; "calling-thread"
// decodes it and makes its preview on the calling thread, as the preview did
// before it decoded on a worker. Run each in a process of its own.
#include "AnalysisPage/ImgPreview.h"
#include "PhotoOpen.h"
#include "ReadImg.h"
#include "RecordingNotifier.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "ProcessMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A 100 MP photograph of smooth shapes (a JPEG of a few MB).
bool writePhoto(const QString& path)
{
    cv::Mat img(8660, 11548, CV_8UC3);
    for (int y = 0; y < img.rows; ++y) {
        cv::Vec3b* row = img.ptr<cv::Vec3b>(y);
        for (int x = 0; x < img.cols; ++x)
            row[x] = cv::Vec3b(uchar(x / 64), uchar(y / 48), uchar((x + y) / 96));
    }
    cv::circle(img, cv::Point(5000, 4000), 3000, cv::Scalar(250, 250, 250), -1);
    return cv::imwrite(path.toStdString(), img, {cv::IMWRITE_JPEG_QUALITY, 90});
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("preview");
    QTemporaryDir dir;
    const QString given = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool bomb = given == QLatin1String("bomb");
    const QString photo = !given.isEmpty() && !bomb ? given
                          : dir.filePath(bomb ? QStringLiteral("bomb.png") : QStringLiteral("photo100mp.jpg"));
    if (bomb && !cv::imwrite(photo.toStdString(), cv::Mat(20000, 20000, CV_8UC1, cv::Scalar(128)),
                             {cv::IMWRITE_PNG_COMPRESSION, 1})) {
        std::printf("could not write %s\n", qPrintable(photo));
        return 1;
    }
    if (given.isEmpty() && !writePhoto(photo)) {
        std::printf("could not write %s\n", qPrintable(photo));
        return 1;
    }
    RecordingNotifier notes;
    setNotifier(&notes);
    ImgPreview preview;

    qint64 longestStill = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestStill = std::max(longestStill, sinceTick.restart());
    });
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool peakReset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
    const double before = tarvotest::processStatusMB("VmRSS:");
    ticker.start();
    sinceTick.start();
    QElapsedTimer clock;
    clock.start();
    bool opened = false;
    QSize size;
    if (mode == QLatin1String("calling-thread")) {
        QTimer::singleShot(50, [&] {
            QImage img;
            readImgFromPath(photo, img);
            const float scale = ImgPreview::displayScale(QSize(1920, 1040), img.size());
            const QImage shown = img.scaled(std::max(1, int(img.width() * scale)), std::max(1, int(img.height() * scale)),
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
            opened = !img.isNull() && !shown.isNull();
            size = img.size();
            ImgPreview::s_srcImg = img;
        });
        while (!opened && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } else {
        QTimer::singleShot(50, [&] { opened = tarvotest::openPhoto(preview, photo, 120000); });
        while (!opened && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        size = ImgPreview::s_srcImg.size();
    }
    const qint64 took = clock.elapsed();
    ticker.stop();
    const double peak = tarvotest::processStatusMB("VmHWM:");
    const double decodedMB = double(size.width()) * size.height() * 3 / (1024.0 * 1024.0);
    std::printf("%s: %s %dx%d (%.0f MB decoded) in %lld ms; memory %.0f MB before, peak %.0f MB (+%.0f MB = %.2fx "
                "the picture%s); event loop still at most %lld ms\n",
                qPrintable(mode), opened ? "opened" : "NOT opened", size.width(), size.height(), decodedMB,
                static_cast<long long>(took), before, peak, peak - before, decodedMB > 0 ? (peak - before) / decodedMB : 0.0,
                peakReset ? "" : ", peak not reset", static_cast<long long>(longestStill));
    setNotifier(nullptr);
    return opened ? 0 : 1;
}
