#include "ProcessMemory.h"
#include "ReadImg.h"
#include "TestSupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

// IMG as a JPEG whose EXIF says "turn 90 degrees": an APP1 "Exif" segment
// with one IFD entry, orientation (0x0112) = 6.
QByteArray turnedJpeg(const cv::Mat& img)
{
    std::vector<uchar> jpeg;
    if (!cv::imencode(".jpg", img, jpeg))
        return QByteArray();
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01" "\x01\x12" "\0\x03" "\0\0\0\x01" "\0\x06\0\0" "\0\0\0\0", 18);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1 += char((body.size() + 2) >> 8);
    app1 += char((body.size() + 2) & 0xff);
    app1 += body;
    QByteArray file(reinterpret_cast<const char*>(jpeg.data()), int(jpeg.size()));
    file.insert(2, app1);
    return file;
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

// A whole GIF of 35 bytes whose screen is WIDTH x HEIGHT: a two-colour table
// and one frame of one pixel; a decoder fills the rest of the screen.
QByteArray tinyGif(int width, int height)
{
    QByteArray g("GIF89a");
    auto put16 = [&](int v) { g.append(char(v & 0xff)); g.append(char((v >> 8) & 0xff)); };
    put16(width);
    put16(height);
    g.append(char(0x80)).append('\0').append('\0');      // a global table of two colours
    g.append("\0\0\0\xff\xff\xff", 6);
    g.append(',');
    put16(0); put16(0); put16(1); put16(1);
    g.append('\0');
    g.append("\x02\x02\x44\x01\0", 5);                  // clear, pixel 0, end
    g.append(';');
    return g;
}

// The first bytes of a PNG up to its header chunk: WIDTH x HEIGHT of TYPE.
QByteArray pngHeader(int width, int height, int type)
{
    QByteArray p("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0})
            p.append(char((v >> shift) & 0xff));
    p.append('\x08').append(char(type)).append('\0').append('\0').append('\0');
    p.append("\0\0\0\0", 4);  // the chunk's check sum
    return p;
}

} // namespace

// A picture whose decoded size passes the limits is refused before anything
// is decoded, whatever its name says: the header's own size is read for
// every format (also where stb_image's reader gives up), and the process
// never holds the picture the header claims.
TEST(ReadImg, HeadersClaimingTooLargeAPictureAreRefusedBeforeDecoding)
{
    struct Case { const char* name; QByteArray bytes; int w, h, c; bool accepted; };
    const Case cases[] = {
        {"lying.png", tinyGif(20000, 20000), 20000, 20000, 4, false},  // a GIF named .png
        {"lying.gif", tinyGif(20000, 20000), 20000, 20000, 4, false},
        {"small.png", tinyGif(64, 48), 64, 48, 4, true},
        {"colour.png", pngHeader(20000, 20000, 2), 20000, 20000, 3, false},
        {"wide.png", pngHeader(30000, 10, 0), 30000, 10, 1, false},
        {"rgba.png", pngHeader(17000, 17000, 6), 17000, 17000, 4, false},
        {"wide.jpg", QByteArray("\xff\xd8\xff\xc0\0\x11\x08\x00\x0a\x75\x30\x03", 12), 30000, 10, 3, false},
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        int w = 0, h = 0, c = 0;
        ASSERT_TRUE(probeImageHeader(k.bytes, &w, &h, &c));
        EXPECT_EQ(w, k.w);
        EXPECT_EQ(h, k.h);
        EXPECT_EQ(c, k.c);
        EXPECT_EQ(tooLarge(w, h, c), !k.accepted);
        bool stb = false;
        EXPECT_EQ(checkImageBytes(k.bytes, &w, &h, &c, &stb), k.accepted);
        EXPECT_EQ(w, k.w);  // the size is known also when refused
        if (k.accepted)
            continue;
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(k.name));
        ASSERT_TRUE(tarvotest::writeBytes(path, k.bytes));
        {
            // The peak starts again from the present resident memory.
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
        }
        const long before = tarvotest::processStatusKB("VmHWM:");
        QImage img(8, 8, QImage::Format_RGB888);
        readImgFromPath(path, img);
        EXPECT_TRUE(img.isNull());
        EXPECT_EQ(readBgrIplImage(path), nullptr);
        EXPECT_LT(tarvotest::processStatusKB("VmHWM:") - before, 64 * 1024);
    }
    // The largest grey picture stays within the decoded-size limit.
    EXPECT_FALSE(tooLarge(20000, 20000, 1));
    EXPECT_TRUE(tooLarge(20000, 20000, 3));
    EXPECT_TRUE(tooLarge(20001, 1, 1));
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
    QByteArray file = turnedJpeg(wide);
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

namespace {

QByteArray encode(const cv::Mat& img, const char* ext)
{
    std::vector<uchar> buf;
    cv::imencode(ext, img, buf);
    return QByteArray(reinterpret_cast<const char*>(buf.data()), int(buf.size()));
}

// An uncompressed 24-bit TGA of IMG (rows stored bottom-up, B, G, R).
QByteArray tga(const cv::Mat& img)
{
    QByteArray h(18, '\0');
    h[2] = 2;
    h[12] = char(img.cols & 0xff);
    h[13] = char(img.cols >> 8);
    h[14] = char(img.rows & 0xff);
    h[15] = char(img.rows >> 8);
    h[16] = 24;
    for (int y = img.rows - 1; y >= 0; --y)
        h.append(reinterpret_cast<const char*>(img.ptr(y)), img.cols * 3);
    return h;
}

// A run-length coded 24-bit TGA of ROWS x COLS pixels of one colour.
QByteArray tgaRle(int rows, int cols)
{
    QByteArray h(18, '\0');
    h[2] = 10;
    h[12] = char(cols & 0xff);
    h[13] = char(cols >> 8);
    h[14] = char(rows & 0xff);
    h[15] = char(rows >> 8);
    h[16] = 24;
    for (int left = rows * cols; left > 0; left -= 128) {
        const int run = left < 128 ? left : 128;
        h.append(char(0x80 | (run - 1))).append("\x20\x40\x60", 3);
    }
    return h;
}

// One white pixel as GIF, closed by its trailer byte.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                      35);

// Files cut short in every format read: a null image, while the whole file
// reads at its size.
TEST(ReadImg, FilesCutShortGiveANullImageInEveryFormat)
{
    QTemporaryDir dir;
    const cv::Mat img = tarvotest::distinctPattern(120, 160);
    for (const char* ext : {".jpg", ".png", ".bmp", ".ppm", ".pgm", ".tga", ".rle.tga", ".tif"}) {
        const QByteArray name(ext);
        cv::Mat grey;
        cv::extractChannel(img, grey, 1);
        const QByteArray full = name == ".tga"       ? tga(img)
                                : name == ".rle.tga" ? tgaRle(120, 160)
                                : name == ".pgm"     ? encode(grey, ext)
                                                     : encode(img, ext);
        {
            const QString path = dir.path() + "/whole" + ext;
            ASSERT_TRUE(tarvotest::writeBytes(path, full));
            QImage out;
            readImgFromPath(path, out);
            EXPECT_EQ(out.size(), QSize(160, 120)) << ext;
        }
        for (double part : {0.5, 0.9}) {
            const QString path = dir.path() + "/cut" + QString::number(part) + ext;
            ASSERT_TRUE(tarvotest::writeBytes(path, full.left(int(full.size() * part))));
            QImage out(4, 4, QImage::Format_RGB32);
            readImgFromPath(path, out);
            EXPECT_TRUE(out.isNull()) << ext << " cut to " << part;
        }
    }
}

// An APP1 segment right after the start marker that holds a small embedded
// picture with its own start and end markers, as camera files carry their
// thumbnail.
QByteArray withThumbnail(const QByteArray& jpeg)
{
    const QByteArray thumb = encode(tarvotest::distinctPattern(8, 8), ".jpg");
    QByteArray app1("\xFF\xE1", 2);
    const int len = 2 + 6 + thumb.size();
    app1.append(char(len >> 8)).append(char(len & 0xff));
    app1.append("Exif\0\0", 6).append(thumb);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST(ReadImg, JpegEndMarkerDecidesWhetherTheFileIsWhole)
{
    QTemporaryDir dir;
    const cv::Mat img = tarvotest::distinctPattern(120, 160);
    const QByteArray jpeg = withThumbnail(encode(img, ".jpg"));
    struct Case { const char* name; QByteArray bytes; bool whole; } cases[] = {
        {"thumb.jpg", jpeg, true},
        {"trailing.jpg", jpeg + QByteArray(64, '\0'), true},
        {"thumb-cut.jpg", jpeg.left(jpeg.size() - 400), false},
        {"thumb-no-end.jpg", jpeg.left(jpeg.size() - 2), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes));
        QImage out;
        readImgFromPath(path, out);
        EXPECT_EQ(out.isNull(), !c.whole) << c.name;
        EXPECT_EQ(DecoderSTB(path).isNull(), !c.whole) << c.name;
        if (c.whole) {
            EXPECT_EQ(out.width(), 160) << c.name;
            EXPECT_EQ(out.height(), 120) << c.name;
        }
    }
}

TEST(ReadImg, GifWithoutItsTrailerIsRefused)
{
    QTemporaryDir dir;
    const QString whole = dir.path() + "/one.gif";
    const QString cut = dir.path() + "/cut.gif";
    ASSERT_TRUE(tarvotest::writeBytes(whole, kGif));
    ASSERT_TRUE(tarvotest::writeBytes(cut, kGif.left(kGif.size() - 1)));
    QImage out;
    readImgFromPath(whole, out);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out.size(), QSize(1, 1));
    EXPECT_EQ(QColor(out.pixel(0, 0)), QColor(Qt::white));
    readImgFromPath(cut, out);
    EXPECT_TRUE(out.isNull());
}

// Reads PATH in a child process, so that a decoder that never returns ends
// the case instead of the test. 0: null image, 1: an image, -1: no answer
// within the time limit (the child is stopped).
int nullInChild(const QString& path)
{
    const pid_t child = fork();
    if (child == 0) {
        QImage out;
        readImgFromPath(path, out);
        _exit(out.isNull() ? 0 : 1);
    }
    for (int waited = 0; waited < 200; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        usleep(50 * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

// A run-length coded Radiance picture: header, resolution line, then per
// scanline the marker and four channel runs.
QByteArray radiance(int rows, int cols, bool zeroRun)
{
    QByteArray f("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y ");
    f += QByteArray::number(rows) + " +X " + QByteArray::number(cols) + "\n";
    for (int y = 0; y < rows; ++y) {
        f.append('\x02').append('\x02').append(char(cols >> 8)).append(char(cols & 0xff));
        for (int k = 0; k < 4; ++k) {
            if (zeroRun && y == rows / 2 && k == 0)
                f.append('\0'); // a run of length 0
            for (int left = cols; left > 0; left -= 127) {
                const int run = left < 127 ? left : 127;
                f.append(char(128 + run)).append(char(k == 3 ? 128 : 64 + 40 * k));
            }
        }
    }
    return f;
}

TEST(ReadImg, BrokenRadianceFilesAreRefusedWithoutHanging)
{
    QTemporaryDir dir;
    const QByteArray whole = radiance(40, 60, false);
    struct Case { const char* name; QByteArray bytes; int expected; } cases[] = {
        {"whole.hdr", whole, 1},
        {"cut.hdr", whole.left(whole.size() / 2), 0},
        {"cut-in-run.hdr", whole.left(whole.size() - 1), 0},
        {"zero-run.hdr", radiance(40, 60, true), 0},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes));
        EXPECT_EQ(nullInChild(path), c.expected) << c.name;
    }
    QImage out;
    readImgFromPath(dir.path() + "/whole.hdr", out);
    EXPECT_EQ(out.size(), QSize(60, 40));
}

} // namespace

namespace {

// B, G, R of every pixel of IMG, read pixel by pixel (alpha dropped).
cv::Mat bgrOf(const QImage& img)
{
    cv::Mat out(img.height(), img.width(), CV_8UC3);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            out.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(qBlue(p)), uchar(qGreen(p)), uchar(qRed(p)));
        }
    return out;
}

