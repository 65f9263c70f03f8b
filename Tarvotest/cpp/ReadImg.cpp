#include "ReadImg.h"
#include "Logger.h"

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

// QByteArray holds at most about 2 GiB; the largest accepted picture
// (20000 x 20000 x 4 bytes uncompressed) fits below this.
const qint64 kMaxFileBytes = 0x7fff0000;

bool readFileBytes(const QString& path, QByteArray* bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile() || !info.isReadable()) {
        qDebug() << "In DecoderSTB !fileInfo.exists() || !fileInfo.isReadable()";
        return false;
    }
    if (info.size() <= 0 || info.size() > kMaxFileBytes) {
        qDebug() << "image file is empty or too large:" << path << info.size();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    file.close();
    return !bytes->isEmpty();
}

uint32_t rd16(const uchar* p, bool le) { return le ? uint32_t(p[0] | (p[1] << 8)) : uint32_t((p[0] << 8) | p[1]); }
uint32_t rd32(const uchar* p, bool le)
{
    return le ? uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24)
              : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Classic TIFF: width, height and samples per pixel of the first image.
bool probeTiff(const QByteArray& data, int* w, int* h, int* c)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (n < 8)
        return false;
    bool le;
    if (d[0] == 'I' && d[1] == 'I' && d[2] == 42 && d[3] == 0)
        le = true;
    else if (d[0] == 'M' && d[1] == 'M' && d[2] == 0 && d[3] == 42)
        le = false;
    else
        return false;
    const qint64 ifd = rd32(d + 4, le);
    if (ifd + 2 > n)
        return false;
    const uint32_t count = rd16(d + ifd, le);
    if (ifd + 2 + qint64(count) * 12 > n)
        return false;
    int64_t width = -1, height = -1, samples = 1;
    for (uint32_t i = 0; i < count; ++i) {
        const uchar* e = d + ifd + 2 + qint64(i) * 12;
        const uint32_t tag = rd16(e, le), type = rd16(e + 2, le);
        const uint32_t value = type == 3 ? rd16(e + 8, le) : type == 4 ? rd32(e + 8, le) : 0;
        if (type != 3 && type != 4)
            continue;
        if (tag == 256) width = value;
        else if (tag == 257) height = value;
        else if (tag == 277) samples = value;
    }
    if (width < 0 || height < 0)
        return false;
    *w = int(std::min<int64_t>(width, INT32_MAX));
    *h = int(std::min<int64_t>(height, INT32_MAX));
    *c = int(std::min<int64_t>(samples, INT32_MAX));
    return true;
}

// WebP (lossy, lossless and extended).
bool probeWebp(const QByteArray& data, int* w, int* h, int* c)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    if (data.size() < 30 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WEBP", 4) != 0)
        return false;
    if (std::memcmp(d + 12, "VP8X", 4) == 0) {
        *w = int(1 + (d[24] | (d[25] << 8) | (d[26] << 16)));
        *h = int(1 + (d[27] | (d[28] << 8) | (d[29] << 16)));
        *c = (d[20] & 0x10) ? 4 : 3;
        return true;
    }
    if (std::memcmp(d + 12, "VP8 ", 4) == 0) {
        if (d[23] != 0x9d || d[24] != 0x01 || d[25] != 0x2a)
            return false;
        *w = int((d[26] | (d[27] << 8)) & 0x3fff);
        *h = int((d[28] | (d[29] << 8)) & 0x3fff);
        *c = 3;
        return true;
    }
    if (std::memcmp(d + 12, "VP8L", 4) == 0) {
        if (d[20] != 0x2f)
            return false;
        const uint32_t bits = rd32(d + 21, true);
        *w = int(1 + (bits & 0x3fff));
        *h = int(1 + ((bits >> 14) & 0x3fff));
        *c = ((bits >> 28) & 1) ? 4 : 3;
        return true;
    }
    return false;
}

