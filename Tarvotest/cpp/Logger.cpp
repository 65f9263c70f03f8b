#include "Logger.h"

#include "LogBoth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageLogger>

#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

TARVO_UTIL_BEGIN

namespace {

Logger* s_logger = nullptr;

const int kLoggerBuffer = 8192;
const int kShortcutBuffer = 1000;

// vsnprintf never writes past the buffer; a longer message is cut, at a
// character boundary so that the cut text is still valid UTF-8.
void formatInto(char* buf, int size, const char* fmt, va_list args)
{
    std::memset(buf, 0, size_t(size));
    if (!fmt)
        return;
    const int wanted = std::vsnprintf(buf, size_t(size), fmt, args);
    if (wanted < size)
        return;
    int len = int(std::strlen(buf));
    // Start of the last (possibly incomplete) UTF-8 sequence.
    int start = len;
    while (start > 0 && (static_cast<unsigned char>(buf[start - 1]) & 0xC0) == 0x80 && len - start < 3)
        --start;
    if (start > 0) {
        const unsigned char lead = static_cast<unsigned char>(buf[start - 1]);
        const int need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (need > 1 && len - (start - 1) < need)
            std::memset(buf + start - 1, 0, size_t(len - start + 1));
    }
}

QMutex s_fileMutex;

// The local time now, read without Qt (QDateTime asks for the time zone
// again on every call): "[yyyy-MM-dd hh:mm:ss.zzz]" and the day "yyyyMMdd".
void localStamp(char* stamp, size_t stampSize, char* day, size_t daySize)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    const time_t secs = now.tv_sec;
    localtime_r(&secs, &local);
    if (stamp)
        std::snprintf(stamp, stampSize, "[%04d-%02d-%02d %02d:%02d:%02d.%03d]", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, int(now.tv_usec / 1000));
    if (day)
        std::snprintf(day, daySize, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

Logger::Logger()
    : m_path(QDir::currentPath() + QStringLiteral("/log/"))
{
}

Logger* Logger::instance()
{
    if (!s_logger)
        s_logger = new Logger();
    return s_logger;
}

QString Logger::levelName(int level)
{
    switch (level) {
    case LOG_DEBUG: return QStringLiteral("LOG_DEBUG");
    case LOG_INFO: return QStringLiteral("LOG_INFO");
    case LOG_WARN: return QStringLiteral("LOG_WARN");
    case LOG_ERROR: return QStringLiteral("LOG_ERROR");
    default: return QString();
    }
}

void Logger::setPath(const QString& path) { m_path = path; }

void Logger::setLevel(int level) { m_level = level; }

QString Logger::currentFilePath() const
{
    QString folder = m_path;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    char day[16];
    localStamp(nullptr, 0, day, sizeof day);
    return folder + QStringLiteral("Tarvotest_") + QLatin1String(day) + QStringLiteral(".log");
}

void Logger::logToConsole(int level, const char* fmt, ...)
{
    if (level < m_level)
        return;
    char buf[kLoggerBuffer];
    va_list args;
    va_start(args, fmt);
    formatInto(buf, kLoggerBuffer, fmt, args);
    va_end(args);
    char stamp[40];
    localStamp(stamp, sizeof stamp, nullptr, 0);
    const QByteArray time = QByteArray(stamp + 1, int(std::strlen(stamp)) - 2); // without the brackets
    const QByteArray name = levelName(level).toUtf8();
    QMessageLogger().debug("[%s] [%s] {%s}", time.constData(), name.constData(), buf);
}

void Logger::logToFile(int level, const char* fmt, ...)
{
    if (level < m_level)
        return;
    char buf[kLoggerBuffer];
    va_list args;
    va_start(args, fmt);
    formatInto(buf, kLoggerBuffer, fmt, args);
    va_end(args);
    char stamp[40];
    localStamp(stamp, sizeof stamp, nullptr, 0);
    QByteArray line;
    line.reserve(int(std::strlen(buf)) + 64);
    line += stamp;
    line += " [";
    line += levelName(level).toLatin1();
    line += "] {";
    line += QString::fromUtf8(buf).toUtf8(); // broken UTF-8 written as U+FFFD, as before
    line += "}\n";
    appendLine(currentFilePath(), line);
}

void Logger::appendLine(const QString& path, const QByteArray& line)
{
    QMutexLocker lock(&s_fileMutex);
    const QByteArray name = QFile::encodeName(path);
    if (m_fd >= 0 && path != m_openPath) {
        ::close(m_fd);
        m_fd = -1;
    }
    // Still the file of that name (not removed, moved or replaced)? Asked at
    // most once a second: the question costs as much as the write itself.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (m_fd >= 0 && now.tv_sec != m_checkedAt) {
        struct stat open {}, named {};
        if (::fstat(m_fd, &open) != 0 || ::stat(name.constData(), &named) != 0 || open.st_ino != named.st_ino
            || open.st_dev != named.st_dev) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    m_checkedAt = now.tv_sec;
    if (m_fd < 0) {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return; // the line is lost; logging never fails the caller
        m_fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return;
        m_openPath = path;
    }
    writeAll(m_fd, line.constData(), size_t(line.size()));
}

static void shortcut(int level, const QString& fmt, va_list args)
{
    const QByteArray f = fmt.toUtf8();
    char buf[kShortcutBuffer];
    formatInto(buf, kShortcutBuffer, f.constData(), args);
    logBoth(level, QString::fromUtf8(buf));
}

void logDebug(const QString fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    shortcut(LOG_DEBUG, fmt, args);
    va_end(args);
}

void logError(const QString fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    shortcut(LOG_ERROR, fmt, args);
    va_end(args);
}

static void traceLine(const char* what, const QString& file, int line, const QString& function)
{
    char stamp[40];
    localStamp(stamp, sizeof stamp, nullptr, 0);
    const QString time = QLatin1String(stamp) + QLatin1Char(' ');
    const QString text = time + QLatin1String(what) + QStringLiteral("{") + file + QStringLiteral(":")
        + QString::number(line) + QStringLiteral("---") + function + QStringLiteral("}");
    QMessageLogger().debug("%s", text.toUtf8().constData());
}

FunctionTrace::FunctionTrace(const QString& file, int line, const QString& function)
    : m_file(file), m_line(line), m_function(function)
{
    traceLine("Enter:", m_file, m_line, m_function);
}

FunctionTrace::~FunctionTrace()
{
    traceLine("Leave:", m_file, m_line, m_function);
}

void assertLine(const char* cond, const char* function, const char* file, unsigned line)
{
    QMessageLogger().debug("ASSERT: %s in %s (%s:%u)", cond, function, file, line);
}

TARVO_UTIL_END
