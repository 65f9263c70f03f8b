// Dead-pixel scans of synthetic black and white frames with planted defects.
#include "Morvast.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <sys/stat.h>

#include <algorithm>

namespace {

using Points = QVector<QPoint>;

// A frame of one grey level with some pixels set to other B, G, R values.
struct Planted { int x; int y; cv::Vec3b bgr; };

cv::Mat frame(int w, int h, uchar level, const std::vector<Planted>& planted)
{
    cv::Mat img(h, w, CV_8UC3, cv::Scalar(level, level, level));
    for (const Planted& p : planted)
        img.at<cv::Vec3b>(p.y, p.x) = p.bgr;
    return img;
}

cv::Vec3b rgb(uchar r, uchar g, uchar b) { return cv::Vec3b(b, g, r); }

class MorvastScan : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString save(const QString& name, const cv::Mat& img)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(tarvotest::writeImage(path, img)) << path.toStdString();
        return path;
    }
    static QString url(const QString& path) { return QUrl::fromLocalFile(path).toString(); }
};

TEST_F(MorvastScan, BlackFrameListsDefectsRowByRow)
{
    // Dark list: above 250 in all three channels; bright list: above 60 in all
    // three but not dark; the dark test comes first.
    const cv::Mat img = frame(6, 4, 0, {
        {4, 1, rgb(255, 255, 251)},   // dark
        {1, 3, rgb(255, 255, 250)},   // bright: 250 is not above 250
        {1, 0, rgb(61, 61, 61)},      // bright
        {2, 2, rgb(200, 59, 200)},    // none: green not above 60
        {0, 2, rgb(60, 200, 200)},    // none: red equals the threshold
        {1, 1, rgb(251, 251, 251)},   // dark
        {4, 0, rgb(90, 90, 255)},     // bright
        {5, 3, rgb(255, 255, 255)},   // dark
    });
    const QString path = save("black.png", img);
    const DefectScanResult r = Morvast::scanBlackFrame(path, 60, 250);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.path, path);
    EXPECT_EQ(r.darkPoints, (Points{{1, 1}, {4, 1}, {5, 3}}));
    EXPECT_EQ(r.brightPoints, (Points{{1, 0}, {4, 0}, {1, 3}}));
}

TEST_F(MorvastScan, WhiteFrameListsPixelsBelowItsThresholds)
{
    const cv::Mat img = frame(5, 5, 255, {
        {3, 4, rgb(10, 20, 30)},      // dark: all below 60
        {0, 1, rgb(10, 20, 60)},      // bright: blue is not below 60
        {3, 0, rgb(249, 249, 249)},   // bright
        {2, 2, rgb(249, 250, 10)},    // none: green not below 250
        {0, 3, rgb(0, 0, 0)},         // dark
    });
    const QString path = save("white.png", img);
    const DefectScanResult r = Morvast::scanWhiteFrame(path, 250, 60);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.darkPoints, (Points{{0, 3}, {3, 4}}));
    EXPECT_EQ(r.brightPoints, (Points{{3, 0}, {0, 1}}));

    // With the black frame's pair every pixel below 250 becomes a dark defect:
    // the reason the window keeps a separate pair for white frames.
    const DefectScanResult swapped = Morvast::scanWhiteFrame(path, 60, 250);
    EXPECT_EQ(swapped.darkPoints, (Points{{3, 0}, {0, 1}, {0, 3}, {3, 4}}));
    EXPECT_TRUE(swapped.brightPoints.isEmpty());
}

