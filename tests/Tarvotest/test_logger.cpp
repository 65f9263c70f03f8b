/*
 * Checks the program's single Logger through its two outputs, the daily log file and the Qt
 * message handler. Because the logger and the handler are shared by the whole process, small scope
 * objects redirect them for one test and put the old state back when they are destroyed. Tests
 * write through the logger or its shortcuts, then read the file back or look at the captured
 * console texts, mostly by matching a common line pattern. Level filtering, cutting of long texts,
 * lines surviving a killed process, lost files and folders, and the trace and assert macros are
 * covered.
 */
#include "Logger.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList g_captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    g_captured << msg;
}

// Captures the Qt debug output for the lifetime of the object.
struct Capture
{
    QtMessageHandler old;
    Capture() { g_captured.clear(); old = qInstallMessageHandler(capture); }
    ~Capture() { qInstallMessageHandler(old); }
};

// Points the program's logger at a scratch folder and restores it afterwards.
struct ScratchLog
{
    QTemporaryDir dir;
    QString oldPath;
    int oldLevel;
    QString folder;
    // The folder is only named here, not created, so the logger has to make it on the first line.
    // Path and level are read before they are changed, and level 0 lets every named level through.
    explicit ScratchLog(const QString& sub = "log")
    {
        oldPath = Logger::instance()->path();
        oldLevel = Logger::instance()->level();
        folder = dir.path() + "/" + sub; // no trailing "/"
        Logger::instance()->setPath(folder);
        Logger::instance()->setLevel(0);
    }
    // The logger is moved away in this body, before the member dir is destroyed and deletes the
    // scratch folder.
    ~ScratchLog()
    {
        Logger::instance()->setPath(oldPath);
        Logger::instance()->setLevel(oldLevel);
    }
    QString file() const
    {
        return folder + "/Tarvotest_" + QDate::currentDate().toString("yyyyMMdd") + ".log";
    }
    QList<QByteArray> lines() const
    {
        QFile f(file());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Each line ends with a newline, so splitting leaves one empty piece at the end: "a\nb\n"
        // gives "a", "b" and "". Only that last piece is dropped; an empty line elsewhere would
        // still count.
        QList<QByteArray> l = f.readAll().split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

// Group 1 is the level name, which may be empty, and group 2 the message up to the final brace.
// The dot also matches newlines, so a message with line breaks would still be one match.
const QRegularExpression kLine(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[([A-Z_]*)\] \{(.*)\}$)",
                               QRegularExpression::DotMatchesEverythingOption);

} // namespace

TEST(Logger, FileLinesCreateMissingFoldersAndAppendInOrder)
{
    ScratchLog log("deep/er/log");
    EXPECT_EQ(Logger::instance()->currentFilePath(), log.file());
    Logger::instance()->logToFile(LOG_ERROR, "value %d of %s", 5, "five");
    Logger::instance()->logToFile(LOG_INFO, "second");
    // Level 7 is above the minimum of 0, so the line is written even though the level has no name.
    Logger::instance()->logToFile(7, "odd level");
    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 3);
    QRegularExpressionMatch m = kLine.match(QString::fromUtf8(lines[0]));
    ASSERT_TRUE(m.hasMatch()) << lines[0].constData();
    EXPECT_EQ(m.captured(1), "LOG_ERROR");
    EXPECT_EQ(m.captured(2), "value 5 of five");
    EXPECT_EQ(kLine.match(QString::fromUtf8(lines[1])).captured(1), "LOG_INFO");
    m = kLine.match(QString::fromUtf8(lines[2]));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1), ""); // a level outside 0-3 has no name
    EXPECT_TRUE(lines[2].contains("] [] {odd level}"));
}

