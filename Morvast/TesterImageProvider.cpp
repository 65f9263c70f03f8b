#include "TesterImageProvider.h"

#include "ImageFileCheck.h"
#include "Morvast.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QRunnable>
#include <QUrl>
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

const char* const TesterImageProvider::kProviderId = "tester";

namespace {

// What a worker hands to its response; the response drops its claim on
// destruction, so a worker that finishes late posts to nobody.
struct PictureHandover
{
    QMutex mutex;
    QQuickImageResponse* response = nullptr;
};

class PictureResponse : public QQuickImageResponse
{
public:
    explicit PictureResponse(std::shared_ptr<PictureHandover> handover)
        : m_handover(std::move(handover))
    {
        m_handover->response = this;
    }

    ~PictureResponse() override
    {
        QMutexLocker lock(&m_handover->mutex);
        m_handover->response = nullptr;
    }

    // On the GUI thread, posted by the worker.
    void deliver(const QImage& image, const QString& error)
    {
        m_image = image;
        m_error = error;
        emit finished();
    }

    QQuickTextureFactory* textureFactory() const override
    {
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    QString errorString() const override { return m_error; }

private:
    std::shared_ptr<PictureHandover> m_handover;
    QImage m_image;
    QString m_error;
};

// Averaging by area: along each axis the input's n pixels and the output's m
// pixels (m <= n) are laid over one length of n x m units, an input pixel m
// units long, an output pixel n units. An input pixel thus covers one or two
// output pixels, and each output pixel is the mean of what it covers, every
// input pixel weighted by the units it shares with it. Rows are given top
// first, 8-bit grey, R G B, or R G B A (colours then averaged premultiplied).
struct AreaAverager
{
    int srcW = 0;
    int srcH = 0;
    int channels = 0;
    int inY = 0;  // input rows added
    int outY = 0; // the output row being filled
    std::vector<int> column;          // first output column of each input column
    std::vector<quint32> columnShare; // its units in that column; the rest go to the next
    std::vector<quint64> rowSums;     // one input row summed into the output columns
    std::vector<quint64> current;     // the output row being filled
    std::vector<quint64> following;   // the row after it
    QImage out;

