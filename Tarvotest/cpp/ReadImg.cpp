#include "ReadImg.h"
#include "BorrowedRowsAllocator.h"
#include "Logger.h"
#include "ImageFileCheck.h"
#include "UserFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <stb_image.h>

#include "ImgCvt.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

TARVO_UTIL_BEGIN

namespace {


bool readFileBytes(const QString& path, QByteArray* bytes)
{
    QString why;
    if (!readUserFile(path, kMaxImageFileBytes, bytes, &why)) {
        qDebug() << "image file refused:" << why;
        return false;
    }
    return !bytes->isEmpty();
}

// Decodes a file whose stb header passed the limits; null for 1 or 2
// channels and for anything stb cannot decode.
QImage decodeStb(const QByteArray& data)
{
    int x = 0, y = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.constData()), data.size(),
                                            &x, &y, &n, 0);
    qDebug() << "In DecoderSTB After data = ::stbi_load x, y, n = " << x << y << n;
    if (!pixels) {
        qDebug() << "In DecoderSTB !data";
        qDebug() << stbi_failure_reason();
        return QImage();
    }
    qDebug() << "In DecoderSTB x, y, n = " << x << y << n;
    QImage img;
    if (withinLimits(x, y, n)) {
        if (n == 3)
            img = QImage(x, y, QImage::Format_RGB888);
        else if (n == 4)
            img = QImage(x, y, QImage::Format_ARGB32);
    }
    if (img.isNull()) {
        qWarning() << "In DecoderSTB Invalid image size";
        stbi_image_free(pixels);
        return QImage();
    }
    for (int row = 0; row < y; ++row) {
        const stbi_uc* src = pixels + size_t(row) * size_t(x) * size_t(n);
        uchar* dst = img.scanLine(row);
        if (n == 3) {
            std::memcpy(dst, src, size_t(x) * 3);
        } else {
            QRgb* line = reinterpret_cast<QRgb*>(dst);
            for (int col = 0; col < x; ++col, src += 4)
                line[col] = qRgba(src[0], src[1], src[2], src[3]);
        }
    }
    stbi_image_free(pixels);
    return img;
}

// B, G, R rows of a picture become R, G, B in place.
void swapOuterBytes(cv::Mat& rows)
{
    const int w = rows.cols;
    cv::parallel_for_(cv::Range(0, rows.rows), [&](const cv::Range& range) {
        for (int y = range.start; y < range.end; ++y) {
            uchar* p = rows.ptr<uchar>(y);
            for (int x = 0; x < w; ++x, p += 3)
                std::swap(p[0], p[2]);
        }
    });
}

// A colour JPEG through OpenCV's decoder (libjpeg-turbo: about twice as fast
// as stb_image's) straight into an RGB888 picture, with the pixels as stored
// (no turning by the EXIF orientation). Null when it cannot be decoded.
QImage decodeJpegColour(const QByteArray& data, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    if (img.isNull())
        return img;
    // Decoded in place into the picture's rows (B, G, R), then each pixel's
    // outer bytes swapped: no second picture-sized buffer.
    const BorrowedRowsAllocator pixels(img.bits(), h, w, CV_8UC3, size_t(img.bytesPerLine()));
    cv::Mat rows = pixels.emptyMatrix();
    const cv::Mat buf(1, data.size(), CV_8UC1, const_cast<char*>(data.constData()));
    cv::imdecode(buf, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION, &rows);
    if (rows.data != img.bits() || rows.cols != w || rows.rows != h || rows.type() != CV_8UC3)
        return QImage(); // another size than the header said: not trusted
    swapOuterBytes(rows);
    return img;
}

bool isJpeg(const QByteArray& data)
{
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

} // namespace

QImage DecoderSTB(const QString& filePath)
{
    qDebug() << "In DecoderSTB filePath = " << filePath;
    QByteArray data;
    if (!readFileBytes(filePath, &data))
        return QImage();
    int w = 0, h = 0, c = 0;
    if (!probeStb(data, &w, &h, &c) || !withinLimits(w, h, c) || endsEarly(data)) {
        qDebug() << "In DecoderSTB header refused w, h, c = " << w << h << c;
        return QImage();
    }
    if (c != 3 && c != 4)
        return QImage();
    return decodeStb(data);
}

namespace {

// The bytes of the file at PATH when its header passes the checks: width,
// height and channels read and within the limits, nothing cut off.
bool checkedImageBytes(const QString& path, QByteArray* data, int* w, int* h, int* c, bool* stbHeader)
{
    if (!readFileBytes(path, data))
        return false;
    if (!checkImageBytes(*data, w, h, c, stbHeader)) {
        qDebug() << "In readImgFromPath image refused before decoding: " << path << *w << *h << *c;
        return false;
    }
    return true;
}

} // namespace

