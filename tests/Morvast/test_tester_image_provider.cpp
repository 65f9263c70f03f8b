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
cv::Mat areaScaledReference(const QString& path, const QSize& size)
{
    cv::Mat full = cv::imread(path.toStdString(), cv::IMREAD_UNCHANGED);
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

TEST_F(TesterImageProviderTest, PngKindsMatchAFullDecodeScaledByArea)
{
    std::vector<png_color> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[size_t(i)] = png_color{png_byte(i), png_byte(255 - i), png_byte((i * 7) % 256)};
    struct Case
    {
        const char* name;
        int colourType, bitDepth, channels;
        std::function<void(int, std::vector<png_byte>&)> row;
        std::vector<png_color> palette;
    };
    const int w = 301, h = 203;
    const Case cases[] = {
        {"grey8.png", PNG_COLOR_TYPE_GRAY, 8, 1,
         [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 r[size_t(x)] = png_byte(std::lround(255 * level(x, y, 0)));
         },
         {}},
        {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, 3,
         [](int y, std::vector<png_byte>& r) {
             auto* p = reinterpret_cast<quint16*>(r.data());
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 3; ++c)
                     p[3 * x + c] = quint16(std::lround(65535 * level(x, y, c)));
         },
         {}},
        {"palette.png", PNG_COLOR_TYPE_PALETTE, 8, 3,
         [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 r[size_t(x)] = png_byte(std::lround(255 * level(x, y, 0)));
         },
         palette},
        {"rgba8.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4,
         [](int y, std::vector<png_byte>& r) {
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 4; ++c)
                     r[size_t(4 * x + c)] = png_byte(std::lround(255 * level(x, y, c)));
         },
         {}},
        {"greyalpha16.png", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 4,
         [](int y, std::vector<png_byte>& r) {
             auto* p = reinterpret_cast<quint16*>(r.data());
             for (int x = 0; x < w; ++x)
                 for (int c = 0; c < 2; ++c)
                     p[2 * x + c] = quint16(std::lround(65535 * level(x, y, 2 * c)));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        ASSERT_TRUE(writePng(file, w, h, c.colourType, c.bitDepth, c.row, c.palette));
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
            const cv::Mat expected = areaScaledReference(file, shown.size());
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

    struct Case
    {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.png", "图像过大: 30000 x 30000"},
        {"cut.png", "图像无法解码: "},
        {"junk.png", "图像无法解码: "},
        {"missing.png", "图像文件不存在: "},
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

TEST_F(TesterImageProviderTest, BigPngIsShownWithoutItsFullSizePicture)
{
    // 12000 x 12000 grey (137 MB decoded), a few hundred kB on disk, written
    // row by row so that the test itself never holds it.
    const int side = 12000;
    const QString file = path("big.png");
    ASSERT_TRUE(writePng(file, side, side, PNG_COLOR_TYPE_GRAY, 8, [](int y, std::vector<png_byte>& r) {
        for (int x = 0; x < side; ++x)
            r[size_t(x)] = png_byte(x < side / 2 ? 20 : 200 + (y % 2));
    }));
    const long decodedKB = long(side) * side / 1024;
    {
        // The peak starts again from the present resident memory.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1);
    }
    const long before = tarvotest::processStatusKB("VmHWM:");
    ASSERT_GT(before, 0);
    QString error;
    const QImage shown = TesterImageProvider::picture(file, QSize(600, 400), &error);
    const long grown = tarvotest::processStatusKB("VmHWM:") - before;
    ASSERT_FALSE(shown.isNull()) << error.toStdString();
    EXPECT_EQ(shown.size(), QSize(400, 400));
    EXPECT_LT(grown, decodedKB / 8) << "peak grew by " << grown << " kB";
    // The halves keep their levels (the right half alternates 200 and 201).
    EXPECT_EQ(shown.pixelColor(10, 200).red(), 20);
    EXPECT_NEAR(shown.pixelColor(390, 200).red(), 200.5, 0.5);
}

} // namespace