// A frame and the same frame turned a quarter give the same counts, each
// listed row by row, in colour and in grey.
TEST_F(MorvastScan, CountsAreTheSameInBothOrientations)
{
    const std::vector<Planted> planted = {
        {0, 0, rgb(255, 255, 255)}, {6, 0, rgb(100, 100, 100)}, {3, 1, rgb(252, 252, 252)},
        {1, 2, rgb(61, 61, 61)},    {6, 2, rgb(255, 255, 255)}, {2, 2, rgb(30, 30, 255)},  // grey 56: none either way
    };
    const cv::Mat landscape = frame(7, 3, 0, planted);
    cv::Mat portrait;
    cv::transpose(landscape, portrait);
    cv::Mat greyLandscape, greyPortrait;
    cv::cvtColor(landscape, greyLandscape, cv::COLOR_BGR2GRAY);
    cv::cvtColor(portrait, greyPortrait, cv::COLOR_BGR2GRAY);
    const Points dark{{0, 0}, {3, 1}, {6, 2}}, bright{{6, 0}, {1, 2}};
    const auto transposed = [](const Points& p) {
        Points t;
        for (const QPoint& q : p)
            t.append(QPoint(q.y(), q.x()));
        std::sort(t.begin(), t.end(), [](const QPoint& a, const QPoint& b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        return t;
    };
    struct Case { const char* name; cv::Mat img; Points dark, bright; };
    const Case cases[] = {
        {"landscape", landscape, dark, bright},
        {"portrait", portrait, transposed(dark), transposed(bright)},
        {"grey landscape", greyLandscape, dark, bright},
        {"grey portrait", greyPortrait, transposed(dark), transposed(bright)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DefectScanResult r = Morvast::scanBlackFrame(save(QStringLiteral("%1.png").arg(c.name), c.img), 60, 250);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.darkCount, 3);
        EXPECT_EQ(r.brightCount, 2);
        EXPECT_EQ(r.darkPoints, c.dark);
        EXPECT_EQ(r.brightPoints, c.bright);
    }
}

TEST_F(MorvastScan, PureBlackFrameHasNoDefectsWithAnyThresholds)
{
    const QString path = save("zero.png", frame(8, 3, 0, {}));
    for (uchar bright : {0, 60, 255}) {
        for (uchar dark : {0, 250, 255}) {
            const DefectScanResult r = Morvast::scanBlackFrame(path, bright, dark);
            EXPECT_TRUE(r.darkPoints.isEmpty() && r.brightPoints.isEmpty()) << int(bright) << " " << int(dark);
        }
    }
}

TEST_F(MorvastScan, GreyImageIsComparedInAllThreeChannels)
{
    cv::Mat grey(3, 4, CV_8UC1, cv::Scalar(0));
    grey.at<uchar>(2, 1) = 251;
    grey.at<uchar>(0, 3) = 100;
    const QString path = save("grey.png", grey);
    const DefectScanResult r = Morvast::scanBlackFrame(path, 60, 250);
    EXPECT_EQ(r.darkPoints, (Points{{1, 2}}));
    EXPECT_EQ(r.brightPoints, (Points{{3, 0}}));
}

TEST_F(MorvastScan, ObjectKeepsTheLastScanAndAnswersIndexes)
{
    Morvast m;
    EXPECT_EQ(m.test(), QStringLiteral("Morvast"));
    EXPECT_EQ(m.qmlGetDarkNumber(), 0);
    const QString path = save("idx.png", frame(3, 3, 0, {{2, 1, rgb(255, 255, 255)}, {0, 2, rgb(99, 99, 99)}}));
    ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(url(path)));
    EXPECT_EQ(m.qmlGetDarkNumber(), 1);
    EXPECT_EQ(m.qmlGetBrightNumber(), 1);
    EXPECT_EQ(m.qmlGetDarkPoint(0), QPoint(2, 1));
    EXPECT_EQ(m.qmlGetBrightPoint(0), QPoint(0, 2));
    for (int bad : {-1, 1, 1000}) {
        EXPECT_EQ(m.qmlGetDarkPoint(bad), QPoint(-1, -1)) << bad;
        EXPECT_EQ(m.qmlGetBrightPoint(bad), QPoint(-1, -1)) << bad;
    }
    EXPECT_TRUE(m.qmlGetErrorText().isEmpty());
}

TEST_F(MorvastScan, UnreadableImagesAreErrorsNotZeroDefects)
{
    Morvast m;
    const QString good = save("good.png", frame(4, 4, 0, {{1, 1, rgb(255, 255, 255)}}));
    const QString broken = dir.filePath("broken.png");
    ASSERT_TRUE(tarvotest::writeBytes(broken, QByteArray("\x89PNG\r\n\x1a\n this is no image")));
    const QString huge = save("huge.png", cv::Mat(1, Morvast::kMaxImageSide + 1, CV_8UC1, cv::Scalar(0)));

    const QStringList bad = {url(dir.filePath("missing.png")), url(broken), url(huge),
                             QStringLiteral("http://example.invalid/a.png"), QString()};
    for (const QString& path : bad) {
        ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(url(good)));
        ASSERT_EQ(m.qmlGetDarkNumber(), 1);
        EXPECT_FALSE(m.qmlWhiteDeadPixelAnalysis(path)) << path.toStdString();
        EXPECT_FALSE(m.qmlGetErrorText().isEmpty()) << path.toStdString();
        EXPECT_EQ(m.qmlGetDarkNumber(), 0);
        EXPECT_EQ(m.qmlGetBrightNumber(), 0);
    }
}