// Reads PATH with readBgrFromPath into matrices it allocates itself,
// counting the allocations; empty when the read failed.
cv::Mat readBgr(const QString& path, int* allocations = nullptr, bool* intoAllocated = nullptr)
{
    cv::Mat target;
    int calls = 0;
    const bool ok = readBgrFromPath(path, [&](int w, int h) {
        ++calls;
        target.create(h, w, CV_8UC3);
        target.setTo(cv::Scalar::all(7));
        return target;
    });
    if (allocations)
        *allocations = calls;
    if (intoAllocated)
        *intoAllocated = ok && target.data;
    return ok ? target : cv::Mat();
}

// The B, G, R reader gives the pixels the image reader gives, format by
// format (each of its decoders), straight into the one matrix it asked for.
TEST(ReadBgr, GivesThePixelsOfTheImageReader)
{
    QTemporaryDir dir;
    const cv::Mat img = tarvotest::distinctPattern(37, 53);
    cv::Mat grey, bgra;
    cv::extractChannel(img, grey, 1);
    cv::cvtColor(img, bgra, cv::COLOR_BGR2BGRA);
    for (int y = 0; y < bgra.rows; ++y)
        bgra.at<cv::Vec4b>(y, y % bgra.cols)[3] = uchar(40 + y);
    const struct Case { const char* name; QByteArray bytes; } cases[] = {
        {"colour.jpg", encode(img, ".jpg")},   {"grey.jpg", encode(grey, ".jpg")},
        {"colour.png", encode(img, ".png")},   {"grey.png", encode(grey, ".png")},
        {"alpha.png", encode(bgra, ".png")},   {"colour.bmp", encode(img, ".bmp")},
        {"colour.tga", tga(img)},              {"rle.tga", tgaRle(12, 300)},
        {"colour.tif", encode(img, ".tif")},   {"grey.pgm", encode(grey, ".pgm")},
        {"colour.ppm", encode(img, ".ppm")},   {"one.gif", kGif},
        {"thumbnail.jpg", withThumbnail(encode(img, ".jpg"))}, {"whole.hdr", radiance(40, 60, false)},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes));
        QImage expected;
        readImgFromPath(path, expected);
        ASSERT_FALSE(expected.isNull()) << c.name;
        int allocations = 0;
        const cv::Mat got = readBgr(path, &allocations);
        ASSERT_FALSE(got.empty()) << c.name;
        EXPECT_EQ(allocations, 1) << c.name;
        ASSERT_EQ(got.size(), cv::Size(expected.width(), expected.height())) << c.name;
        EXPECT_EQ(cv::norm(got, bgrOf(expected), cv::NORM_INF), 0.0) << c.name;
    }
}

