#include "ReadImg.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

using tarvotest::writeImage;

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A 24-bit BMP header (54 bytes) claiming WIDTH x HEIGHT, with no pixels.
QByteArray bmpHeader(int width, int height)
{
    QByteArray h(54, '\0');
    auto put32 = [&](int off, quint32 v) { for (int i = 0; i < 4; ++i) h[off + i] = char((v >> (8 * i)) & 0xff); };
    h[0] = 'B'; h[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    h[26] = 1;
    h[28] = 24;
    return h;
}

} // namespace

TEST(ReadImg, ColourFilesKeepTheirColoursOnTheStbRoad)
{
    QTemporaryDir dir;
    // Width 4: rows of exactly 12 bytes; width 5: rows that need padding.
    for (int cols : {4, 5, 33}) {
        const cv::Mat bgr = tarvotest::distinctPattern(6, cols);
        const QString path = dir.path() + QString("/c%1.png").arg(cols);
        ASSERT_TRUE(writeImage(path, bgr));
        QImage img;
        readImgFromPath(path, img);
        ASSERT_FALSE(img.isNull()) << cols;
        EXPECT_EQ(img.format(), QImage::Format_RGB888);
        ASSERT_EQ(img.width(), cols);
        ASSERT_EQ(img.height(), 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < cols; ++x) {
                const cv::Vec3b p = bgr.at<cv::Vec3b>(y, x);
                ASSERT_EQ(img.pixel(x, y), qRgb(p[2], p[1], p[0])) << cols << ": " << x << "," << y;
            }
        EXPECT_EQ(DecoderSTB(path), img);
    }
    // BMP rows are padded to four bytes; a complete file is not mistaken for a cut one.
    const cv::Mat odd = tarvotest::distinctPattern(9, 5);
    const QString bmp = dir.path() + "/odd.bmp";
    ASSERT_TRUE(writeImage(bmp, odd));
    QImage fromBmp;
    readImgFromPath(bmp, fromBmp);
    ASSERT_EQ(fromBmp.size(), QSize(5, 9));
    EXPECT_EQ(fromBmp.pixel(4, 8), qRgb(odd.at<cv::Vec3b>(8, 4)[2], odd.at<cv::Vec3b>(8, 4)[1], odd.at<cv::Vec3b>(8, 4)[0]));
    QFile cut(bmp);
    ASSERT_TRUE(cut.resize(cut.size() - 1));
    readImgFromPath(bmp, fromBmp);
    EXPECT_TRUE(fromBmp.isNull());

    // JPEG: lossy, so colours come back close, not exact.
    cv::Mat flat(16, 16, CV_8UC3, cv::Scalar(40, 120, 220));
    const QString jpg = dir.path() + "/flat.jpg";
    ASSERT_TRUE(writeImage(jpg, flat));
    QImage img;
    readImgFromPath(jpg, img);
    ASSERT_EQ(img.format(), QImage::Format_RGB888);
    const QColor c = img.pixelColor(8, 8);
    EXPECT_NEAR(c.red(), 220, 3);
    EXPECT_NEAR(c.green(), 120, 3);
    EXPECT_NEAR(c.blue(), 40, 3);
}

TEST(ReadImg, TransparencyIsKept)
{
    QTemporaryDir dir;
    cv::Mat bgra(3, 5, CV_8UC4, cv::Scalar(10, 20, 30, 255));
    bgra.at<cv::Vec4b>(1, 2) = cv::Vec4b(50, 60, 70, 128);
    const QString path = dir.path() + "/alpha.png";
    ASSERT_TRUE(writeImage(path, bgra));
    QImage img;
    readImgFromPath(path, img);
    ASSERT_EQ(img.format(), QImage::Format_ARGB32);
    EXPECT_EQ(img.pixel(2, 1), qRgba(70, 60, 50, 128));
    EXPECT_EQ(img.pixel(0, 0), qRgba(30, 20, 10, 255));
}

