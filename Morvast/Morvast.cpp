/*
 * Scans a picture of a black or white frame for pixels that stand out, and keeps the last result
 * for the window to query. The two analysis calls resolve the path, run the static scan and copy
 * its result into the members that the getters read. A scan first passes the file checks in
 * refusal, then decodes the bytes and classifies each pixel. The static scan methods leave the
 * members alone. The last used folder is kept separately in an ini file.
 */
#include "Morvast.h"

#include "ImageFileCheck.h"
#include "SafeSave.h"
#include "UserFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QUrl>

namespace {

// A relative path, so the file is looked up in the process's current working directory.
const char* const kSettingsFile = "./Morvast.ini";
const char* const kLastFilePathKey = "LastFilePath";

// Answer for an index outside a list; no pixel has negative coordinates.
const QPoint kNoPoint(-1, -1);

} // namespace

Morvast::Morvast(QObject* parent)
    : QObject(parent)
{
}

bool Morvast::qmlBlackDeadPixelAnalysis(const QString& path, uchar brightDotDefects, uchar darkDotDefects)
{
    return analyse(path, BlackFrame, brightDotDefects, darkDotDefects);
}

bool Morvast::qmlWhiteDeadPixelAnalysis(const QString& path, uchar brightDotDefects, uchar darkDotDefects)
{
    return analyse(path, WhiteFrame, brightDotDefects, darkDotDefects);
}

bool Morvast::analyse(const QString& path, FrameKind kind, uchar brightDotDefects, uchar darkDotDefects)
{
    // Results of the previous picture are dropped first, so a failed run leaves empty lists and
    // zero counts.
    m_imagePath.clear();
    m_brightPoints.clear();
    m_darkPoints.clear();
    m_brightCount = m_darkCount = 0;
    m_errorText.clear();

    const QString localPath = localPathFromUrl(path);
    DefectScanResult result;
    if (localPath.isEmpty())
        result.error = QCoreApplication::translate("Morvast", "不是本地图像文件: %1").arg(path);
    else
        result = scan(localPath, kind, brightDotDefects, darkDotDefects);

    m_imagePath = result.path;
    m_brightPoints = result.brightPoints;
    m_darkPoints = result.darkPoints;
    m_brightCount = result.brightCount;
    m_darkCount = result.darkCount;
    m_errorText = result.error;
    if (!m_errorText.isEmpty())
        qWarning().noquote() << "dead-pixel scan failed:" << m_errorText;
    // An empty error text is the only sign of success; scan must therefore set one on every
    // failing return.
    return m_errorText.isEmpty();
}

