#include "Logger.h"

#include "LogBoth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMessageLogger>

#include <QMutex>
#include <QMutexLocker>
#include <QVarLengthArray>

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
    buf[0] = '\0';
    if (!fmt)
        return;
    const int wanted = std::vsnprintf(buf, size_t(size), fmt, args);
    if (wanted < 0) {
        buf[0] = '\0';
        return;
    }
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

const char* levelText(int level)
{
    switch (level) {
    case LOG_DEBUG: return "LOG_DEBUG";
    case LOG_INFO: return "LOG_INFO";
    case LOG_WARN: return "LOG_WARN";
    case LOG_ERROR: return "LOG_ERROR";
    default: return "";
    }
}

bool isAscii(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

QMutex s_fileMutex;

// The local time now, read without Qt (QDateTime asks for the time zone
// again on every call): "[yyyy-MM-dd hh:mm:ss.zzz]" and the day "yyyyMMdd".
// The broken-down time is worked out once a second (per thread).
void localStamp(char* stamp, size_t stampSize, char* day, size_t daySize)
{
    timeval now{};
    gettimeofday(&now, nullptr);
    thread_local time_t lastSecs = -1;
    thread_local tm local{};
    if (now.tv_sec != lastSecs) {
        const time_t secs = now.tv_sec;
        localtime_r(&secs, &local);
        lastSecs = now.tv_sec;
    }
    // Digits written directly: printf costs more than the rest of a line.
    char* p = nullptr;
    auto put = [&p](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i) {
            p[i] = char('0' + value % 10);
            value /= 10;
        }
        p += digits;
    };
    if (stamp && stampSize >= 26) {
        p = stamp;
        *p++ = '[';
        put(local.tm_year + 1900, 4);
        *p++ = '-';
        put(local.tm_mon + 1, 2);
        *p++ = '-';
        put(local.tm_mday, 2);
        *p++ = ' ';
        put(local.tm_hour, 2);
        *p++ = ':';
        put(local.tm_min, 2);
        *p++ = ':';
        put(local.tm_sec, 2);
        *p++ = '.';
        put(int(now.tv_usec / 1000), 3);
        *p++ = ']';
        *p = '\0';
    }
    if (day && daySize >= 9) {
        p = day;
        put(local.tm_year + 1900, 4);
        put(local.tm_mon + 1, 2);
        put(local.tm_mday, 2);
        *p = '\0';
    }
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
    return QString::fromLatin1(levelText(level));
}

void Logger::setPath(const QString& path)
{
    QMutexLocker lock(&s_fileMutex);
    m_path = path;
    m_day[0] = '\0'; // the day's file is named again for the next line
}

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
    if (level < m_level || !consoleShows())
        return;
    char buf[kLoggerBuffer];
    va_list args;
    va_start(args, fmt);
    formatInto(buf, kLoggerBuffer, fmt, args);
    va_end(args);
    consoleLine(level, buf);
}

void Logger::logTextToConsole(int level, const char* text)
{
    if (level < m_level || !consoleShows())
        return;
    consoleLine(level, text ? text : "");
}

bool Logger::consoleShows()
{
    // Qt drops the line when debug output is switched off: nothing to format.
    const QLoggingCategory* category = QLoggingCategory::defaultCategory();
    return !category || category->isDebugEnabled();
}

void Logger::consoleLine(int level, const char* text)
{
    char stamp[40];
    localStamp(stamp, sizeof stamp, nullptr, 0);
    stamp[std::strlen(stamp) - 1] = '\0'; // without the brackets
    QMessageLogger().debug("[%s] [%s] {%s}", stamp + 1, levelText(level), text);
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
    fileLine(level, buf, std::strlen(buf));
}

void Logger::logTextToFile(int level, const char* text)
{
    if (level < m_level)
        return;
    if (!text)
        text = "";
    // As the formatted lines: at most the buffer's size, cut at a character.
    size_t size = std::strlen(text);
    if (size >= size_t(kLoggerBuffer)) {
        size = size_t(kLoggerBuffer) - 1;
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
    }
    fileLine(level, text, size);
}

void Logger::fileLine(int level, const char* text, size_t size)
{
    char stamp[40];
    char day[16];
    localStamp(stamp, sizeof stamp, day, sizeof day);
    // Broken UTF-8 is written as U+FFFD; plain ASCII needs no conversion.
    QByteArray converted;
    if (!isAscii(text, size)) {
        converted = QString::fromUtf8(text, int(size)).toUtf8();
        text = converted.constData();
        size = size_t(converted.size());
    }
    const char* name = levelText(level);
    const size_t stampSize = std::strlen(stamp), nameSize = std::strlen(name);
    // "stamp [LEVEL] {text}\n" in one buffer, on the stack when it fits.
    QVarLengthArray<char, 1024> line(int(stampSize + 2 + nameSize + 3 + size + 2));
    char* p = line.data();
    auto put = [&p](const char* from, size_t n) {
        std::memcpy(p, from, n);
        p += n;
    };
    put(stamp, stampSize);
    put(" [", 2);
    put(name, nameSize);
    put("] {", 3);
    put(text, size);
    put("}\n", 2);
    appendLine(day, line.constData(), size_t(line.size()));
}

void Logger::appendLine(const char* day, const char* line, size_t size)
{
    QMutexLocker lock(&s_fileMutex);
    // The file of the day, named again only when the day or the folder
    // changed; another name closes the file open for the former one.
    if (std::strcmp(m_day, day) != 0) {
        QString folder = m_path;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString path = folder + QStringLiteral("Tarvotest_") + QLatin1String(day) + QStringLiteral(".log");
        std::snprintf(m_day, sizeof m_day, "%s", day);
        if (m_fd >= 0 && path != m_openPath) {
            ::close(m_fd);
            m_fd = -1;
        }
        m_openPath = path;
    }
    // Still the file of that name (not removed, moved or replaced)? Asked at
    // most once a second: the question costs as much as the write itself.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (m_fd >= 0 && now.tv_sec != m_checkedAt) {
        const QByteArray name = QFile::encodeName(m_openPath);
        struct stat open {}, named {};
        if (::fstat(m_fd, &open) != 0 || ::stat(name.constData(), &named) != 0 || open.st_ino != named.st_ino
            || open.st_dev != named.st_dev) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    m_checkedAt = now.tv_sec;
    if (m_fd < 0) {
        if (!QDir().mkpath(QFileInfo(m_openPath).path()))
            return; // the line is lost; logging never fails the caller
        m_fd = ::open(QFile::encodeName(m_openPath).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return;
    }
    writeAll(m_fd, line, size);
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