// An uncompressed BMP shorter than its pixel rows claim: stb_image would
// decode the missing rows as black instead of failing.
bool bmpTruncated(const QByteArray& data)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (n < 26 || d[0] != 'B' || d[1] != 'M')
        return false;
    const qint64 offset = rd32(d + 10, true);
    const uint32_t header = rd32(d + 14, true);
    int64_t w, h, bpp, compression = 0;
    if (header == 12) {
        w = rd16(d + 18, true);
        h = rd16(d + 20, true);
        bpp = rd16(d + 24, true);
    } else if (header >= 40 && n >= 34) {
        w = int32_t(rd32(d + 18, true));
        h = int32_t(rd32(d + 22, true));
        bpp = rd16(d + 28, true);
        compression = rd32(d + 30, true);
    } else {
        return false;
    }
    if (compression != 0 && compression != 3)
        return false; // run-length data has no fixed size
    const int64_t stride = ((std::llabs(w) * bpp + 31) / 32) * 4;
    return n < offset + stride * std::llabs(h);
}

// A JPEG whose data stops before its end-of-image marker. Both decoders
// fill the missing part of such a file with grey and report success, so a
// cut-off photograph would be measured as if it were whole. The marker
// segments before the first scan are walked by their lengths (an embedded
// thumbnail carries its own end marker inside one of them); after the scan
// header the end marker must follow somewhere.
bool jpegTruncated(const QByteArray& data)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (n < 2 || d[0] != 0xFF || d[1] != 0xD8)
        return false; // not a JPEG
    qint64 pos = 2;
    for (;;) {
        while (pos < n && d[pos] == 0xFF)
            ++pos; // fill bytes before a marker
        if (pos >= n)
            return true;
        const uchar marker = d[pos++];
        if (marker == 0xD9)
            return true; // ends before any picture data
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (pos + 2 > n)
            return true;
        const qint64 length = rd16(d + pos, false);
        if (length < 2 || pos + length > n)
            return true;
        pos += length;
        if (marker == 0xDA)
            break; // picture data follows the scan header
    }
    const uchar* end = d + n;
    for (const uchar* p = d + pos; p + 1 < end; ++p) {
        p = static_cast<const uchar*>(std::memchr(p, 0xFF, size_t(end - p - 1)));
        if (!p)
            break;
        if (p[1] == 0xD9)
            return false;
    }
    return true;
}

// Binary PNM (P4, P5, P6) shorter than its header's pixel count: the pixel
// bytes of the missing rows would be read as 0.
bool pnmTruncated(const QByteArray& data)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (n < 3 || d[0] != 'P' || d[1] < '4' || d[1] > '6')
        return false;
    const int kind = d[1] - '0';
    qint64 pos = 2;
    int64_t values[3] = {0, 0, 1};
    const int count = kind == 4 ? 2 : 3;
    for (int k = 0; k < count; ++k) {
        for (;;) { // blanks and comments before the number
            while (pos < n && std::isspace(d[pos]))
                ++pos;
            if (pos < n && d[pos] == '#') {
                while (pos < n && d[pos] != '\n' && d[pos] != '\r')
                    ++pos;
                continue;
            }
            break;
        }
        if (pos >= n || !std::isdigit(d[pos]))
            return false; // not a header stb would read either
        int64_t v = 0;
        while (pos < n && std::isdigit(d[pos]) && v < (int64_t(1) << 40))
            v = v * 10 + (d[pos++] - '0');
        values[k] = v;
    }
    ++pos; // the one blank that ends the header
    const int64_t w = values[0], h = values[1];
    const int64_t sampleBytes = values[2] > 255 ? 2 : 1;
    const int64_t need = kind == 4 ? (w + 7) / 8 * h : w * h * (kind == 6 ? 3 : 1) * sampleBytes;
    return n < pos + need;
}