QString Morvast::localPathFromUrl(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QUrl url(path, QUrl::TolerantMode);
    if (url.isLocalFile())
        return url.toLocalFile();
    // A plain path (no scheme, or a drive-less absolute path) is taken as it is;
    // "#" and "%" in it are then ordinary file-name characters.
    if (url.scheme().isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QString();
}

DefectScanResult Morvast::scanBlackFrame(const QString& localPath, uchar brightDotDefects, uchar darkDotDefects)
{
    return scan(localPath, BlackFrame, brightDotDefects, darkDotDefects);
}

DefectScanResult Morvast::scanWhiteFrame(const QString& localPath, uchar brightDotDefects, uchar darkDotDefects)
{
    return scan(localPath, WhiteFrame, brightDotDefects, darkDotDefects);
}

QString Morvast::refusal(const QString& localPath, QByteArray* bytes, int* channels)
{
    const QFileInfo info(localPath);
    if (!info.exists())
        return QCoreApplication::translate("Morvast", "图像文件不存在: %1").arg(localPath);
    // The program's own checks: a regular file of bounded size, a header
    // within the size limit, nothing cut off (a decoder would fill a cut-off
    // JPEG or BMP in and the filling would be counted as defects).
    QString why;
    if (!readUserFile(localPath, kMaxImageFileBytes, bytes, &why)) {
        qWarning().noquote() << why;
        return QCoreApplication::translate("Morvast", "不是可读取的普通文件: %1").arg(localPath);
    }
    int w = 0, h = 0, c = 0;
    bool stbHeader = false;
    // The sizes and channel count are needed even when the check fails, as the reason for the
    // refusal is worked out from them.
    const bool passed = checkImageBytes(*bytes, &w, &h, &c, &stbHeader);
    if (channels)
        *channels = c;
    if (passed)
        return QString();
    // The program's reader refuses it, for the reason named here: its size
    // when the header gave one beyond the limits.
    QString error;
    if (w > 0 && h > 0 && tooLarge(w, h, c))
        error = tooLargeText(localPath, w, h, c);
    else if (w > 0 && h > 0 && endsEarly(*bytes))
        error = QCoreApplication::translate("Morvast", "图像文件不完整: %1").arg(localPath);
    else
        error = QCoreApplication::translate("Morvast", "图像无法解码: %1 (%2)")
                    .arg(localPath, QStringLiteral("unknown or refused image header"));
    // After a failed header check the caller gets no file content, only the text.
    bytes->clear();
    return error;
}

QString Morvast::tooLargeText(const QString& localPath, int w, int h, int c)
{
    // The path is inserted last because chained arg calls would otherwise replace a "%1" or "%2"
    // that occurs in the file name. The shift by 20 turns bytes into MB.
    return QCoreApplication::translate("Morvast", "图像过大: %1 x %2, %3 个通道(最大 %4 x %4, 解码后最多 %5 MB): %6")
        .arg(w)
        .arg(h)
        .arg(c)
        .arg(kMaxImageSide)
        .arg(kMaxDecodedBytes >> 20)
        .arg(localPath);
}

DefectScanResult Morvast::scan(const QString& localPath, FrameKind kind, uchar brightDotDefects, uchar darkDotDefects)
{
    DefectScanResult result;
    QByteArray bytes;
    int c = 0;
    result.error = refusal(localPath, &bytes, &c);
    if (!result.error.isEmpty())
        return result;
    int w = 0, h = 0;
    const auto tooLargeText = [&] { return Morvast::tooLargeText(localPath, w, h, c); };
    // The buffer reads from bytes without owning it, so bytes may be cleared only after decoding
    // is finished.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Stops an oversized picture before its pixels are decoded. A reader that cannot tell the size
    // reports an invalid one, which passes here and is caught by the same test on the decoded
    // image.
    if (reader.size().width() > kMaxImageSide || reader.size().height() > kMaxImageSide) {
        w = reader.size().width();
        h = reader.size().height();
        result.error = tooLargeText();
        return result;
    }
    QImage image = reader.read();
    buffer.close();
    bytes.clear();
    if (image.isNull()) {
        result.error = QCoreApplication::translate("Morvast", "图像无法解码: %1 (%2)").arg(localPath, reader.errorString());
        return result;
    }
    if (image.width() > kMaxImageSide || image.height() > kMaxImageSide) {
        w = image.width();
        h = image.height();
        result.error = tooLargeText();
        return result;
    }
    // Grey pictures are read as they are (r = g = b): no colour copy of a
    // picture that may be 20000 x 20000.
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // The loop below reads a colour row as an array of QRgb, which holds for RGB32; other formats
    // must be converted first.
    if (!grey && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);

    const int width = image.width();
    const int height = image.height();
    // Counting goes on after the list is full. With 10001 defects the count is 10001, the list
    // holds 10000 points, and asking for index 10000 gives (-1, -1).
    const auto keep = [](QVector<QPoint>& list, int& count, int x, int y) {
        ++count;
        if (list.size() < kMaxListedDefects)
            list.append(QPoint(x, y));
    };
    // Row by row, in the order the pixels lie in memory.
    for (int y = 0; y < height; ++y) {
        // constScanLine avoids the deep copy that scanLine could trigger on shared image data.
        const uchar* greyRow = image.constScanLine(y);
        const QRgb* colourRow = reinterpret_cast<const QRgb*>(greyRow);
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            if (grey) {
                r = g = b = greyRow[x];
            } else {
                const QRgb px = colourRow[x];
                r = qRed(px);
                g = qGreen(px);
                b = qBlue(px);
            }
            if (kind == BlackFrame) {
                // The dark test comes first since, with its higher default limit, every pixel
                // passing it would pass the bright test too. With limits 60 and 250, grey 255 goes
                // to the dark list, 100 to the bright list and 60 to neither. All three channels
                // must exceed the limit, so pure red (255, 0, 0) is not counted.
                if (r > darkDotDefects && g > darkDotDefects && b > darkDotDefects)
                    keep(result.darkPoints, result.darkCount, x, y);
                else if (r > brightDotDefects && g > brightDotDefects && b > brightDotDefects)
                    keep(result.brightPoints, result.brightCount, x, y);
            } else {
                // Mirror image of the black frame: with the defaults 250 for bright and 60 for
                // dark, grey 30 goes to the dark list, 200 to the bright list and 250 to neither.
                if (r < darkDotDefects && g < darkDotDefects && b < darkDotDefects)
                    keep(result.darkPoints, result.darkCount, x, y);
                else if (r < brightDotDefects && g < brightDotDefects && b < brightDotDefects)
                    keep(result.brightPoints, result.brightCount, x, y);
            }
        }
    }
    // Set only here, so a result with an error has an empty path.
    result.path = localPath;
    return result;
}

int Morvast::qmlGetBrightNumber() const
{
    return m_brightCount;
}

int Morvast::qmlGetDarkNumber() const
{
    return m_darkCount;
}

QPoint Morvast::qmlGetBrightPoint(int index) const
{
    return index >= 0 && index < m_brightPoints.size() ? m_brightPoints.at(index) : kNoPoint;
}

QPoint Morvast::qmlGetDarkPoint(int index) const
{
    return index >= 0 && index < m_darkPoints.size() ? m_darkPoints.at(index) : kNoPoint;
}

QString Morvast::test() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString Morvast::qmlGetLastFilePath() const
{
    QSettings settings(QString::fromLatin1(kSettingsFile), QSettings::IniFormat);
    // A missing file or key gives an empty string.
    return settings.value(QLatin1String(kLastFilePathKey)).toString();
}

bool Morvast::qmlSetLastFilePath(const QString& qstrLastFilePath)
{
    // Only the folder is remembered: "/data/a.png" stores "/data", and a bare file name stores
    // ".".
    const QString folder = QFileInfo(qstrLastFilePath).path();
    if (qstrLastFilePath.isEmpty() || folder.isEmpty())
        return false;
    QString why;
    if (!saveIniSettings(QString::fromLatin1(kSettingsFile), nullptr,
                         [&](QSettings& settings) { settings.setValue(QLatin1String(kLastFilePathKey), folder); },
                         &why)) {
        qWarning().noquote() << "cannot write" << kSettingsFile << why;
        return false;
    }
    return true;
}

QString Morvast::qmlGetErrorText() const
{
    return m_errorText;
}
