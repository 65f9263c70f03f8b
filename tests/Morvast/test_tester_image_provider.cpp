// The tester's view picture: made at the size the view asks for, close to a
// full decode scaled by area averaging, and never decoded at full size.
#include "Morvast.h"
#include "ProcessMemory.h"
#include "TesterImageProvider.h"
#include "TestSupport.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <csetjmp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <png.h>
#include <vector>

namespace {

// Writes a PNG row by row (no full picture in memory): ROW fills row Y.
bool writePng(const QString& path, int w, int h, int colourType, int bitDepth,
              const std::function<void(int, std::vector<png_byte>&)>& row,
              const std::vector<png_color>& palette = {}, int interlace = PNG_INTERLACE_NONE)
{
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> bytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), bitDepth, colourType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    png_write_info(png, info);
    if (bitDepth == 16)
        png_set_swap(png);  // rows are filled in the machine's byte order
    const int passes = interlace == PNG_INTERLACE_NONE ? 1 : png_set_interlace_handling(png);
    bytes.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            row(y, bytes);
            png_write_row(png, bytes.data());
        }
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Writes an uncompressed BMP row by row (no full picture in memory): BITS 8
// (PALETTE of R G B), 24 or 32; BITFIELDS stores the masks of B G R x bytes
// after the header; TOPDOWN stores the top row first. PIXEL writes the bytes
// of pixel (x, y) as they lie in the file. Rows are padded to 4 bytes.
bool writeBmp(const QString& path, int w, int h, int bits, bool topDown, bool bitfields,
              const std::function<void(int, int, uchar*)>& pixel, const std::vector<QRgb>& palette = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 stride = (qint64(w) * bits + 31) / 32 * 4;
    const qint64 offset = 14 + 40 + (bitfields ? 12 : 0) + 4 * qint64(palette.size());
    QByteArray head;
    const auto put16 = [&](quint32 v) { head.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto put32 = [&](quint32 v) { put16(v & 0xffff); put16(v >> 16); };
    head.append("BM");
    put32(quint32(offset + stride * h));
    put32(0);
    put32(quint32(offset));
    put32(40);
    put32(quint32(w));
    put32(quint32(topDown ? -h : h));
    put16(1);
    put16(quint32(bits));
    put32(bitfields ? 3 : 0);
    put32(quint32(stride * h));
    put32(2835);
    put32(2835);
    put32(quint32(palette.size()));
    put32(0);
    if (bitfields) {
        put32(0xff0000);
        put32(0xff00);
        put32(0xff);
    }
    for (QRgb c : palette)
        put32(quint32(qBlue(c)) | (quint32(qGreen(c)) << 8) | (quint32(qRed(c)) << 16));
    if (f.write(head) != head.size())
        return false;
    QByteArray row(int(stride), '\0');
    for (int i = 0; i < h; ++i) {
        const int y = topDown ? i : h - 1 - i;
        for (int x = 0; x < w; ++x)
            pixel(x, y, reinterpret_cast<uchar*>(row.data()) + qint64(x) * bits / 8);
        if (f.write(row) != row.size())
            return false;
    }
    return f.flush();
}

// A smooth picture with some detail: channel C of pixel (x, y) in 0..1.
double level(int x, int y, int c)
{
    return 0.5 + 0.2 * std::sin(x * 0.05 + c) + 0.2 * std::cos(y * 0.07 - c) + 0.1 * ((x / 9 + y / 7) % 2);
}

// The provider's picture as an 8-bit matrix of the reference's layout: grey,
// R, G, B, or R, G, B premultiplied by alpha and alpha.
cv::Mat asMat(const QImage& image, int channels)
{
    const QImage converted = image.convertToFormat(channels == 1   ? QImage::Format_Grayscale8
                                                   : channels == 3 ? QImage::Format_RGB888
                                                                   : QImage::Format_RGBA8888_Premultiplied);
    cv::Mat m(converted.height(), converted.width(), CV_8UC(channels), const_cast<uchar*>(converted.constBits()),
              size_t(converted.bytesPerLine()));
    return m.clone();
}

// A full decode of PATH scaled with area averaging, in the layout of asMat
// (pixels with alpha are averaged premultiplied, as they are composed).
cv::Mat areaScaledReference(const QString& path, const QSize& size, int channels)
{
    cv::Mat full = cv::imread(path.toStdString(), cv::IMREAD_UNCHANGED);
    // A 32-bit BMP's fourth byte is no alpha: the picture is opaque.
    if (full.channels() == 4 && channels == 3)
        cv::cvtColor(full, full, cv::COLOR_BGRA2BGR);
    if (full.depth() == CV_16U)
        full.convertTo(full, CV_8U, 1.0 / 257.0);
    if (full.channels() == 3)
        cv::cvtColor(full, full, cv::COLOR_BGR2RGB);
    cv::Mat scaled;
    if (full.channels() == 4) {
        cv::cvtColor(full, full, cv::COLOR_BGRA2RGBA);
        cv::Mat premultiplied;
        full.convertTo(premultiplied, CV_64FC4);
        for (auto it = premultiplied.begin<cv::Vec4d>(); it != premultiplied.end<cv::Vec4d>(); ++it)
            for (int c = 0; c < 3; ++c)
                (*it)[c] *= (*it)[3] / 255.0;
        cv::resize(premultiplied, scaled, cv::Size(size.width(), size.height()), 0, 0, cv::INTER_AREA);
        scaled.convertTo(scaled, CV_8UC4);
        return scaled;
    }
    cv::resize(full, scaled, cv::Size(size.width(), size.height()), 0, 0, cv::INTER_AREA);
    return scaled;
}

class TesterImageProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST(TesterImageProviderSize, FitsTheViewWithTheAspectKeptAndNeverGrows)
{
    struct Case
    {
        int w, h;
        QSize requested, expected;
    } cases[] = {
        {300, 200, QSize(100, 100), QSize(100, 67)},    // the width binds
        {200, 300, QSize(100, 100), QSize(67, 100)},    // the height binds
        {300, 200, QSize(0, 50), QSize(75, 50)},        // only a height asked for
        {300, 200, QSize(60, -1), QSize(60, 40)},       // only a width asked for
        {300, 200, QSize(), QSize(300, 200)},           // nothing asked for
        {300, 200, QSize(600, 600), QSize(300, 200)},   // never larger than the file
        {300, 200, QSize(300, 1000), QSize(300, 200)},
        {1, 20000, QSize(100, 100), QSize(1, 100)},     // at least one pixel wide
        {20000, 20000, QSize(1920, 1080), QSize(1080, 1080)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TesterImageProvider::shownSize(c.w, c.h, c.requested), c.expected)
            << c.w << "x" << c.h << " in " << c.requested.width() << "x" << c.requested.height();
}

TEST_F(TesterImageProviderTest, PngAndBmpKindsMatchAFullDecodeScaledByArea)
{
    std::vector<png_color> palette(256);
    std::vector<QRgb> bmpPalette(256), greyPalette(256);
    for (int i = 0; i < 256; ++i) {
        palette[size_t(i)] = png_color{png_byte(i), png_byte(255 - i), png_byte((i * 7) % 256)};
        bmpPalette[size_t(i)] = qRgb(i, 255 - i, (i * 7) % 256);
        greyPalette[size_t(i)] = qRgb(i, i, i);
    }
    using Writer = std::function<bool(const QString&)>;
    using PngRow = std::function<void(int, std::vector<png_byte>&)>;
    // 301 pixels across: every BMP row carries padding.
    const int w = 301, h = 203;
    const auto png = [](int colourType, int bitDepth, PngRow row, std::vector<png_color> pngPalette = {}) -> Writer {
        return [=](const QString& file) { return writePng(file, w, h, colourType, bitDepth, row, pngPalette); };
    };
    const auto bmp = [](int bits, bool topDown, bool bitfields, std::vector<QRgb> bmpColours = {}) -> Writer {
        return [=](const QString& file) {
            return writeBmp(file, w, h, bits, topDown, bitfields, [bits](int x, int y, uchar* p) {
                if (bits == 8) {
                    p[0] = uchar(std::lround(255 * level(x, y, 0)));
                    return;
                }
                // B, G, R, and for 32 bits a fourth byte that is no alpha.
                for (int c = 0; c < 3; ++c)
                    p[2 - c] = uchar(std::lround(255 * level(x, y, c)));
                if (bits == 32)
                    p[3] = uchar((x * 13 + y) % 256);
            }, bmpColours);
        };
    };
    struct Case
    {
        const char* name;
        int channels;
        Writer write;
    };
    const Case cases[] = {
        {"grey8.png", 1, png(PNG_COLOR_TYPE_GRAY, 8, [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 r[size_t(x)] = png_byte(std::lround(255 * level(x, y, 0)));
         })},
        {"rgb16.png", 3, png(PNG_COLOR_TYPE_RGB, 16, [](int y, std::vector<png_byte>& r) {
             auto* p = reinterpret_cast<quint16*>(r.data());
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 3; ++c)
                     p[3 * x + c] = quint16(std::lround(65535 * level(x, y, c)));
         })},
        {"palette.png", 3, png(PNG_COLOR_TYPE_PALETTE, 8, [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 r[size_t(x)] = png_byte(std::lround(255 * level(x, y, 0)));
         }, palette)},
        {"rgba8.png", 4, png(PNG_COLOR_TYPE_RGB_ALPHA, 8, [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 4; ++c)
                     r[size_t(4 * x + c)] = png_byte(std::lround(255 * level(x, y, c)));
         })},
        {"greyalpha16.png", 4, png(PNG_COLOR_TYPE_GRAY_ALPHA, 16, [](int y, std::vector<png_byte>& r) {
             auto* p = reinterpret_cast<quint16*>(r.data());
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 2; ++c)
                     p[2 * x + c] = quint16(std::lround(65535 * level(x, y, 2 * c)));
         })},
        {"palette8.bmp", 3, bmp(8, false, false, bmpPalette)},
        {"grey8.bmp", 1, bmp(8, true, false, greyPalette)},
        {"rgb24-bottom-up.bmp", 3, bmp(24, false, false)},
        {"rgb24-top-down.bmp", 3, bmp(24, true, false)},
        {"rgb32.bmp", 3, bmp(32, false, false)},
        {"bitfields32-top-down.bmp", 3, bmp(32, true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        ASSERT_TRUE(c.write(file));
        for (const QSize& requested : {QSize(100, 100), QSize(150, 40), QSize(7, 500)}) {
            QString error;
            const QImage shown = TesterImageProvider::picture(file, requested, &error);
            ASSERT_FALSE(shown.isNull()) << error.toStdString();
            EXPECT_TRUE(error.isEmpty());
            EXPECT_EQ(shown.size(), TesterImageProvider::shownSize(w, h, requested));
            // One side fills the view, the other keeps the aspect ratio.
            EXPECT_TRUE(shown.width() == requested.width() || shown.height() == requested.height());
            EXPECT_NEAR(double(shown.width()) / shown.height(), double(w) / h, 2.0 / std::min(shown.width(), shown.height()));

            const cv::Mat got = asMat(shown, c.channels);
            const cv::Mat expected = areaScaledReference(file, shown.size(), c.channels);
            ASSERT_EQ(got.size(), expected.size());
            ASSERT_EQ(got.type(), expected.type());
            cv::Mat diff;
            cv::absdiff(got, expected, diff);
            double worst = 0;
            cv::minMaxLoc(diff.reshape(1), nullptr, &worst);
            EXPECT_LE(worst, 1.0);
            EXPECT_LE(cv::mean(diff)[0], 0.05);
        }
    }
}

TEST_F(TesterImageProviderTest, OtherFormatsAndInterlacedPngAreShownScaled)
{
    cv::Mat img(240, 320, CV_8UC3);
    for (int y = 0; y < img.rows; ++y)
        for (int x = 0; x < img.cols; ++x)
            img.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x * 255 / 319), uchar(y * 255 / 239), 128);
    ASSERT_TRUE(tarvotest::writeImage(path("frame.jpg"), img));
    ASSERT_TRUE(tarvotest::writeImage(path("frame.bmp"), img));
    ASSERT_TRUE(writePng(path("interlaced.png"), 320, 240, PNG_COLOR_TYPE_GRAY, 8,
                         [](int y, std::vector<png_byte>& r) {
                             for (int x = 0; x < 320; ++x)
                                 r[size_t(x)] = png_byte((x + y) % 256);
                         },
                         {}, PNG_INTERLACE_ADAM7));
    // The BMP and the JPEG are named as something else: the format comes
    // from the bytes.
    ASSERT_TRUE(QFile::rename(path("frame.bmp"), path("bmp.png")));
    ASSERT_TRUE(QFile::rename(path("frame.jpg"), path("jpeg.png")));
    for (const char* name : {"jpeg.png", "bmp.png", "interlaced.png"}) {
        QString error;
        const QImage shown = TesterImageProvider::picture(path(name), QSize(80, 80), &error);
        EXPECT_TRUE(error.isEmpty()) << name << ": " << error.toStdString();
        EXPECT_EQ(shown.size(), QSize(80, 60)) << name;
    }
}

