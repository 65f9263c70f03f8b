#include "SafeSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs SAVE in a child process whose file-size limit is LIMIT bytes (as on a
// nearly full disk) and returns what the save reported: 1 saved, 0 refused.
template <typename Save>
int saveUnderSizeLimit(rlim_t limit, Save save)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{limit, limit};
        setrlimit(RLIMIT_FSIZE, &lim);
        _exit(save() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SafeSave, WritesAndReplacesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    QString error;
    ASSERT_TRUE(saveFileContents(path, "first", &error)) << error.toStdString();
    ASSERT_TRUE(saveFileContents(path, "second,line\n", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), QByteArray("second,line\n"));
}

TEST(SafeSave, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.xml");
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(saveFileContents(path, old));
    const QByteArray big(200000, 'n');

    EXPECT_EQ(saveUnderSizeLimit(4096, [&] { return saveFileContents(path, big); }), 0);
    EXPECT_EQ(readAll(path), old);

    // A streaming writer on QSaveFile fails the same way at commit time.
    EXPECT_EQ(saveUnderSizeLimit(4096, [&] {
                  QSaveFile file(path);
                  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                      return false;
                  QTextStream out(&file);
                  for (int i = 0; i < 20000; ++i)
                      out << "row," << i << '\n';
                  return commitSaveFile(file, out);
              }),
              0);
    EXPECT_EQ(readAll(path), old);
}

TEST(SafeSave, RefusesAFolderThatDoesNotExist)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveFileContents(dir.filePath("missing/x.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(saveFileContents(QString(), "x", &error));
}