TEST_F(MorvastScan, FileUrlsWithSpecialCharactersAreDecoded)
{
    Morvast m;
    const cv::Mat img = frame(3, 2, 0, {{2, 0, rgb(255, 255, 255)}, {0, 1, rgb(70, 70, 70)}});
    for (const QString& name : {QStringLiteral("a#b.png"), QStringLiteral("100%.png"), QStringLiteral("x%23y.png"),
                                QStringLiteral("with space.png"), QStringLiteral("坏点 #1%2.png")}) {
        const QString path = save(name, img);
        // As the window passes it (a URL), and as a plain local path.
        for (const QString& arg : {url(path), QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), path}) {
            ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(arg)) << arg.toStdString() << " " << m.qmlGetErrorText().toStdString();
            EXPECT_EQ(m.qmlGetDarkNumber(), 1) << arg.toStdString();
            EXPECT_EQ(m.qmlGetBrightNumber(), 1) << arg.toStdString();
        }
    }
}

TEST_F(MorvastScan, LastFolderIsRememberedBesideTheWorkingDirectory)
{
    const QString oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        Morvast m;
        EXPECT_EQ(m.qmlGetLastFilePath(), QString());
        EXPECT_FALSE(m.qmlSetLastFilePath(QString()));
        EXPECT_FALSE(QFile::exists(QStringLiteral("Morvast.ini")));
        EXPECT_TRUE(m.qmlSetLastFilePath(QStringLiteral("file:///data/shots%23/frame.png")));
        EXPECT_EQ(m.qmlGetLastFilePath(), QStringLiteral("file:///data/shots%23"));
        EXPECT_TRUE(QFile::exists(QStringLiteral("Morvast.ini")));
        EXPECT_TRUE(m.qmlSetLastFilePath(QStringLiteral("/srv/img/b.bmp")));
        EXPECT_EQ(Morvast().qmlGetLastFilePath(), QStringLiteral("/srv/img"));
    }
    ASSERT_TRUE(QDir::setCurrent(oldCwd));
}

} // namespace

// Every defect is counted; only the first positions of each list, in scan
// order, are kept, so a frame that is all defects costs no more memory than
// a few. (A 20000 x 20000 frame would otherwise hold 400 million points.)
TEST_F(MorvastScan, CountsAreWholeAndListsAreBounded)
{
    Morvast m;
    const int w = 300, h = 200;  // 60000 dark defects on a black-frame scan
    const QString path = save("white.png", frame(w, h, 255, {}));
    ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(url(path)));
    EXPECT_EQ(m.qmlGetDarkNumber(), w * h);
    EXPECT_EQ(m.qmlGetBrightNumber(), 0);
    const int last = Morvast::kMaxListedDefects - 1;
    EXPECT_EQ(m.qmlGetDarkPoint(0), QPoint(0, 0));
    EXPECT_EQ(m.qmlGetDarkPoint(last), QPoint(last % w, last / w));  // row by row
    EXPECT_EQ(m.qmlGetDarkPoint(last + 1), QPoint(-1, -1));
    const DefectScanResult r = Morvast::scanBlackFrame(path, 60, 250);
    EXPECT_EQ(r.darkCount, w * h);
    EXPECT_EQ(r.darkPoints.size(), Morvast::kMaxListedDefects);
}

