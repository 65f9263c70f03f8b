/*
 * Runs whole-file saves, a streamed save, INI edits and a path check on real files, then reads the
 * results back from disk. A save must either replace its target completely or leave the old bytes
 * as they were. To make a write fail on demand, the save is wrapped in a lambda and run under a
 * file size limit, where 0 stands for a lambda that returned false. Each test builds its own
 * temporary folder, so they share no state.
 */
#include "SafeSave.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using tarvotest::fileBytes;
using tarvotest::runUnderFileSizeLimit;

TEST(SafeSave, WritesAndReplacesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.csv");
    QString error;
    ASSERT_TRUE(saveFileContents(path, "first", &error)) << error.toStdString();
    ASSERT_TRUE(saveFileContents(path, "second,line\n", &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("second,line\n"));
}

TEST(SafeSave, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.xml");
    // The 3000 old bytes fit under the 4096 limit used below and the 200000 new ones do not, so
    // the new data alone causes the failure.
    const QByteArray old(3000, 'o');
    ASSERT_TRUE(saveFileContents(path, old));
    const QByteArray big(200000, 'n');

    EXPECT_EQ(runUnderFileSizeLimit(4096, [&] { return saveFileContents(path, big); }), 0);
    EXPECT_EQ(fileBytes(path), old);

    // A streaming writer on QSaveFile fails the same way at commit time.
    EXPECT_EQ(runUnderFileSizeLimit(4096, [&] {
                  QSaveFile file(path);
                  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
                      return false;
                  QTextStream out(&file);
                  for (int i = 0; i < 20000; ++i)
                      out << "row," << i << '\n';
                  // The stream buffers text, so the commit takes it along with the file: rows
                  // still in the buffer must be written before the temporary is renamed. About 189
                  // kB of rows hit the limit here.
                  return commitSaveFile(file, out);
              }),
              0);
    EXPECT_EQ(fileBytes(path), old);
}

TEST(SafeSave, RefusesAFolderThatDoesNotExist)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(saveFileContents(dir.filePath("missing/x.txt"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(saveFileContents(QString(), "x", &error));
}

TEST(SafeSave, IniChangesNeverLeaveAShortFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    QByteArray old = "[keep]\ntype=8\n";
    for (int i = 0; i < 200; ++i)
        old += QStringLiteral("[chart%1]\ntype=8\n").arg(i).toUtf8();
    ASSERT_TRUE(saveFileContents(path, old));
    // The slash in the key makes the name a section of its own. A section [new] holding type=8
    // needs at least 12 more bytes, and the limit below leaves 4.
    const auto addChart = [&](const QString& name) {
        return saveIniSettings(path, "UTF-8", [&](QSettings& s) { s.setValue(name + QStringLiteral("/type"), 8); });
    };

    // Room for the old catalogue but not for the new one: it stays whole.
    EXPECT_EQ(runUnderFileSizeLimit(old.size() + 4, [&] { return addChart(QStringLiteral("new")); }), 0);
    EXPECT_EQ(fileBytes(path), old);

    ASSERT_TRUE(addChart(QStringLiteral("图卡")));
    QSettings s(path, QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    // The 200 numbered charts, keep and the chart just added make 202; the rejected new is not
    // among them.
    EXPECT_EQ(s.childGroups().size(), 202);
    EXPECT_EQ(s.value(QStringLiteral("图卡/type")).toInt(), 8);
    EXPECT_EQ(s.value(QStringLiteral("keep/type")).toInt(), 8);
}

TEST(SafeSave, PathsThroughLinksOutOfTheFolderAreRefused)
{
    QTemporaryDir app, outside;
    ASSERT_TRUE(QDir().mkpath(app.filePath("Charts/8/real")));
    ASSERT_TRUE(saveFileContents(outside.filePath("victim.png"), "victim"));
    ASSERT_TRUE(QFile::link(outside.filePath("victim.png"), app.filePath("Charts/8/linked.png")));
    ASSERT_TRUE(QFile::link(outside.path(), app.filePath("Charts/8/away")));
    ASSERT_TRUE(QFile::link(app.filePath("Charts/8/real"), app.filePath("Charts/8/inside")));
    // The target is never created, and although it would lie inside the folder, the link must
    // still be refused.
    ASSERT_TRUE(QFile::link(app.filePath("gone"), app.filePath("Charts/8/dangling.png")));

    // The last path climbs from Charts to the app folder and on to its parent, so it leaves
    // without any link.
    struct Case { const char* rel; bool inside; } cases[] = {
        {"Charts/8/real/roi.csv", true},
        {"Charts/8/new/deeper/0.xml", true},   // folders still to be made
        {"Charts/8/inside/roi.csv", true},     // a link that stays in the folder
        {"Charts/8/linked.png", false},
        {"Charts/8/away/roi.csv", false},
        {"Charts/8/away/new/0.xml", false},
        {"Charts/8/dangling.png", false},
        {"Charts/../../x.csv", false},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_EQ(pathStaysInside(app.path(), app.filePath(c.rel), &why), c.inside) << c.rel;
        EXPECT_EQ(why.isEmpty(), c.inside) << c.rel;
    }
    // The root itself has to exist, even for a path that lies below it by name.
    EXPECT_FALSE(pathStaysInside(app.filePath("missing"), app.filePath("missing/x")));
}

// A save killed before its rename leaves its temporary beside the file (a
// named one where the file system has no anonymous temporaries, or one
// caught between naming and renaming); the next save of that file removes
// it. Names that merely look alike are kept.
TEST(SafeSave, TheNextSaveRemovesTheTemporaryOfAKilledOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out_summary.csv"));
    ASSERT_TRUE(saveFileContents(path, "old"));
    // The names to be removed end in a dot and six characters mixing letters and digits. Of the
    // kept ones, backup also has six but is all lowercase letters, bak has three, Ab12Cd7 has
    // seven, and other.csv is a different file.
    const QStringList killed = {QStringLiteral("out_summary.csv.Qx7Tz2"), QStringLiteral("out_summary.csv.a1b2c3")};
    const QStringList kept = {QStringLiteral("out_summary.csv.backup"), QStringLiteral("out_summary.csv.bak"),
                              QStringLiteral("other.csv.Ab12Cd"), QStringLiteral("out_summary.csv.Ab12Cd7")};
    for (const QString& name : killed + kept)
        ASSERT_TRUE(tarvotest::writeBytes(dir.filePath(name), "half"));

    ASSERT_TRUE(saveFileContents(path, "new"));
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    for (const QString& name : killed)
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();

    // A streaming writer clears them the same way, and so does a failed save.
    ASSERT_TRUE(tarvotest::writeBytes(dir.filePath(killed[0]), "half"));
    // The one-byte limit makes this save fail, yet the leftover must be gone afterwards and the
    // target must still hold its previous content.
    EXPECT_EQ(runUnderFileSizeLimit(1, [&] { return saveFileContents(path, QByteArray(4096, 'n')); }), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(killed[0])));
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
}