// Which formats stb_image recognises by their first bytes; TGA has no such
// mark and is what stb tries last.
bool hasOtherImageMark(const uchar* d, qint64 n)
{
    auto starts = [&](const char* mark, int len) { return n >= len && std::memcmp(d, mark, size_t(len)) == 0; };
    return starts("\xFF\xD8", 2) || starts("\x89PNG", 4) || starts("GIF8", 4) || starts("BM", 2)
        || starts("8BPS", 4) || starts("\x53\x80\xF6\x34", 4) || (n >= 2 && d[0] == 'P' && d[1] >= '1' && d[1] <= '7')
        || starts("#?RADIANCE", 10) || starts("#?RGBE", 6);
}

// TGA whose pixel data (plain or run-length coded) ends before the picture's
// last pixel: stb_image would decode the rest as 0.
bool tgaTruncated(const QByteArray& data)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (n < 18 || hasOtherImageMark(d, n) || d[1] > 1)
        return false;
    const int type = d[2];
    const bool rle = type == 9 || type == 10 || type == 11;
    if (!rle && type != 1 && type != 2 && type != 3)
        return false;
    const qint64 palette = d[1] == 1 ? qint64(rd16(d + 5, true)) * ((d[7] + 7) / 8) : 0;
    const int64_t pixels = int64_t(rd16(d + 12, true)) * rd16(d + 14, true);
    const int pixelBytes = (d[16] + 7) / 8;
    qint64 pos = 18 + d[0] + palette;
    if (!rle)
        return n < pos + pixels * pixelBytes;
    int64_t done = 0;
    while (done < pixels) {
        if (pos >= n)
            return true;
        const int head = d[pos++];
        const int run = (head & 0x7f) + 1;
        pos += (head & 0x80) ? pixelBytes : qint64(run) * pixelBytes;
        done += run;
    }
    return pos > n;
}

// GIF without its closing trailer byte: the decoder keeps the part it read
// and reports success.
bool gifTruncated(const QByteArray& data)
{
    const qint64 n = data.size();
    if (n < 6 || std::memcmp(data.constData(), "GIF8", 4) != 0)
        return false;
    return static_cast<uchar>(data.at(int(n - 1))) != 0x3B;
}

// Radiance RGBE file whose pixel data ends early or holds a run of length 0.
// stb_image reads missing bytes as 0, and a run length of 0 never moves its
// scanline on: the decoder would spin for ever on such a file.
bool hdrEndsEarly(const QByteArray& data)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    if (!(n >= 10 && std::memcmp(d, "#?RADIANCE", 10) == 0) && !(n >= 6 && std::memcmp(d, "#?RGBE", 6) == 0))
        return false;
    // Header lines up to the empty one, then the resolution line.
    qint64 pos = 0;
    auto nextLine = [&](QByteArray& line) {
        const qint64 end = data.indexOf('\n', int(pos));
        if (end < 0)
            return false;
        line = data.mid(int(pos), int(end - pos));
        pos = end + 1;
        return true;
    };
    QByteArray line;
    do {
        if (!nextLine(line))
            return true;
    } while (!line.isEmpty());
    if (!nextLine(line))
        return true;
    long h = 0, w = 0;
    if (std::sscanf(line.constData(), "-Y %ld +X %ld", &h, &w) != 2 || h < 1 || w < 1)
        return false; // a layout the decoder refuses by itself
    const int64_t flatBytes = int64_t(w) * h * 4;
    if (w < 8 || w >= 32768)
        return n < pos + flatBytes;
    for (int64_t row = 0; row < h; ++row) {
        if (pos + 4 > n)
            return true;
        if (d[pos] != 2 || d[pos + 1] != 2 || (d[pos + 2] & 0x80))
            return n < pos + flatBytes; // the decoder reads the rest as plain pixels
        if (((int64_t(d[pos + 2]) << 8) | d[pos + 3]) != w)
            return false; // refused by the decoder
        pos += 4;
        for (int k = 0; k < 4; ++k) {
            for (int64_t i = 0; i < w;) {
                if (pos >= n)
                    return true;
                int count = d[pos++];
                if (count > 128) {
                    count -= 128;
                    ++pos; // the repeated value
                } else {
                    if (count == 0)
                        return true;
                    pos += count;
                }
                if (count > w - i)
                    return false; // refused by the decoder
                if (pos > n)
                    return true;
                i += count;
            }
        }
    }
    return false;
}

