#include "Morvast.h"

#include "SafeSave.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QUrl>

namespace {

const char* const kSettingsFile = "./Morvast.ini";
const char* const kLastFilePathKey = "LastFilePath";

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
    m_imagePath.clear();
    m_brightPoints.clear();
    m_darkPoints.clear();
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
    m_errorText = result.error;
    if (!m_errorText.isEmpty())
        qWarning().noquote() << "dead-pixel scan failed:" << m_errorText;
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

DefectScanResult Morvast::scan(const QString& localPath, FrameKind kind, uchar brightDotDefects, uchar darkDotDefects)
{
    DefectScanResult result;
    if (!QFileInfo(localPath).isFile()) {
        result.error = QCoreApplication::translate("Morvast", "图像文件不存在: %1").arg(localPath);
        return result;
    }
    const auto tooLarge = [](const QSize& size) {
        return size.width() > kMaxImageSide || size.height() > kMaxImageSide;
    };
    const QString tooLargeText = QCoreApplication::translate("Morvast", "图像过大(最大 20000 x 20000): %1").arg(localPath);
    // The header's size refuses a huge image before it is decoded; a reader
    // that cannot tell the size is checked on the decoded picture.
    QImageReader reader(localPath);
    if (tooLarge(reader.size())) {
        result.error = tooLargeText;
        return result;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = QCoreApplication::translate("Morvast", "图像无法解码: %1 (%2)").arg(localPath, reader.errorString());
        return result;
    }
    if (tooLarge(image.size())) {
        result.error = tooLargeText;
        return result;
    }
    image = image.convertToFormat(QImage::Format_RGB32);

    const int w = image.width();
    const int h = image.height();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const QRgb px = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
            const int r = qRed(px), g = qGreen(px), b = qBlue(px);
            if (kind == BlackFrame) {
                if (r > darkDotDefects && g > darkDotDefects && b > darkDotDefects)
                    result.darkPoints.append(QPoint(x, y));
                else if (r > brightDotDefects && g > brightDotDefects && b > brightDotDefects)
                    result.brightPoints.append(QPoint(x, y));
            } else {
                if (r < darkDotDefects && g < darkDotDefects && b < darkDotDefects)
                    result.darkPoints.append(QPoint(x, y));
                else if (r < brightDotDefects && g < brightDotDefects && b < brightDotDefects)
                    result.brightPoints.append(QPoint(x, y));
            }
        }
    }
    result.path = localPath;
    return result;
}

int Morvast::qmlGetBrightNumber() const
{
    return m_brightPoints.size();
}

int Morvast::qmlGetDarkNumber() const
{
    return m_darkPoints.size();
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
    return settings.value(QLatin1String(kLastFilePathKey)).toString();
}

bool Morvast::qmlSetLastFilePath(const QString& qstrLastFilePath)
{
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
