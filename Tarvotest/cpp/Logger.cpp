#include "Logger.h"

#include "LogBoth.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageLogger>
#include <QTextStream>

#include <cstdarg>
#include <cstdio>
#include <cstring>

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
    return folder + QStringLiteral("Tarvotest_") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".log");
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
    const QByteArray time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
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
    const QString message = QString::fromUtf8(buf);
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("[yyyy-MM-dd hh:mm:ss.zzz]"));

    const QString filePath = currentFilePath();
    if (!QDir().mkpath(QFileInfo(filePath).path()))
        return; // the line is lost; logging never fails the caller
    QFile file(filePath);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setCodec("utf-8");
    out << time << " [" << levelName(level) << "] " << "{" << message << "}" << Qt::endl;
    file.close();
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
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("[yyyy-MM-dd hh:mm:ss.zzz] "));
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