TEST(Logger, LevelNamesAndMinimumLevel)
{
    EXPECT_EQ(Logger::levelName(0), "LOG_DEBUG");
    EXPECT_EQ(Logger::levelName(1), "LOG_INFO");
    EXPECT_EQ(Logger::levelName(2), "LOG_WARN");
    EXPECT_EQ(Logger::levelName(3), "LOG_ERROR");
    EXPECT_EQ(Logger::levelName(-1), "");
    EXPECT_EQ(Logger::levelName(4), "");

    ScratchLog log;
    // Must follow the ScratchLog, whose constructor sets the level to 0.
    Logger::instance()->setLevel(LOG_WARN);
    Capture cap;
    Logger::instance()->logToFile(LOG_INFO, "hidden");
    Logger::instance()->logToConsole(LOG_INFO, "hidden");
    // A filtered line does not even create the file.
    EXPECT_FALSE(QFile::exists(log.file()));
    EXPECT_TRUE(g_captured.isEmpty());
    // The minimum itself passes: LOG_WARN is 2 and so is the limit.
    Logger::instance()->logToFile(LOG_WARN, "shown");
    Logger::instance()->logToConsole(LOG_ERROR, "shown too");
    ASSERT_EQ(log.lines().size(), 1);
    ASSERT_EQ(g_captured.size(), 1);
    QRegularExpressionMatch m = kLine.match(g_captured[0]);
    ASSERT_TRUE(m.hasMatch()) << g_captured[0].toStdString();
    EXPECT_EQ(m.captured(1), "LOG_ERROR");
    EXPECT_EQ(m.captured(2), "shown too");
}

TEST(Logger, ChineseTextIsWrittenAsUtf8)
{
    ScratchLog log;
    const QByteArray text = QString::fromUtf8("测试：中文日志 %1").arg(3).toUtf8();
    Logger::instance()->logToFile(LOG_DEBUG, "%s", text.constData());
    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("{" + text + "}"));
}

TEST(Logger, LongMessagesAreCutInsideTheirBuffers)
{
    ScratchLog log;
    const std::string longAscii(10000, 'a');
    Logger::instance()->logToFile(LOG_DEBUG, "%s", longAscii.c_str());
    // The shortcut buffer holds 999 bytes; a cut never splits a character.
    QByteArray chinese = "a";
    for (int i = 0; i < 400; ++i)
        chinese += QString::fromUtf8("中").toUtf8();
    // The text is 1 + 400 * 3 = 1201 bytes. The leading "a" shifts the characters so that the
    // 999-byte limit falls inside one: 332 of them end at byte 997, and the next would need byte
    // 1000.
    logError(QString::fromUtf8(chinese));
    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 2);
    QRegularExpressionMatch m = kLine.match(QString::fromUtf8(lines[0]));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(2).size(), 8191);
    m = kLine.match(QString::fromUtf8(lines[1]));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1), "LOG_ERROR");
    const QString cut = m.captured(2);
    EXPECT_EQ(cut.toUtf8().size(), 1 + 332 * 3); // 997 bytes: the 333rd character did not fit
    // Half a character would show up as U+FFFD when the line is decoded.
    EXPECT_FALSE(cut.contains(QChar(0xFFFD)));
}

TEST(Logger, ShortcutsFormatOnceAndWriteBothSinks)
{
    ScratchLog log;
    Capture cap;
    logDebug("plain text");
    logDebug("n=%d s=%s", 42, "x");
    // A second formatting pass would take the "%d" in the argument for a conversion with no value
    // behind it.
    logDebug("%s", "100%d kept"); // the formatted text is not formatted again
    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("[LOG_DEBUG] {plain text}"));
    EXPECT_TRUE(lines[1].endsWith("{n=42 s=x}"));
    EXPECT_TRUE(lines[2].endsWith("{100%d kept}"));
    ASSERT_EQ(g_captured.size(), 3);
    EXPECT_TRUE(g_captured[1].endsWith("[LOG_DEBUG] {n=42 s=x}"));
}

