// Shared utilities, second look: pictures whose file ends early.
#include "ReadImg.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

namespace {

QByteArray encode(const cv::Mat& img, const char* ext)
{
    std::vector<uchar> buf;
    cv::imencode(ext, img, buf);
    return QByteArray(reinterpret_cast<const char*>(buf.data()), int(buf.size()));
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

cv::Mat pattern(int rows, int cols)
{
    cv::Mat m(rows, cols, CV_8UC3);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            m.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x * 7 + y), uchar(y * 11 + 3), uchar(200 - x - y));
    return m;
}

TEST(UtilsAudit, TruncatedFilesGiveANullImage)
{
    QTemporaryDir dir;
    const cv::Mat img = pattern(120, 160);
    for (const char* ext : {".jpg", ".png", ".bmp"}) {
        const QByteArray full = encode(img, ext);
        for (double part : {0.5, 0.9}) {
            const QString path = dir.path() + "/cut" + QString::number(part) + ext;
            ASSERT_TRUE(writeBytes(path, full.left(int(full.size() * part))));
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
    const QByteArray thumb = encode(pattern(8, 8), ".jpg");
    QByteArray app1("\xFF\xE1", 2);
    const int len = 2 + 6 + thumb.size();
    app1.append(char(len >> 8)).append(char(len & 0xff));
    app1.append("Exif\0\0", 6).append(thumb);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST(UtilsAudit, JpegEndMarkerDecidesWhetherTheFileIsWhole)
{
    QTemporaryDir dir;
    const cv::Mat img = pattern(120, 160);
    const QByteArray jpeg = withThumbnail(encode(img, ".jpg"));
    struct Case { const char* name; QByteArray bytes; bool whole; } cases[] = {
        {"thumb.jpg", jpeg, true},
        {"trailing.jpg", jpeg + QByteArray(64, '\0'), true},
        {"thumb-cut.jpg", jpeg.left(jpeg.size() - 400), false},
        {"thumb-no-end.jpg", jpeg.left(jpeg.size() - 2), false},
    };
    for (const Case& c : cases) {
        const QString path = dir.path() + "/" + c.name;
        ASSERT_TRUE(writeBytes(path, c.bytes));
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

} // namespace
