#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <opencv2/imgcodecs.hpp>
#include <vector>

namespace tarvotest {

QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(TARVO_TEST_FIXTURES)).filePath(relative);
}

bool writeImage(const QString& path, const cv::Mat& img)
{
    // Encode in memory and write through QFile, so non-ASCII paths work.
    std::vector<uchar> buf;
    const QString suffix = QLatin1Char('.') + path.section(QLatin1Char('.'), -1);
    if (!cv::imencode(suffix.toStdString(), img, buf))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(reinterpret_cast<const char*>(buf.data()), qint64(buf.size())) == qint64(buf.size());
}

} // namespace tarvotest