// A refused or broken file reads as nothing, and a picture the decoder
// turned (a grey JPEG with an EXIF orientation takes OpenCV's road, which
// turns it, as the image reader does) is given in a matrix of its own size.
TEST(ReadBgr, RefusesWhatTheImageReaderRefusesAndFollowsATurnedPicture)
{
    QTemporaryDir dir;
    const QByteArray png = encode(tarvotest::distinctPattern(64, 64), ".png");
    const struct Case { const char* name; QByteArray bytes; } refused[] = {
        {"empty.png", QByteArray()},
        {"header-only.png", png.left(40)},
        {"cut.png", png.left(png.size() / 2)},
        {"text.png", QByteArray("this is not an image\n")},
        {"oversized.bmp", bmpHeader(30000, 30000)},
        {"pixels-missing.bmp", bmpHeader(100, 100)},
        {"cut.hdr", radiance(40, 60, false).left(300)},
    };
    for (const Case& c : refused) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(tarvotest::writeBytes(path, c.bytes) || c.bytes.isEmpty());
        EXPECT_TRUE(readBgr(path).empty()) << c.name;
    }
    EXPECT_TRUE(readBgr(dir.path() + "/missing.png").empty());
    EXPECT_FALSE(readBgrFromPath(dir.path() + "/missing.png", {}));

    // A turned grey picture.
    cv::Mat wide(8, 16, CV_8UC1, cv::Scalar(90));
    wide.colRange(0, 4).setTo(cv::Scalar(20));
    const QString path = dir.filePath("turned-grey.jpg");
    ASSERT_TRUE(tarvotest::writeBytes(path, turnedJpeg(wide)));
    QImage expected;
    readImgFromPath(path, expected);
    ASSERT_EQ(expected.size(), QSize(8, 16)); // the image reader turns it
    int allocations = 0;
    const cv::Mat got = readBgr(path, &allocations);
    EXPECT_EQ(allocations, 2);
    ASSERT_EQ(got.size(), cv::Size(8, 16));
    EXPECT_EQ(cv::norm(got, bgrOf(expected), cv::NORM_INF), 0.0);
}

// The IplImage form: the same pixels in a picture of its own, null for a
// refused file.
TEST(ReadBgr, IplImageHoldsThePixelsOrIsNull)
{
    QTemporaryDir dir;
    const cv::Mat img = tarvotest::distinctPattern(9, 13); // rows of 39 bytes: padded to 40
    const QString path = dir.path() + "/c.png";
    ASSERT_TRUE(writeImage(path, img));
    IplImage* pic = readBgrIplImage(path);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->nChannels, 3);
    EXPECT_EQ(pic->depth, IPL_DEPTH_8U);
    EXPECT_EQ(cv::norm(cv::cvarrToMat(pic), img, cv::NORM_INF), 0.0);
    cvReleaseImage(&pic);
    ASSERT_TRUE(tarvotest::writeBytes(dir.path() + "/cut.png", encode(img, ".png").left(60)));
    EXPECT_EQ(readBgrIplImage(dir.path() + "/cut.png"), nullptr);
}

} // namespace