// Every line written is in the file at once: a run killed right after its
// last line (no exit handlers, no flush) loses none of them.
TEST(Logger, LinesSurviveAnAbruptEnd)
{
    ScratchLog log;
    Logger::instance()->logToFile(LOG_INFO, "before the run");
    const pid_t pid = fork();
    if (pid == 0) {
        // Levels alternate so that lines of low level are shown to reach the file at once as well,
        // not just errors.
        for (int i = 0; i < 200; ++i)
            Logger::instance()->logToFile(i % 2 ? LOG_ERROR : LOG_DEBUG, "run line %d", i);
        // SIGKILL cannot be caught, so no destructor or buffer flush runs in the child. It also
        // keeps the child from going on into the rest of the test and removing the scratch folder
        // it shares with the parent.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Confirms that the child was killed and did not exit normally, which could have flushed its
    // output.
    ASSERT_TRUE(WIFSIGNALED(status));
    Logger::instance()->logToFile(LOG_INFO, "after the run");
    const QList<QByteArray> lines = log.lines();
    // One line before, 200 from the child and one after. The parent's last line has to land behind
    // the child's, not over them.
    ASSERT_EQ(lines.size(), 202);
    for (int i = 0; i < 200; ++i) {
        // Index 0 holds the parent's first line, so the child's line i is at i + 1.
        const QRegularExpressionMatch m = kLine.match(QString::fromUtf8(lines[i + 1]));
        ASSERT_TRUE(m.hasMatch()) << lines[i + 1].constData();
        EXPECT_EQ(m.captured(2), QStringLiteral("run line %1").arg(i));
    }
    EXPECT_TRUE(lines.last().endsWith("{after the run}"));
}

// The file removed or replaced while the program runs: a line a second
// later goes to a file of that name again, not into the removed one.
TEST(Logger, ARemovedLogFileIsMadeAgain)
{
    ScratchLog log;
    Logger::instance()->logToFile(LOG_INFO, "first");
    ASSERT_TRUE(QFile::remove(log.file()));
    // Longer than the second after which a new file is expected.
    QThread::msleep(1100);
    Logger::instance()->logToFile(LOG_INFO, "second");
    const QList<QByteArray> lines = log.lines();
    // "first" went away with the removed file, so only the later line is found.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("{second}"));
}

TEST(Logger, UnwritableFolderLosesTheLineQuietly)
{
    QTemporaryDir dir;
    // A regular file where a folder is needed makes creation fail for every user, whereas
    // permission bits would not stop root.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString old = Logger::instance()->path();
    Logger::instance()->setPath(dir.path() + "/file/log/"); // a folder under a file
    Logger::instance()->logToFile(LOG_ERROR, "lost");
    // Put back by hand, as no ScratchLog is used here, and before dir goes out of scope.
    Logger::instance()->setPath(old);
    EXPECT_FALSE(QFile::exists(dir.path() + "/file/log"));
}

namespace {

// The function name is part of the traced text, so the patterns in the test below depend on it.
int tracedEarlyReturn(bool early)
{
    FUNCTION_TRACE;
    if (early)
        return 1;
    return 2;
}

} // namespace

TEST(Logger, TracerPrintsEnterAndLeaveEvenOnEarlyReturn)
{
    ScratchLog log;
    Capture cap;
    EXPECT_EQ(tracedEarlyReturn(true), 1);
    ASSERT_EQ(g_captured.size(), 2);
    const QRegularExpression enter(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] Enter:\{.*test_logger\.cpp:\d+---tracedEarlyReturn\}$)");
    const QRegularExpression leave(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] Leave:\{.*test_logger\.cpp:\d+---tracedEarlyReturn\}$)");
    EXPECT_TRUE(enter.match(g_captured[0]).hasMatch()) << g_captured[0].toStdString();
    EXPECT_TRUE(leave.match(g_captured[1]).hasMatch()) << g_captured[1].toStdString();
    EXPECT_FALSE(QFile::exists(log.file())); // the tracer writes no file line
}

TEST(Logger, FailedAssertPrintsAndGoesOn)
{
    Capture cap;
    int after = 0;
    // False on purpose: the program's own ASSERT prints and lets execution continue, which the
    // assignment after it proves. The true one further down prints nothing, hence a single
    // captured text.
    ASSERT(1 == 2);
    after = 1;
    ASSERT(after == 1);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(g_captured.size(), 1);
    const QRegularExpression line(R"(^ASSERT: 1 == 2 in .*TestBody.* \(.*test_logger\.cpp:\d+\)$)");
    EXPECT_TRUE(line.match(g_captured[0]).hasMatch()) << g_captured[0].toStdString();
}