// A Radiance RGBE file. OpenCV's decoder for them keeps a file open for every
// broken one it is given, so these are decoded by stb_image only.
bool isRadiance(const QByteArray& data)
{
    return data.startsWith("#?RADIANCE") || data.startsWith("#?RGBE");
}

// Any of the files above that ends before its picture does.
bool endsEarly(const QByteArray& data)
{
    return bmpTruncated(data) || jpegTruncated(data) || pnmTruncated(data) || tgaTruncated(data)
        || gifTruncated(data) || hdrEndsEarly(data);
}

bool withinLimits(int w, int h, int c)
{
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && c >= 1 && c <= 4;
}

// stb_image's header reader only (it knows every format stb decodes).
bool probeStb(const QByteArray& data, int* w, int* h, int* c)
{
    if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(data.constData()), data.size(), w, h, c) != 1)
        return false;
    // A BMP stored top row first gives its height negative; the decoder
    // turns it the right way up.
    if (data.startsWith("BM") && *h < 0 && *h != INT_MIN)
        *h = -*h;
    return true;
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
    cv::Mat rows(h, w, CV_8UC3, img.bits(), size_t(img.bytesPerLine()));
    const cv::Mat buf(1, data.size(), CV_8UC1, const_cast<char*>(data.constData()));
    cv::imdecode(buf, cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION, &rows);
    if (rows.data != img.bits() || rows.cols != w || rows.rows != h || rows.type() != CV_8UC3)
        return QImage(); // another size than the header said: not trusted
    cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& range) {
        for (int y = range.start; y < range.end; ++y) {
            uchar* p = rows.ptr<uchar>(y);
            for (int x = 0; x < w; ++x, p += 3)
                std::swap(p[0], p[2]);
        }
    });
    return img;
}

bool isJpeg(const QByteArray& data)
{
    return data.size() > 3 && uchar(data[0]) == 0xFF && uchar(data[1]) == 0xD8 && uchar(data[2]) == 0xFF;
}

} // namespace

bool probeImageHeader(const QByteArray& data, int* width, int* height, int* channels)
{
    int w = 0, h = 0, c = 0;
    if (data.isEmpty())
        return false;
    const bool ok = probeStb(data, &w, &h, &c) || probeTiff(data, &w, &h, &c) || probeWebp(data, &w, &h, &c);
    if (!ok)
        return false;
    if (width) *width = w;
    if (height) *height = h;
    if (channels) *channels = c;
    return true;
}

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
    *stbHeader = probeStb(*data, w, h, c);
    if (!*stbHeader && !probeImageHeader(*data, w, h, c)) {
        qDebug() << "In readImgFromPath unknown image header, not decoded: " << path;
        return false;
    }
    if (!withinLimits(*w, *h, *c) || endsEarly(*data)) {
        qDebug() << "In readImgFromPath image refused before decoding w, h, c = " << *w << *h << *c;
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

        cv::Mat buf(1, data.size(), CV_8UC1, data.data());
        cv::Mat srcImg = cv::imdecode(buf, cv::IMREAD_COLOR);
        qDebug() << "srcImg.rows, cols, c = " << srcImg.rows << srcImg.cols << srcImg.channels();
        if (srcImg.data && srcImg.total() > 0 && srcImg.cols <= kMaxImageSide && srcImg.rows <= kMaxImageSide) {
            img = ImgCvt::cvmatToQImage(srcImg);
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
    cv::Mat decoded = target;
    cv::imdecode(buf, flags, &decoded);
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