TEST(ReadImg, GreyFilesTakeTheOpenCvRoadAsColour)
{
    QTemporaryDir dir;
    cv::Mat grey(4, 7, CV_8UC1);
    for (int i = 0; i < 28; ++i)
        grey.data[i] = uchar(i * 9);
    const QString path = dir.path() + "/grey.png";
    ASSERT_TRUE(writeImage(path, grey));
    EXPECT_TRUE(DecoderSTB(path).isNull());
    QImage img;
    readImgFromPath(path, img);
    ASSERT_FALSE(img.isNull());
    EXPECT_FALSE(img.isGrayscale() && img.format() == QImage::Format_Grayscale8);
    EXPECT_EQ(img.size(), QSize(7, 4));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) {
            const int v = grey.at<uchar>(y, x);
            ASSERT_EQ(img.pixel(x, y), qRgb(v, v, v));
        }
    // TIFF has no stb decoder: header read by our own reader, decoded by OpenCV.
    const cv::Mat bgr = tarvotest::distinctPattern(5, 9);
    const QString tif = dir.path() + "/c.tif";
    ASSERT_TRUE(writeImage(tif, bgr));
    readImgFromPath(tif, img);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(8, 4), qRgb(bgr.at<cv::Vec3b>(4, 8)[2], bgr.at<cv::Vec3b>(4, 8)[1], bgr.at<cv::Vec3b>(4, 8)[0]));
}

TEST(ReadImg, PathsWithSpacesAndChineseCharacters)
{
    QTemporaryDir dir;
    const QString sub = dir.path() + QString::fromUtf8("/测试 图像");
    ASSERT_TRUE(QDir().mkpath(sub));
    const cv::Mat bgr = tarvotest::distinctPattern(3, 3);
    for (const char* name : {"照片 一.png", "灰度.png"}) {
        const QString path = sub + "/" + QString::fromUtf8(name);
        cv::Mat m = QString::fromUtf8(name).startsWith(QString::fromUtf8("灰")) ? cv::Mat(3, 3, CV_8UC1, cv::Scalar(77)) : bgr;
        ASSERT_TRUE(writeImage(path, m));
        QImage img;
        readImgFromPath(path, img);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(img.size(), QSize(3, 3));
    }
}

TEST(ReadImg, BrokenFilesGiveANullImage)
{
    QTemporaryDir dir;
    const cv::Mat bgr = tarvotest::distinctPattern(64, 64);
    const QString png = dir.path() + "/ok.png";
    ASSERT_TRUE(writeImage(png, bgr));
    const QByteArray full = readBytes(png);

    struct Case { const char* name; QByteArray bytes; } cases[] = {
        {"empty.png", QByteArray()},
        {"truncated.png", full.left(full.size() / 2)},
        {"header-only.png", full.left(40)},
        {"text.png", QByteArray("this is not an image\n")},
        {"zeros.jpg", QByteArray(500, '\0')},
        {"oversized.bmp", bmpHeader(30000, 30000)},
        {"wide.bmp", bmpHeader(20001, 1)},
        {"pixels-missing.bmp", bmpHeader(100, 100)},
        {"rows-missing.bmp", bmpHeader(100, 100) + QByteArray(300 * 99, '\x40')},
        {"negative.bmp", bmpHeader(-5, 10)},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes) || c.bytes.isEmpty());
        QImage img(5, 5, QImage::Format_RGB32); // replaced by the result
        readImgFromPath(path, img);
        EXPECT_TRUE(img.isNull()) << c.name;
        EXPECT_TRUE(DecoderSTB(path).isNull()) << c.name;
    }
    QImage img(5, 5, QImage::Format_RGB32);
    readImgFromPath(dir.path() + "/missing.png", img);
    EXPECT_TRUE(img.isNull());
    readImgFromPath(QString(), img);
    EXPECT_TRUE(img.isNull());
    readImgFromPath(dir.path(), img); // a folder
    EXPECT_TRUE(img.isNull());
    EXPECT_TRUE(DecoderSTB(QString()).isNull());
}

TEST(ReadImg, HeadersAreReadWithoutDecoding)
{
    int w = 0, h = 0, c = 0;
    ASSERT_TRUE(probeImageHeader(bmpHeader(30000, 12), &w, &h, &c));
    EXPECT_EQ(w, 30000);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(probeImageHeader(QByteArray(), &w, &h, &c));
    EXPECT_FALSE(probeImageHeader("GIF", &w, &h, &c));

    // A TIFF claiming 30000 x 40 pixels is refused before decoding.
    QByteArray tif("II*\0\x08\0\0\0", 8);
    auto put16 = [&](quint16 v) { tif.append(char(v & 0xff)); tif.append(char(v >> 8)); };
    auto put32 = [&](quint32 v) { put16(quint16(v & 0xffff)); put16(quint16(v >> 16)); };
    put16(3);
    put16(256); put16(4); put32(1); put32(30000);
    put16(257); put16(3); put32(1); put32(40);
    put16(277); put16(3); put32(1); put32(3);
    put32(0);
    ASSERT_TRUE(probeImageHeader(tif, &w, &h, &c));
    EXPECT_EQ(w, 30000);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(c, 3);
    QTemporaryDir dir;
    ASSERT_TRUE(tarvotest::writeBytes(dir.path() + "/big.tif", tif));
    QImage img;
    readImgFromPath(dir.path() + "/big.tif", img);
    EXPECT_TRUE(img.isNull());
}

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

} // namespace