    // Makes the output picture for a W x H input of CHANNELS (1, 3 or 4) at
    // the size shown in a view of REQUESTED. False when it cannot be made.
    bool start(int w, int h, int channelCount, const QSize& requested);
    // Adds the next input row (srcW pixels of CHANNELS bytes each).
    void addRow(const uchar* p);

private:
    void writeRow(quint64 total);
};

bool AreaAverager::start(int w, int h, int channelCount, const QSize& requested)
{
    srcW = w;
    srcH = h;
    channels = channelCount;
    inY = 0;
    outY = 0;
    const QSize size = TesterImageProvider::shownSize(srcW, srcH, requested);
    out = QImage(size,
                 channels == 1   ? QImage::Format_Grayscale8
                 : channels == 3 ? QImage::Format_RGB32
                                 : QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return false;
    const int outW = size.width();
    const size_t rowValues = size_t(outW) * size_t(channels);
    rowSums.assign(rowValues, 0);
    current.assign(rowValues, 0);
    following.assign(rowValues, 0);
    column.resize(size_t(srcW));
    columnShare.resize(size_t(srcW));
    for (int x = 0; x < srcW; ++x) {
        const qint64 start = qint64(x) * outW;
        const int first = int(start / srcW);
        column[size_t(x)] = first;
        columnShare[size_t(x)] = quint32(std::min<qint64>(outW, qint64(first + 1) * srcW - start));
    }
    return true;
}

void AreaAverager::addRow(const uchar* p)
{
    const int w = out.width();
    const int h = out.height();
    if (outY >= h)
        return;
    // The row across: each input pixel into its one or two columns.
    std::fill(rowSums.begin(), rowSums.end(), 0);
    for (int x = 0; x < srcW; ++x, p += channels) {
        quint64 v[4];
        if (channels == 4) {
            v[0] = quint64(p[0]) * p[3];
            v[1] = quint64(p[1]) * p[3];
            v[2] = quint64(p[2]) * p[3];
            v[3] = p[3];
        } else {
            for (int c = 0; c < channels; ++c)
                v[c] = p[c];
        }
        const size_t at = size_t(column[size_t(x)]) * size_t(channels);
        const quint64 share = columnShare[size_t(x)];
        const quint64 rest = quint64(w) - share;
        for (int c = 0; c < channels; ++c) {
            rowSums[at + size_t(c)] += v[c] * share;
            if (rest)
                rowSums[at + size_t(channels + c)] += v[c] * rest;
        }
    }
    // The row down: into the output row it starts in and maybe the next.
    const int y = inY++;
    const qint64 start = qint64(y) * h;
    const qint64 end = start + h;
    const qint64 boundary = qint64(outY + 1) * srcH;
    const quint64 share = quint64(std::min(end, boundary) - start);
    const quint64 rest = quint64(h) - share;
    for (size_t i = 0; i < rowSums.size(); ++i) {
        current[i] += rowSums[i] * share;
        if (rest)
            following[i] += rowSums[i] * rest;
    }
    if (end >= boundary) {
        writeRow(quint64(srcW) * quint64(srcH));
        current.swap(following);
        std::fill(following.begin(), following.end(), 0);
        ++outY;
    }
}

// Writes the current sums, summed over TOTAL units, into output row outY.
void AreaAverager::writeRow(quint64 total)
{
    const int w = out.width();
    uchar* line = out.scanLine(outY);
    const auto mean = [](quint64 sum, quint64 n) { return int((sum + n / 2) / n); };
    for (int x = 0; x < w; ++x) {
        const quint64* s = &current[size_t(x) * size_t(channels)];
        if (channels == 1) {
            line[x] = uchar(mean(s[0], total));
        } else if (channels == 3) {
            reinterpret_cast<QRgb*>(line)[x] = qRgb(mean(s[0], total), mean(s[1], total), mean(s[2], total));
        } else {
            // Colours were summed premultiplied by alpha (0..255 x 0..255).
            const quint64 t255 = total * 255;
            reinterpret_cast<QRgb*>(line)[x] =
                qRgba(mean(s[0], t255), mean(s[1], t255), mean(s[2], t255), mean(s[3], total));
        }
    }
}

// ---- PNG read row by row -------------------------------------------------

struct PngSource
{
    const png_byte* data;
    size_t size;
    size_t pos;
};

// Everything the reader changes lives here, outside the frame that calls
// setjmp, so a longjmp out of libpng leaves it defined.
struct PngJob
{
    PngSource source{nullptr, 0, 0};
    QSize requested;
    bool interlaced = false;
    std::vector<png_byte> row;
    AreaAverager averager;
    QString error;
};

void pngRead(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->pos)
        png_error(png, "file ends before its picture does");
    std::copy(source->data + source->pos, source->data + source->pos + length, data);
    source->pos += length;
}

void pngError(png_structp png, png_const_charp message)
{
    static_cast<PngJob*>(png_get_error_ptr(png))->error = QString::fromUtf8(message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Reads the PNG of JOB->source into JOB->out at the requested size. False
// with JOB->error set when libpng refuses it; false with JOB->interlaced set
// for an interlaced file, which the caller decodes otherwise. Only JOB is
// touched after setjmp.
bool readPngScaled(PngJob* job)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, pngError, pngWarning);
    if (!png) {
        job->error = QStringLiteral("out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        job->error = QStringLiteral("out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job->source, pngRead);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        job->interlaced = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Every kind becomes 8-bit grey, RGB or RGBA.
    const int colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparent)
        png_set_tRNS_to_alpha(png);
    // Grey with alpha is shown as colour with alpha.
    if ((colourType == PNG_COLOR_TYPE_GRAY && transparent) || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_scale_16(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const int srcW = int(png_get_image_width(png, info));
    const int srcH = int(png_get_image_height(png, info));
    if (png_get_bit_depth(png, info) != 8 || (channels != 1 && channels != 3 && channels != 4))
        png_error(png, "unexpected pixel layout");

    if (!job->averager.start(srcW, srcH, channels, job->requested))
        png_error(png, "out of memory");
    job->row.resize(png_get_rowbytes(png, info));
    for (int y = 0; y < srcH; ++y) {
        png_read_row(png, job->row.data(), nullptr);
        job->averager.addRow(job->row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- Uncompressed BMP read row by row from the file -----------------------

quint16 le16(const uchar* p)
{
    return quint16(p[0] | (p[1] << 8));
}

quint32 le32(const uchar* p)
{
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

enum class BmpRead {
    NotPlain, // not a BMP of the kinds below: nothing read, decoded otherwise
    Shown,
    Refused,
};

// Reads a plain BMP at LOCALPATH (8-bit palette, 24 or 32 bits uncompressed,
// 32 bits also with the masks of B G R x bytes; either row order, rows padded
// to 4 bytes) one row at a time from the file into *IMAGE at the size shown
// in a view of REQUESTED. Every header field is checked against the file's
// size before a pixel is read; a broken one gives ERROR.
BmpRead readBmpScaled(const QString& localPath, const QSize& requested, QImage* image, QString* error)
{
    // Opened without waiting for a writer: a FIFO or a device is left to the
    // program's own checks, which name it.
    const int fd = ::open(QFile::encodeName(localPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return BmpRead::NotPlain;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxImageFileBytes) {
        ::close(fd);
        return BmpRead::NotPlain;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return BmpRead::NotPlain;
    }
    const qint64 fileSize = st.st_size;
    const QByteArray head = file.read(14 + 124);
    const auto* b = reinterpret_cast<const uchar*>(head.constData());
    if (head.size() < 14 + 40 || b[0] != 'B' || b[1] != 'M')
        return BmpRead::NotPlain;
    const quint32 infoSize = le32(b + 14);
    if ((infoSize != 40 && infoSize != 108 && infoSize != 124) || head.size() < qint64(14 + infoSize))
        return BmpRead::NotPlain;
    const qint32 width = qint32(le32(b + 18));
    const qint32 height = qint32(le32(b + 22));
    const int bits = le16(b + 28);
    const quint32 compression = le32(b + 30);
    const quint32 coloursUsed = le32(b + 46);
    if (le16(b + 26) != 1 || width <= 0 || height == 0 || height == INT32_MIN
        || (bits != 8 && bits != 24 && bits != 32))
        return BmpRead::NotPlain;
    enum { kRgb = 0, kBitfields = 3 };
    // Masks or palette follow the header.
    qint64 tableStart = 14 + qint64(infoSize);
    if (compression == kBitfields) {
        if (bits != 32)
            return BmpRead::NotPlain;
        if (infoSize == 40) {
            if (head.size() < 14 + 40 + 12)
                return BmpRead::NotPlain;
            tableStart += 12;
        }
    } else if (compression != kRgb) {
        return BmpRead::NotPlain;
    }
    if (bits == 32 && (compression == kBitfields || infoSize > 40)) {
        // Red, green, blue and (in the longer headers) alpha masks: only the
        // plain byte layout without alpha is read here.
        const quint32 red = le32(b + 54), green = le32(b + 58), blue = le32(b + 62);
        const quint32 alpha = infoSize > 40 ? le32(b + 66) : 0;
        const bool plain = red == 0xff0000u && green == 0xff00u && blue == 0xffu && alpha == 0;
        const bool unset = compression == kRgb && red == 0 && green == 0 && blue == 0 && alpha == 0;
        if (!plain && !unset)
            return BmpRead::NotPlain;
    }
    const qint64 paletteSize = bits == 8 ? (coloursUsed ? qint64(coloursUsed) : 256) : 0;
    if (paletteSize > 256)
        return BmpRead::NotPlain;

    const qint64 rows = height < 0 ? -qint64(height) : qint64(height);
    const bool bottomUp = height > 0;
    int w = 0, h = 0, c = 0;
    if (!probeImageHeader(head, &w, &h, &c)) {
        w = width;
        h = int(std::min<qint64>(rows, INT32_MAX));
        c = bits == 8 ? 1 : 3;
    }
    if (tooLarge(width, int(std::min<qint64>(rows, INT32_MAX)), c) || tooLarge(w, h, c)) {
        *error = Morvast::tooLargeText(localPath, w, h, c);
        return BmpRead::Refused;
    }
    const auto broken = [&](const char* why) {
        *error = QCoreApplication::translate("Morvast", "图像无法解码: %1 (%2)").arg(localPath, QString::fromLatin1(why));
        return BmpRead::Refused;
    };
    const qint64 dataOffset = le32(b + 10);
    if (dataOffset < tableStart + 4 * paletteSize)
        return broken("BMP pixel data overlaps its header");
    const qint64 stride = (qint64(width) * bits + 31) / 32 * 4;
    if (dataOffset > fileSize || stride * rows > fileSize - dataOffset) {
        *error = QCoreApplication::translate("Morvast", "图像文件不完整: %1").arg(localPath);
        return BmpRead::Refused;
    }

    // The palette as R G B; a palette of greys makes a grey picture.
    QRgb palette[256];
    std::fill(std::begin(palette), std::end(palette), qRgb(0, 0, 0));
    bool grey = false;
    if (bits == 8) {
        QByteArray table;
        if (file.seek(tableStart))
            table = file.read(4 * paletteSize);
        if (table.size() != 4 * paletteSize)
            return broken("BMP palette cannot be read");
        const auto* t = reinterpret_cast<const uchar*>(table.constData());
        grey = true;
        for (qint64 i = 0; i < paletteSize; ++i) {
            palette[i] = qRgb(t[4 * i + 2], t[4 * i + 1], t[4 * i]);
            grey = grey && t[4 * i] == t[4 * i + 1] && t[4 * i + 1] == t[4 * i + 2];
        }
    }
    const int channels = grey ? 1 : 3;
    AreaAverager averager;
    if (!averager.start(width, int(rows), channels, requested))
        return broken("out of memory");
    std::vector<uchar> row(static_cast<size_t>(stride));
    std::vector<uchar> pixels(size_t(width) * size_t(channels));
    const int step = bits / 8;
    for (qint64 y = 0; y < rows; ++y) {
        const qint64 at = dataOffset + (bottomUp ? rows - 1 - y : y) * stride;
        if (!file.seek(at) || file.read(reinterpret_cast<char*>(row.data()), stride) != stride)
            return broken("file ends before its picture does");
        uchar* out = pixels.data();
        if (bits == 8) {
            for (qint32 x = 0; x < width; ++x) {
                const QRgb colour = palette[row[size_t(x)]];
                if (grey) {
                    *out++ = uchar(qRed(colour));
                } else {
                    *out++ = uchar(qRed(colour));
                    *out++ = uchar(qGreen(colour));
                    *out++ = uchar(qBlue(colour));
                }
            }
        } else {
            const uchar* p = row.data();
            for (qint32 x = 0; x < width; ++x, p += step) {
                *out++ = p[2];
                *out++ = p[1];
                *out++ = p[0];
            }
        }
        averager.addRow(pixels.data());
    }
    *image = averager.out;
    return BmpRead::Shown;
}

bool isPng(const QByteArray& bytes)
{
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) == 0;
}

// Any format through its reader, asked for the shown size (the JPEG reader
// decodes at that size; the others decode and then scale).
QImage readScaled(QByteArray* bytes, const QSize& requested, QString* error)
{
    QBuffer buffer(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid())
        reader.setScaledSize(TesterImageProvider::shownSize(full.width(), full.height(), requested));
    QImage image = reader.read();
    if (image.isNull()) {
        *error = reader.errorString();
        return QImage();
    }
    if (!full.isValid()) {
        const QSize size = TesterImageProvider::shownSize(image.width(), image.height(), requested);
        if (size != image.size())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace

TesterImageProvider::TesterImageProvider()
{
    m_pool.setMaxThreadCount(2);
}

TesterImageProvider::~TesterImageProvider()
{
    m_pool.waitForDone();
}

QSize TesterImageProvider::shownSize(int w, int h, const QSize& requestedSize)
{
    if (w <= 0 || h <= 0)
        return QSize();
    const qint64 rw = requestedSize.width();
    const qint64 rh = requestedSize.height();
    qint64 outW = w;
    qint64 outH = h;
    if (rw > 0 && (rh <= 0 || rw * h <= rh * w)) {
        // The width binds.
        outW = rw;
        outH = (rw * h + w / 2) / w;
    } else if (rh > 0) {
        outH = rh;
        outW = (rh * w + h / 2) / h;
    }
    if (outW >= w || outH >= h)
        return QSize(w, h);
    return QSize(int(std::max<qint64>(outW, 1)), int(std::max<qint64>(outH, 1)));
}

QImage TesterImageProvider::picture(const QString& localPath, const QSize& requestedSize, QString* error)
{
    // A plain BMP is read from the file a row at a time, never held whole.
    QImage bmp;
    switch (readBmpScaled(localPath, requestedSize, &bmp, error)) {
    case BmpRead::Shown:
        return bmp;
    case BmpRead::Refused:
        return QImage();
    case BmpRead::NotPlain:
        break;
    }
    QByteArray bytes;
    *error = Morvast::refusal(localPath, &bytes);
    if (!error->isEmpty())
        return QImage();
    const auto cannotDecode = [&](const QString& why) {
        return QCoreApplication::translate("Morvast", "图像无法解码: %1 (%2)").arg(localPath, why);
    };
    if (isPng(bytes)) {
        PngJob job;
        job.source = PngSource{reinterpret_cast<const png_byte*>(bytes.constData()), size_t(bytes.size()), 0};
        job.requested = requestedSize;
        if (readPngScaled(&job))
            return job.averager.out;
        if (!job.interlaced) {
            *error = cannotDecode(job.error);
            return QImage();
        }
    }
    QString why;
    QImage image = readScaled(&bytes, requestedSize, &why);
    if (image.isNull())
        *error = cannotDecode(why);
    return image;
}

QQuickImageResponse* TesterImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto handover = std::make_shared<PictureHandover>();
    auto* response = new PictureResponse(handover);
    const QString url = QUrl::fromPercentEncoding(id.toUtf8());
    m_pool.start(QRunnable::create([handover, url, requestedSize] {
        QString error;
        QImage image;
        const QString localPath = Morvast::localPathFromUrl(url);
        if (localPath.isEmpty())
            error = QCoreApplication::translate("Morvast", "不是本地图像文件: %1").arg(url);
        else
            image = picture(localPath, requestedSize, &error);
        QMutexLocker lock(&handover->mutex);
        if (auto* target = static_cast<PictureResponse*>(handover->response))
            QMetaObject::invokeMethod(target, [target, image, error] { target->deliver(image, error); }, Qt::QueuedConnection);
    }));
    return response;
}