TEST_F(TesterImageProviderTest, RefusedAndBrokenFilesSayWhyWithoutAPicture)
{
    // A PNG whose header claims 30000 x 30000: refused for its size before
    // any decoding.
    ASSERT_TRUE(writePng(path("huge.png"), 30000, 1, PNG_COLOR_TYPE_GRAY, 8,
                         [](int, std::vector<png_byte>& r) { std::fill(r.begin(), r.end(), 0); }));
    {
        QFile f(path("huge.png"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // IHDR height (bytes 20..23) to 30000; the header's CRC is not
        // what the size check reads.
        bytes[22] = char(30000 >> 8);
        bytes[23] = char(30000 & 0xff);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A PNG cut off inside its picture data.
    ASSERT_TRUE(writePng(path("whole.png"), 200, 200, PNG_COLOR_TYPE_GRAY, 8,
                         [](int y, std::vector<png_byte>& r) {
                             for (size_t x = 0; x < r.size(); ++x)
                                 r[x] = png_byte((x * 31 + size_t(y) * 17) % 251);
                         }));
    {
        QFile whole(path("whole.png"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        ASSERT_TRUE(tarvotest::writeBytes(path("cut.png"), bytes.left(bytes.size() / 2)));
    }
    ASSERT_TRUE(tarvotest::writeBytes(path("junk.png"), QByteArray("no picture here")));
    // BMPs: one cut off inside its rows, one whose header claims 30000 x
    // 30000, one whose pixel data would start past its end, one whose pixel
    // data would start inside its header.
    const auto grey = [](int x, int y, uchar* p) { p[0] = uchar(x + y); };
    const std::vector<QRgb> greys = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    ASSERT_TRUE(writeBmp(path("whole.bmp"), 200, 200, 8, false, false, grey, greys));
    QByteArray bmpBytes;
    {
        QFile whole(path("whole.bmp"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        bmpBytes = whole.readAll();
    }
    ASSERT_TRUE(tarvotest::writeBytes(path("cut.bmp"), bmpBytes.left(bmpBytes.size() - 300)));
    // The header's 32-bit fields at the given offsets set to new values.
    const auto patched = [&](std::initializer_list<std::pair<int, quint32>> fields) {
        QByteArray b = bmpBytes;
        for (const auto& field : fields)
            for (int i = 0; i < 4; ++i)
                b[field.first + i] = char((field.second >> (8 * i)) & 0xff);
        return b;
    };
    // Width at 18, height at 22, pixel data offset at 10.
    ASSERT_TRUE(tarvotest::writeBytes(path("huge.bmp"), patched({{18, 30000}, {22, 30000}})));
    ASSERT_TRUE(tarvotest::writeBytes(path("offset.bmp"), patched({{10, quint32(bmpBytes.size()) + 1}})));
    ASSERT_TRUE(tarvotest::writeBytes(path("overlap.bmp"), patched({{10, 20}})));

    struct Case
    {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.png", "图像过大: 30000 x 30000"},
        {"cut.png", "图像无法解码: "},
        {"junk.png", "图像无法解码: "},
        {"missing.png", "图像文件不存在: "},
        {"cut.bmp", "图像文件不完整: "},
        {"huge.bmp", "图像过大: 30000 x 30000"},
        {"offset.bmp", "图像文件不完整: "},
        {"overlap.bmp", "图像无法解码: "},
    };
    for (const Case& c : cases) {
        QString error;
        const QImage shown = TesterImageProvider::picture(path(c.name), QSize(100, 100), &error);
        EXPECT_TRUE(shown.isNull()) << c.name;
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(path(c.name))) << error.toStdString();
        // The view refuses it for the reason the analysis gives.
        if (QString::fromUtf8(c.reason) != QStringLiteral("图像无法解码: ")) {
            EXPECT_EQ(error, Morvast::scanBlackFrame(path(c.name), 60, 250).error) << c.name;
        }
    }
}

// How far the process's peak resident memory grows while RUN runs, in kB.
long peakGrowthKB(const std::function<void()>& run)
{
    {
        // The peak starts again from the present resident memory.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            return -1;
    }
    const long before = tarvotest::processStatusKB("VmHWM:");
    if (before <= 0)
        return -1;
    run();
    return tarvotest::processStatusKB("VmHWM:") - before;
}

TEST_F(TesterImageProviderTest, BigPngAndBmpAreShownWithoutTheirFullSizePicture)
{
    // Grey pictures written row by row, so that the test itself never holds
    // them: a 12000 x 12000 PNG (137 MB decoded, a few hundred kB on disk)
    // and an 8000 x 8000 8-bit BMP (61 MB decoded and on disk). The left
    // half is 20, the right half alternates 200 and 201 row by row.
    struct Case
    {
        const char* name;
        int side;
        std::function<bool(const QString&, int)> write;
    } cases[] = {
        {"big.png", 12000,
         [](const QString& file, int side) {
             return writePng(file, side, side, PNG_COLOR_TYPE_GRAY, 8, [side](int y, std::vector<png_byte>& r) {
                 for (int x = 0; x < side; ++x)
                     r[size_t(x)] = png_byte(x < side / 2 ? 20 : 200 + (y % 2));
             });
         }},
        {"big.bmp", 8000,
         [](const QString& file, int side) {
             std::vector<QRgb> greys(256);
             for (int i = 0; i < 256; ++i)
                 greys[size_t(i)] = qRgb(i, i, i);
             return writeBmp(file, side, side, 8, false, false,
                             [side](int x, int y, uchar* p) { p[0] = uchar(x < side / 2 ? 20 : 200 + (y % 2)); },
                             greys);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        ASSERT_TRUE(c.write(file, c.side));
        const long decodedKB = long(c.side) * c.side / 1024;
        QString error;
        QImage shown;
        const long grown =
            peakGrowthKB([&] { shown = TesterImageProvider::picture(file, QSize(600, 400), &error); });
        ASSERT_GE(grown, 0) << "peak memory cannot be measured";
        ASSERT_FALSE(shown.isNull()) << error.toStdString();
        EXPECT_EQ(shown.size(), QSize(400, 400));
        EXPECT_LT(grown, decodedKB / 8) << "peak grew by " << grown << " kB";
        EXPECT_EQ(shown.pixelColor(10, 200).red(), 20);
        EXPECT_NEAR(shown.pixelColor(390, 200).red(), 200.5, 0.5);
        QFile::remove(file);
    }
}

} // namespace
