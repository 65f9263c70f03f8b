/*
 * Judges whether a path leads to a regular file of limited size, and reads such a file whole. One
 * route, userFileProblem, classifies the path with stat and turns the result into a translated
 * message for the operator. The other, readUserFile, starts with checkUserFile, which gives
 * untranslated reasons, then repeats the test on the opened descriptor before it takes any bytes.
 * Both routes follow links and accept a file of exactly maxBytes.
 */
#include "UserFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TARVO_UTIL_BEGIN

namespace {

// Always returns false, so a caller can record the reason and fail in one statement; a null why
// drops the text.
bool refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

UserFileRefusal userFileRefusal(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return UserFileRefusal::NoName;
    const QByteArray local = QFile::encodeName(path);
    struct stat st;
    // ENOTDIR arises when a parent in the path is itself a file, as in "a.txt/b", and counts as
    // missing. Other failures, such as a folder that may not be searched, become Unreadable.
    if (::stat(local.constData(), &st) != 0)   // follows links
        return errno == ENOENT || errno == ENOTDIR ? UserFileRefusal::Missing : UserFileRefusal::Unreadable;
    if (S_ISDIR(st.st_mode))
        return UserFileRefusal::Folder;
    if (S_ISFIFO(st.st_mode))
        return UserFileRefusal::Pipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return UserFileRefusal::Device;
    if (S_ISSOCK(st.st_mode))
        return UserFileRefusal::Socket;
    if (!S_ISREG(st.st_mode))
        return UserFileRefusal::NotRegular;
    if (st.st_size > maxBytes)
        return UserFileRefusal::TooLarge;
    // A regular file: opening it cannot block.
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The descriptor only probes for read permission, which the file type and size cannot show.
    if (fd < 0)
        return UserFileRefusal::Unreadable;
    ::close(fd);
    return UserFileRefusal::None;
}

QString userFileRefusalText(const QString& path, UserFileRefusal refusal, qint64 maxBytes)
{
    switch (refusal) {
    case UserFileRefusal::None:
        return QString();
    case UserFileRefusal::NoName:
        return QCoreApplication::translate("UserFile", "没有选择文件。");
    case UserFileRefusal::Missing:
        return QCoreApplication::translate("UserFile", "%1：文件不存在。").arg(path);
    case UserFileRefusal::Folder:
        return QCoreApplication::translate("UserFile", "%1：这是一个文件夹，不是文件。").arg(path);
    case UserFileRefusal::Pipe:
        return QCoreApplication::translate("UserFile", "%1：这是一个管道(FIFO)，不是普通文件。").arg(path);
    case UserFileRefusal::Device:
        return QCoreApplication::translate("UserFile", "%1：这是一个设备，不是普通文件。").arg(path);
    case UserFileRefusal::Socket:
        return QCoreApplication::translate("UserFile", "%1：这是一个套接字，不是普通文件。").arg(path);
    case UserFileRefusal::NotRegular:
        return QCoreApplication::translate("UserFile", "%1：不是普通文件。").arg(path);
    case UserFileRefusal::TooLarge:
        // The two-string form of arg fills both places in one pass, so a "%2" inside the path is
        // not taken for a placeholder.
        return QCoreApplication::translate("UserFile", "%1：文件大于允许的 %2 字节。").arg(path, QString::number(maxBytes));
    case UserFileRefusal::Unreadable:
        return QCoreApplication::translate("UserFile", "%1：文件无法读取。").arg(path);
    }
    return QString();
}

QString userFileProblem(const QString& path, qint64 maxBytes)
{
    return userFileRefusalText(path, userFileRefusal(path, maxBytes), maxBytes);
}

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
    // Cleared before any check, so a refusal cannot leave the caller with old content; bytes must
    // not be null.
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
    // fstat looks at the file actually opened, whatever the path names by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return refuse(why, QStringLiteral("%1: not a regular file of at most %2 bytes").arg(path).arg(maxBytes));
    }
    QFile file;
    // AutoCloseHandle hands the descriptor to the QFile, which closes it on destruction; until
    // this open succeeds, closing it remains the job of this function.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(why, QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    // The size the open file had; one byte more shows a file that grew
    // while it was read, which is refused.
    const qint64 size = st.st_size;
    *bytes = file.read(size + 1);
    // With a size of 10, 11 bytes are requested, and receiving 11 means growth. A file that
    // reports size 0 but yields data is refused the same way.
    if (bytes->size() > size) {
        bytes->clear();
        return refuse(why, QStringLiteral("%1: changed while it was read").arg(path));
    }
    // This form of read returns whatever it got and has no failure value, so the error state must
    // be asked for; partial data is dropped.
    if (file.error() != QFileDevice::NoError) {
        bytes->clear();
        return refuse(why, QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    return true;
}

TARVO_UTIL_END
