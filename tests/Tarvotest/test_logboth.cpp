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

} // namespace

TEST(LogBoth, SameTextAtItsLevelInBothLogs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldPath = Logger::instance()->path();
    const int oldLevel = Logger::instance()->level();
    Logger::instance()->setPath(dir.path());
    Logger::instance()->setLevel(LOG_INFO);
    g_console.clear();
    const QtMessageHandler old = qInstallMessageHandler(capture);

    // Per-cent signs are text, not conversions; Chinese text stays UTF-8.
    const QString text = QString::fromUtf8("100% of %s %d 密度文件");
    logBoth(LOG_WARN, text);
    logBoth(LOG_DEBUG, QStringLiteral("below the level"));

    qInstallMessageHandler(old);
    const QString file = dir.path() + "/Tarvotest_" + QDate::currentDate().toString("yyyyMMdd") + ".log";
    QFile f(file);
    const bool opened = f.open(QIODevice::ReadOnly);
    const QByteArray written = opened ? f.readAll() : QByteArray();
    Logger::instance()->setPath(oldPath);
    Logger::instance()->setLevel(oldLevel);

    ASSERT_TRUE(opened) << file.toStdString();
    const QList<QByteArray> lines = written.trimmed().split('\n');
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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oldPath = Logger::instance()->path();
    const int oldLevel = Logger::instance()->level();
    Logger::instance()->setPath(dir.path());
    Logger::instance()->setLevel(LOG_DEBUG);
    const QtMessageHandler old = qInstallMessageHandler(capture);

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

    qInstallMessageHandler(old);
    QFile f(dir.path() + "/Tarvotest_" + QDate::currentDate().toString("yyyyMMdd") + ".log");
    const bool opened = f.open(QIODevice::ReadOnly);
    const QByteArray written = opened ? f.readAll() : QByteArray();
    Logger::instance()->setPath(oldPath);
    Logger::instance()->setLevel(oldLevel);

    ASSERT_TRUE(opened);
    const QList<QByteArray> lines = written.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QByteArray& line = lines[i];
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
