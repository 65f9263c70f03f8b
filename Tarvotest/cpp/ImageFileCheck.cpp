#include "ImageFileCheck.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

TARVO_UTIL_BEGIN

namespace {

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

// Width, height and channels of a PNG, GIF, BMP or JPEG header, read
// without stb_image, whose reader refuses a PNG or JPEG it would not decode
// for its size: the caller can then name the size as the reason.
bool probeSize(const QByteArray& data, int* w, int* h, int* c)
{
    const uchar* d = reinterpret_cast<const uchar*>(data.constData());
    const qint64 n = data.size();
    const auto clamp = [](uint32_t v) { return int(std::min<uint32_t>(v, INT32_MAX)); };
    if (n >= 26 && std::memcmp(d, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
        *w = clamp(rd32(d + 16, false));
        *h = clamp(rd32(d + 20, false));
        switch (d[25]) {
        case 0: *c = 1; break;
        case 4: *c = 2; break;
        case 6: *c = 4; break;
        default: *c = 3; break;  // colour and palette
        }
        return true;
    }
    if (n >= 10 && std::memcmp(d, "GIF8", 4) == 0) {
        *w = int(rd16(d + 6, true));
        *h = int(rd16(d + 8, true));
        *c = 4;  // the decoder's own pixels
        return true;
    }
    if (n >= 30 && d[0] == 'B' && d[1] == 'M' && rd32(d + 14, true) >= 40) {
        const int64_t bw = int32_t(rd32(d + 18, true)), bh = int32_t(rd32(d + 22, true));
        *w = int(std::min<int64_t>(std::llabs(bw), INT32_MAX));
        *h = int(std::min<int64_t>(std::llabs(bh), INT32_MAX));
        *c = rd16(d + 28, true) == 32 ? 4 : 3;
        return true;
    }
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
        // The first frame header among the marker segments.
        qint64 pos = 2;
        while (pos + 4 <= n) {
            if (d[pos] != 0xFF)
                return false;
            const uchar marker = d[pos + 1];
            if (marker == 0xFF) {
                ++pos;
                continue;
            }
            const qint64 length = rd16(d + pos + 2, false);
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame && pos + 10 <= n) {
                *h = int(rd16(d + pos + 5, false));
                *w = int(rd16(d + pos + 7, false));
                *c = d[pos + 9];
                return true;
            }
            if (length < 2 || marker == 0xDA)
                return false;
            pos += 2 + length;
        }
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

} // namespace

bool isRadiance(const QByteArray& data)
{
    return data.startsWith("#?RADIANCE") || data.startsWith("#?RGBE");
}

bool endsEarly(const QByteArray& data)
{
    return bmpTruncated(data) || jpegTruncated(data) || pnmTruncated(data) || tgaTruncated(data)
        || gifTruncated(data) || hdrEndsEarly(data);
}

bool withinLimits(int w, int h, int c)
{
    return w > 0 && h > 0 && c >= 1 && c <= 4 && !tooLarge(w, h, c);
}

bool tooLarge(int w, int h, int c)
{
    return w > kMaxImageSide || h > kMaxImageSide || qint64(w) * h * std::max(c, 1) > kMaxDecodedBytes;
}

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

bool probeImageHeader(const QByteArray& data, int* width, int* height, int* channels)
{
    int w = 0, h = 0, c = 0;
    if (data.isEmpty())
        return false;
    const bool ok = probeStb(data, &w, &h, &c) || probeTiff(data, &w, &h, &c) || probeWebp(data, &w, &h, &c)
        || probeSize(data, &w, &h, &c);
    if (!ok)
        return false;
    if (width) *width = w;
    if (height) *height = h;
    if (channels) *channels = c;
    return true;
}

bool checkImageBytes(const QByteArray& data, int* w, int* h, int* c, bool* stbHeader)
{
    *w = *h = *c = 0;
    *stbHeader = probeStb(data, w, h, c);
    if (!*stbHeader && !probeImageHeader(data, w, h, c))
        return false;
    return withinLimits(*w, *h, *c) && !endsEarly(data);
}

TARVO_UTIL_END
