// logBoth: one message, unchanged, at its level on the console and in the log file.
#include "LogBoth.h"
#include "Logger.h"

#include <QDate>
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