// The tester reads through the program's checks: a JPEG or BMP cut off
// before its end (which decoders fill in, so that the filling would be
// counted as defects), a directory, a FIFO, a link to a device and a file
// larger than any photograph are refused with a reason, and none blocks.
TEST_F(MorvastScan, TruncatedAndSpecialFilesAreRefused)
{
    const cv::Mat black = frame(64, 48, 0, {});
    const QString jpeg = save("whole.jpg", black), bmp = save("whole.bmp", black);
    struct Case { const char* name; QString path; };
    std::vector<Case> cases;
    for (const QString& whole : {jpeg, bmp}) {
        QFile f(whole);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const QString cut = whole + QStringLiteral(".cut") + whole.right(4);
        ASSERT_TRUE(tarvotest::writeBytes(cut, bytes.left(bytes.size() * 2 / 3)));
        cases.push_back({"truncated", cut});
    }
    cases.push_back({"directory", dir.path()});
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({"fifo", fifo});
    const QString zero = dir.filePath("zero.png");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    cases.push_back({"device link", zero});

    Morvast m;
    ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(url(jpeg)));  // the whole files are fine
    ASSERT_TRUE(m.qmlBlackDeadPixelAnalysis(url(bmp)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m.qmlBlackDeadPixelAnalysis(url(c.path)));
        EXPECT_TRUE(m.qmlGetErrorText().contains(c.path)) << m.qmlGetErrorText().toStdString();
        EXPECT_EQ(m.qmlGetBrightNumber(), 0);
    }
}

// The tester refuses what the program's reader refuses, before decoding it,
// and says why: a picture too large for the reader's limits is named with
// its size, also where stb_image's header reader gives up (a colour PNG of
// 20000 x 20000) and whatever its name says (a GIF of a few bytes named .png
// whose header claims 20000 x 20000).
TEST_F(MorvastScan, RefusalsNameTheirReason)
{
    QByteArray gif("GIF89a\x20\x4e\x20\x4e\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35);
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x02\0\0\0\0\0\0\0", 33);
    const QString wide = save("wide.png", cv::Mat(1, Morvast::kMaxImageSide + 1, CV_8UC1, cv::Scalar(0)));
    const QByteArray jpeg = [&] {
        QFile f(save("whole.jpg", frame(64, 48, 0, {})));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Case { const char* name; QByteArray bytes; QString reason; };
    const Case cases[] = {
        {"lying.png", gif, QStringLiteral("图像过大: 20000 x 20000, 4 个通道")},
        {"colour.png", png, QStringLiteral("图像过大: 20000 x 20000, 3 个通道")},
        {"cut.jpg", jpeg.left(jpeg.size() / 2), QStringLiteral("图像文件不完整")},
        {"text.png", QByteArray("no picture at all"), QStringLiteral("unknown or refused image header")},
    };
    Morvast m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes));
        EXPECT_FALSE(m.qmlBlackDeadPixelAnalysis(url(path)));
        EXPECT_TRUE(m.qmlGetErrorText().contains(c.reason)) << m.qmlGetErrorText().toStdString();
        EXPECT_TRUE(m.qmlGetErrorText().contains(path)) << m.qmlGetErrorText().toStdString();
    }
    const DefectScanResult r = Morvast::scanWhiteFrame(wide, 250, 60);
    EXPECT_TRUE(r.error.contains(QStringLiteral("图像过大: 20001 x 1, 1 个通道"))) << r.error.toStdString();
}
