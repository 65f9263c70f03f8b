/*
 * Gives tests plain file reading and writing, a position-coded picture and a way to make writes
 * hit a size limit. Failures come back as return values, so the caller has to check them. The
 * helpers share no state; fileBytes builds on readBytes.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <opencv2/imgcodecs.hpp>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvotest {

int runUnderFileSizeLimit(unsigned long limit, const std::function<bool()>& work)
{
    // The limit and the ignored signal stay in the child, and so does anything WORK changes in
    // memory.
    const pid_t pid = fork();
    if (pid == 0) {
        // Ignored, a write past the limit fails with EFBIG instead of killing the child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &lim);
        // _exit skips the exit handlers and stdio buffers inherited from the test process.
        _exit(work() ? 1 : 0);
    }
    if (pid < 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QByteArray fileBytes(const QString& path)
{
    QByteArray bytes;
    readBytes(path, &bytes);
    return bytes;
}


QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(TARVO_TEST_FIXTURES)).filePath(relative);
}

bool writeImage(const QString& path, const cv::Mat& img)
{
    // Encode in memory and write through QFile, so non-ASCII paths work.
    std::vector<uchar> buf;
    // The text after the last dot picks the encoder: "a.b.png" gives ".png".
    const QString suffix = QLatin1Char('.') + path.section(QLatin1Char('.'), -1);
    if (!cv::imencode(suffix.toStdString(), img, buf))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(reinterpret_cast<const char*>(buf.data()), qint64(buf.size())) == qint64(buf.size());
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool readBytes(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

cv::Mat distinctPattern(int rows, int cols)
{
    cv::Mat m(rows, cols, CV_8UC3);
    // Values wrap at 256: x = 37, y = 0 gives blue 259 - 256 = 3.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            m.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(x * 7 + y), uchar(y * 11 + 3), uchar(200 - x - y));
    return m;
}

} // namespace tarvotest