// A Radiance file whose header passes but whose first run-length scanline
// names another width: no decoder accepts it, and trying must not cost a
// file descriptor each time (else every later picture reads as null).
TEST(ReadImg, BrokenRadianceFilesLeakNothing)
{
    QByteArray hdr("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 8\n");
    hdr += QByteArray("\x02\x02\x00\x09", 4);
    hdr += QByteArray(60 - hdr.size(), '\x01');
    ASSERT_EQ(hdr.size(), 60);
    QTemporaryDir dir;
    const QString names[] = {dir.filePath("broken.hdr"), dir.filePath("broken.png")};
    for (const QString& name : names)
        ASSERT_TRUE(tarvotest::writeBytes(name, hdr));
    const int before = openDescriptors();
    for (int i = 0; i < 50; ++i) {
        QImage img(2, 2, QImage::Format_RGB32);
        readImgFromPath(names[i % 2], img);
        ASSERT_TRUE(img.isNull());
    }
    EXPECT_EQ(openDescriptors(), before);

    const QString png = dir.filePath("ok.png");
    ASSERT_TRUE(writeImage(png, tarvotest::distinctPattern(8, 8)));
    QImage img;
    readImgFromPath(png, img);
    EXPECT_FALSE(img.isNull());
}

// A BMP whose header gives a negative height stores its rows top first; it
// is a valid file and reads the right way up.
TEST(ReadImg, TopDownBmpIsRead)
{
    // 3 x 2 pixels, 24 bits, rows of 9 bytes padded to 12, top row first.
    QByteArray bmp = bmpHeader(3, -2);
    const QByteArray top("\x00\x00\xff" "\x00\xff\x00" "\xff\x00\x00" "\0\0\0", 12);   // red green blue
    const QByteArray bottom("\xff\xff\xff" "\x00\x00\x00" "\x80\x80\x80" "\0\0\0", 12); // white black grey
    bmp += top + bottom;
    QTemporaryDir dir;
    const QString path = dir.filePath("topdown.bmp");
    ASSERT_TRUE(tarvotest::writeBytes(path, bmp));
    QImage img;
    readImgFromPath(path, img);
    ASSERT_FALSE(img.isNull());
    ASSERT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(2, 1), qRgb(128, 128, 128));
}

// A JPEG whose EXIF says "turn 90 degrees" is read as stored: the ROI files
// and sizes of a photograph refer to its pixels as they are in the file.
TEST(ReadImg, JpegIsNotTurnedByItsExifOrientation)
{
    cv::Mat wide(8, 16, CV_8UC3, cv::Scalar(30, 90, 200));
    std::vector<uchar> jpeg;
    ASSERT_TRUE(cv::imencode(".jpg", wide, jpeg));
    // APP1 "Exif" with one IFD entry: orientation (0x0112) = 6.
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01" "\x01\x12" "\0\x03" "\0\0\0\x01" "\0\x06\0\0" "\0\0\0\0", 18);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1 += char((body.size() + 2) >> 8);
    app1 += char((body.size() + 2) & 0xff);
    app1 += body;
    QByteArray file(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size()));
    file.insert(2, app1);
    QTemporaryDir dir;
    const QString path = dir.filePath("turned.jpg");
    ASSERT_TRUE(tarvotest::writeBytes(path, file));
    cv::Mat check = cv::imdecode(cv::Mat(1, file.size(), CV_8UC1, file.data()), cv::IMREAD_COLOR);
    ASSERT_EQ(check.size(), cv::Size(8, 16)); // the fixture does carry the orientation
    QImage img;
    readImgFromPath(path, img);
    EXPECT_EQ(img.size(), QSize(16, 8));
    EXPECT_EQ(img.format(), QImage::Format_RGB888);
}
