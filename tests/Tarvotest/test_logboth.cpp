// logBoth: one message, unchanged, at its level on the console and in the log file.
#include "LogBoth.h"
#include "Logger.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList g_console;

void capture(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    g_console << msg;
}

// The program's logger pointed at a scratch folder at LEVEL, with the console
// captured; both restored afterwards.
struct ScratchLogger
{
    QTemporaryDir dir;
    QString oldPath = Logger::instance()->path();
    int oldLevel = Logger::instance()->level();
    QtMessageHandler oldHandler;
    explicit ScratchLogger(int level)
    {
        Logger::instance()->setPath(dir.path());
        Logger::instance()->setLevel(level);
        g_console.clear();
        oldHandler = qInstallMessageHandler(capture);
    }
    ~ScratchLogger()
    {
        qInstallMessageHandler(oldHandler);
        Logger::instance()->setPath(oldPath);
        Logger::instance()->setLevel(oldLevel);
    }
    // The lines of today's file (empty when it cannot be read).
    QList<QByteArray> lines() const
    {
        QFile f(dir.path() + "/Tarvotest_" + QDate::currentDate().toString("yyyyMMdd") + ".log");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll().trimmed().split('\n');
    }
};

} // namespace

TEST(LogBoth, SameTextAtItsLevelInBothLogs)
{
    ScratchLogger log(LOG_INFO);
    ASSERT_TRUE(log.dir.isValid());
    // Per-cent signs are text, not conversions; Chinese text stays UTF-8.
    const QString text = QString::fromUtf8("100% of %s %d 密度文件");
    logBoth(LOG_WARN, text);
    logBoth(LOG_DEBUG, QStringLiteral("below the level"));

    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].endsWith("[LOG_WARN] {" + text.toUtf8() + "}")) << lines[0].constData();
    ASSERT_EQ(g_console.size(), 1);
    EXPECT_TRUE(g_console[0].endsWith("[LOG_WARN] {" + text + "}")) << g_console[0].toStdString();
}

// The unformatted road of logBoth writes what the formatted one writes: a
// text longer than the line buffer cut at the same character, broken UTF-8
// as U+FFFD, and the stamp of the moment of writing.
TEST(LogBoth, WritesTheLinesOfTheFormattedRoad)
{
    ScratchLogger log(LOG_DEBUG);
    ASSERT_TRUE(log.dir.isValid());
    QByteArray longText = "ab";
    for (int i = 0; i < 4000; ++i)
        longText += QString::fromUtf8("中").toUtf8();
    const QByteArray broken = QByteArray("bad \xff\xfe byte");
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    for (const QByteArray& text : {longText, broken}) {
        logBoth(LOG_INFO, QString::fromUtf8(text));
        Logger::instance()->logToFile(LOG_INFO, "%s", text.constData());
    }
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);

    const QList<QByteArray> lines = log.lines();
    ASSERT_EQ(lines.size(), 4);
    for (const QByteArray& line : lines) {
        ASSERT_GT(line.size(), 40);
        const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(line.mid(1, 23)), "yyyy-MM-dd hh:mm:ss.zzz");
        ASSERT_TRUE(stamp.isValid()) << line.left(30).constData();
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        EXPECT_EQ(line.mid(24, 14), QByteArray("] [LOG_INFO] {"));
    }
    // Pairs: logBoth's line, then the formatted one of the same text.
    EXPECT_EQ(lines[0].mid(25), lines[1].mid(25));
    EXPECT_EQ(lines[2].mid(25), lines[3].mid(25));
    const QByteArray cut = lines[0].mid(38, lines[0].size() - 39);
    EXPECT_EQ(cut.size(), 2 + 2729 * 3); // the next character did not fit in 8191 bytes
    EXPECT_TRUE(longText.startsWith(cut));
    EXPECT_TRUE(lines[2].endsWith("{bad \xef\xbf\xbd\xef\xbf\xbd byte}")) << lines[2].constData();
}
