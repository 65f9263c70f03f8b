// Shared utilities, second look: pictures whose file ends early.
#include "ReadImg.h"
#include "TestSupport.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(UtilsAudit, TruncatedFilesGiveANullImage)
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

TEST(UtilsAudit, JpegEndMarkerDecidesWhetherTheFileIsWhole)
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

TEST(UtilsAudit, GifWithoutItsTrailerIsRefused)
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

TEST(UtilsAudit, BrokenRadianceFilesAreRefusedWithoutHanging)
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