void readImgFromPath(const QString& path, QImage& img)
{
    FUNCTION_TRACE;
    qDebug() << "In readImgFromPath path = " << path;
    img = QImage();

    QByteArray data;
    int w = 0, h = 0, c = 0;
    bool stbHeader = false;
    if (!checkedImageBytes(path, &data, &w, &h, &c, &stbHeader))
        return;

    try {
        if (stbHeader && c == 3 && isJpeg(data))
            img = decodeJpegColour(data, w, h);
        if (img.isNull() && stbHeader && (c == 3 || c == 4))
            img = decodeStb(data);
        qDebug() << "In readImgFromPath After img = loadImage img w, h, c = " << img.width() << img.height()
                 << img.depth();
        if (!img.isNull() || isRadiance(data))
            return;
        qDebug() << "In readImgFromPath Before file.open img.channel() = " << (img.hasAlphaChannel() ? "true" : "false");

        // Decoded straight into the picture when it has the header's size:
        // the photograph is held once while it is decoded, not as a decoded
        // matrix and a converted copy of it.
        QImage direct(w, h, QImage::Format_RGB888);
        if (direct.isNull())
            return;
        const BorrowedRowsAllocator pixels(direct.bits(), h, w, CV_8UC3, size_t(direct.bytesPerLine()));
        cv::Mat rows = pixels.emptyMatrix();
        const cv::Mat buf(1, data.size(), CV_8UC1, data.data());
        cv::imdecode(buf, cv::IMREAD_COLOR, &rows);
        if (rows.empty())
            return;  // not decoded
        qDebug() << "srcImg.rows, cols, c = " << rows.rows << rows.cols << rows.channels();
        if (rows.data == direct.bits() && rows.type() == CV_8UC3) {
            img = direct;
            swapOuterBytes(rows);
            return;
        }
        direct = QImage();
        // Another size (turned by its EXIF orientation): converted as decoded.
        if (rows.data && rows.total() > 0 && rows.cols <= kMaxImageSide && rows.rows <= kMaxImageSide) {
            img = ImgCvt::cvmatToQImage(rows);
            qDebug() << "In readImgFromPath After ImgCvt::cvmatToQImage";
        }
    } catch (const cv::Exception& e) {
        qDebug() << "In readImgFromPath decoding failed: " << e.what();
        img = QImage();
    } catch (const std::bad_alloc&) {
        qDebug() << "In readImgFromPath out of memory";
        img = QImage();
    }
}

namespace {

// Decodes BYTES with OpenCV into the matrix ALLOCATE gives for W x H; a
// picture of another size (an EXIF orientation turned it) is copied into a
// matrix of its own size. False when nothing usable was decoded.
bool imdecodeBgr(const QByteArray& bytes, int flags, int w, int h, const BgrAllocator& allocate)
{
    cv::Mat target = allocate(w, h);
    if (target.rows != h || target.cols != w || target.type() != CV_8UC3)
        return false;
    const uchar* first = target.data;
    const cv::Mat buf(1, bytes.size(), CV_8UC1, const_cast<char*>(bytes.constData()));
    const BorrowedRowsAllocator pixels(target.data, h, w, CV_8UC3, target.step[0]);
    cv::Mat decoded = pixels.emptyMatrix();
    cv::imdecode(buf, flags, &decoded);
    if (decoded.empty())
        return false;  // not decoded
    if (decoded.data == first)
        return true;
    if (decoded.empty() || decoded.type() != CV_8UC3 || decoded.cols > kMaxImageSide || decoded.rows > kMaxImageSide)
        return false;
    target = allocate(decoded.cols, decoded.rows);
    if (target.rows != decoded.rows || target.cols != decoded.cols || target.type() != CV_8UC3)
        return false;
    decoded.copyTo(target);
    return true;
}

// stb_image's 3- and 4-channel decoding as B, G, R (alpha dropped).
bool stbBgr(const QByteArray& data, const BgrAllocator& allocate)
{
    int x = 0, y = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.constData()), data.size(),
                                            &x, &y, &n, 0);
    if (!pixels) {
        qDebug() << "In readBgrFromPath stb_image:" << stbi_failure_reason();
        return false;
    }
    bool ok = false;
    if (withinLimits(x, y, n) && (n == 3 || n == 4)) {
        cv::Mat target = allocate(x, y);
        if (target.rows == y && target.cols == x && target.type() == CV_8UC3) {
            const cv::Mat stored(y, x, CV_8UC(n), pixels);
            cv::cvtColor(stored, target, n == 3 ? cv::COLOR_RGB2BGR : cv::COLOR_RGBA2BGR);
            ok = target.data != nullptr;
        }
    }
    stbi_image_free(pixels);
    return ok;
}

} // namespace

bool readBgrFromPath(const QString& path, const BgrAllocator& allocate)
{
    FUNCTION_TRACE;
    QByteArray data;
    int w = 0, h = 0, c = 0;
    bool stbHeader = false;
    if (!allocate || !checkedImageBytes(path, &data, &w, &h, &c, &stbHeader))
        return false;
    try {
        // The same decoders, in the same order, as readImgFromPath.
        if (stbHeader && c == 3 && isJpeg(data)
            && imdecodeBgr(data, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION, w, h, allocate))
            return true;
        if (stbHeader && (c == 3 || c == 4))
            return stbBgr(data, allocate);
        if (isRadiance(data))
            return false;
        return imdecodeBgr(data, cv::IMREAD_COLOR, w, h, allocate);
    } catch (const cv::Exception& e) {
        qDebug() << "In readBgrFromPath decoding failed: " << e.what();
    } catch (const std::bad_alloc&) {
        qDebug() << "In readBgrFromPath out of memory";
    }
    return false;
}

IplImage* readBgrIplImage(const QString& path)
{
    IplImage* pic = nullptr;
    const bool read = readBgrFromPath(path, [&pic](int width, int height) {
        if (pic)
            cvReleaseImage(&pic);
        pic = cvCreateImage(cvSize(width, height), IPL_DEPTH_8U, 3);
        return cv::cvarrToMat(pic);
    });
    if (!read && pic)
        cvReleaseImage(&pic);
    return pic;
}

TARVO_UTIL_END
