#pragma once
// Levelled logger (console sink: Qt debug output; file sink: the daily file
// log/Tarvotest_yyyyMMdd.log under the working directory), the logDebug and
// logError shortcuts, the scope tracer FunctionTrace and the non-fatal ASSERT.
#include "UtilNamespace.h"

#include <QString>

#include <cstddef>

#define LOG_DEBUG 0
#define LOG_INFO 1
#define LOG_WARN 2
#define LOG_ERROR 3

TARVO_UTIL_BEGIN

class Logger
{
public:
    // The deliverable's logger; the first call creates it (never destroyed).
    static Logger* instance();

    void logToConsole(int level, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    void logToFile(int level, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    // TEXT as it stands (no format), to one sink.
    void logTextToConsole(int level, const char* text);
    void logTextToFile(int level, const char* text);
    static QString levelName(int level);
    void setPath(const QString& path);
    void setLevel(int level);

    QString path() const { return m_path; }
    int level() const { return m_level; }
    // The file the next line of today goes to.
    QString currentFilePath() const;

private:
    Logger();
    // Writes LINE (SIZE bytes) to the file of the day DAY ("yyyyMMdd") in the
    // log folder with one system call, so that a line once logged is in the
    // file even if the program dies the next moment. The file stays open
    // between lines; it is opened again when the day or the folder changes
    // or (checked once a second) the file was removed or replaced.
    void appendLine(const char* day, const char* line, size_t size);
    // Whether Qt shows debug output at all (the console sink's way out).
    static bool consoleShows();
    void consoleLine(int level, const char* text);
    // The file line of TEXT (SIZE bytes) at LEVEL, stamped and appended.
    void fileLine(int level, const char* text, size_t size);

    QString m_path;
    int m_level = 0;
    QString m_openPath;   // file of the day m_day: behind m_fd when it is open
    int m_fd = -1;
    long long m_checkedAt = -1; // second (monotonic) of the last check of the file
    char m_day[16] = {};        // day of m_openPath; empty after the folder changed
};

// Format once (at most 999 bytes) and send to both sinks at LOG_DEBUG / LOG_ERROR.
void logDebug(const QString fmt, ...);
void logError(const QString fmt, ...);

// Prints "Enter:{file:line---function}" when built and "Leave:{...}" when it
// goes out of scope, to the console sink only.
class FunctionTrace
{
public:
    FunctionTrace(const QString& file, int line, const QString& function);
    ~FunctionTrace();

private:
    QString m_file;
    int m_line;
    QString m_function;
};

// Prints "ASSERT: %s in %s (%s:%u)"; execution goes on.
void assertLine(const char* cond, const char* function, const char* file, unsigned line);

TARVO_UTIL_END

#define FUNCTION_TRACE FunctionTrace _tarvoFunctionTrace(QString::fromUtf8(__FILE__), __LINE__, QString::fromUtf8(__func__))

#ifdef ASSERT
#undef ASSERT
#endif
#define ASSERT(cond) \
    do { if (!(cond)) assertLine(#cond, __PRETTY_FUNCTION__, __FILE__, __LINE__); } while (0)
