#include "UserFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TARVO_UTIL_BEGIN

namespace {

bool refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool checkUserFile(const QString& path, qint64 maxBytes, QString* why)
{
    if (path.isEmpty())
        return refuse(why, QStringLiteral("no file name"));
    const QFileInfo info(path);  // follows links
    if (!info.exists())
        return refuse(why, QStringLiteral("%1: no such file").arg(path));
    if (!info.isFile())
        return refuse(why, QStringLiteral("%1: not a regular file").arg(path));
    if (info.size() > maxBytes)
        return refuse(why, QStringLiteral("%1: %2 bytes, more than the %3 allowed").arg(path).arg(info.size()).arg(maxBytes));
    return true;
}

bool readUserFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* why)
{
    bytes->clear();
    if (!checkUserFile(path, maxBytes, why))
        return false;
    // Opened without blocking: a FIFO put in place after the check does not
    // wait for a writer, and is refused by the check on the open file.
    const QByteArray local = QFile::encodeName(path);
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(why, QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return refuse(why, QStringLiteral("%1: not a regular file of at most %2 bytes").arg(path).arg(maxBytes));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(why, QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    // The size the open file had; one byte more shows a file that grew
    // while it was read, which is refused.
    const qint64 size = st.st_size;
    *bytes = file.read(size + 1);
    if (bytes->size() > size) {
        bytes->clear();
        return refuse(why, QStringLiteral("%1: changed while it was read").arg(path));
    }
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return refuse(why, QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return true;
}

TARVO_UTIL_END
