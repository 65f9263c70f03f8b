// Program start-up as a subprocess in a temporary application folder: the
// language word of config.ini, a missing, empty or unreadable config.ini,
// and the exit code. Also the translator in-process.
#include "AppFolder.h"
#include "MainPage/Translator.h"
#include "MaterialUI/Device.h"
#include "Profile.h"
#include "ProgramStart.h"
#include "ResultPages/ResultSaveInterface.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The ASSERT inside ends only this helper when the write fails. The calling test goes on, and then
// starts the program in a folder without the intended config.ini.
void writeConfig(const QString& dir, const QByteArray& body)
{
    ASSERT_TRUE(tarvotest::writeBytes(QDir(dir).filePath(QStringLiteral("config.ini")), body));
}

} // namespace

// Each case starts the program in a fresh folder and judges it by its output. The word matches
// whatever its case but is otherwise taken exactly: "english" loads en.qm, while "English\n" is
// refused because the line break is not trimmed. A refused word loads no catalogue, yet the
// program must still be running.
TEST(Startup, LanguageWords)
{
    // Without the built program every case would fail for the same reason, so the test stops here
    // and prints the path it looked for.
    ASSERT_TRUE(QFile::exists(programPath())) << programPath().toStdString();
    // expect must appear in the output. unexpected must not, and nullptr skips that check.
    struct Case { const char* name; bool hasFile; QByteArray body; const char* expect; const char* unexpected; };
    const Case cases[] = {
        {"no file", false, "", "zh.qm", nullptr},
        {"empty", true, "", "zh.qm", "language set not exist"},
        {"English", true, "English", "en.qm", "please set language path"},
        {"english", true, "english", "en.qm", nullptr},
        {"CHINESE", true, "CHINESE", "zh.qm", nullptr},
        {"line break", true, "English\n", "please set language path", "catalogue loaded"},
        {"other word", true, "Deutsch", "please set language path", "catalogue loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // A missing file and an empty one are different cases. Both end with zh.qm, but only the
        // missing file may print "language set not exist".
        if (c.hasFile)
            writeConfig(dir.path(), c.body);
        const StartRun run = startIn(dir.path());
        ASSERT_TRUE(run.started);
        EXPECT_TRUE(run.running) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QLatin1String(c.expect))) << run.output.toStdString();
        if (c.unexpected) {
            EXPECT_FALSE(run.output.contains(QLatin1String(c.unexpected)));
        }
        // The case without a file has two lines to prove: zh.qm through expect, and here the
        // notice that no language was set.
        if (!c.hasFile) {
            EXPECT_TRUE(run.output.contains(QLatin1String("language set not exist")));
        }
        EXPECT_FALSE(run.output.contains(QLatin1String("failed to load component"))) << run.output.toStdString();
    }
}

// The start-up lines name the application folder and its config.ini as
// they are.
TEST(Startup, FolderLinesNameTheFolderAsItIs)
{
    ASSERT_TRUE(QFile::exists(programPath())) << programPath().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The canonical path has symbolic links resolved. If the temporary folder lies behind a link,
    // the program may print the resolved name, and a comparison with the unresolved one would then
    // fail.
    const QString folder = QDir(dir.path()).canonicalPath();
    const StartRun run = startIn(folder);
    ASSERT_TRUE(run.started);
    const QString& output = run.output;
    const QStringList lines = output.split(QLatin1Char('\n'));
    // The output is split into lines first, so contains compares whole lines. Quotes, a trailing
    // slash or other extra text around the folder name would fail the test.
    EXPECT_TRUE(lines.contains(QStringLiteral("In main appDir = ") + folder)) << output.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("languageProfile = ") + folder + QStringLiteral("/config.ini")))
        << output.toStdString();
}

// A directory also counts as existing under that name, so a bare existence check would take it for
// a config file. The program must treat it like a missing file: print the notice and keep running.
TEST(Startup, FolderNamedConfigIsNoConfig)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("config.ini")));
    const StartRun run = startIn(dir.path());
    EXPECT_TRUE(run.running);
    EXPECT_TRUE(run.output.contains(QLatin1String("language set not exist")));
}

TEST(Startup, UnreadableConfigEndsWithMinusOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeConfig(dir.path(), "English");
    // QTemporaryDir creates its folder for the owner alone. Others need read and execute
    // permission here, or the user 65534 chosen below could not even enter the folder, and the
    // test would not reach the unreadable file.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup);
    // Empty permissions take reading away from the owner too, so a run as an ordinary user needs
    // no wrapper. This has to come after the file is written.
    QFile::setPermissions(QDir(dir.path()).filePath(QStringLiteral("config.ini")), QFileDevice::Permissions());
    QStringList wrapper;
    if (geteuid() == 0) {
        // The superuser reads every file: run the program as nobody.
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv";
        // Both ids change and the supplementary groups are dropped, so that no group right of root
        // remains to the program.
        wrapper = QStringList({setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups")});
    }
    const StartRun run = startIn(dir.path(), wrapper);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.running);
    // Only the low eight bits of an exit code reach the parent process: -1 & 0xFF = 255.
    EXPECT_EQ(run.exitCode, 255) << run.output.toStdString();   // -1
    EXPECT_FALSE(run.output.contains(QLatin1String("catalogue loaded")));
}

// Works on the shared Translator, so the order of the steps matters. The signal count of 0 after
// the first load holds only if nothing earlier in this process has loaded a language.
TEST(TranslatorTest, LoadsAndSignals)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    Translator* t = Translator::instance();
    EXPECT_EQ(t->emptyStr(), QStringLiteral(" "));
    QSignalSpy changed(t, &Translator::languageChanged);
    EXPECT_TRUE(t->loadLanguage(QStringLiteral("English")));   // the first load is silent
    EXPECT_EQ(changed.count(), 0);
    // Loading the same language again still signals: the count follows successful loads, not
    // changes of language.
    EXPECT_TRUE(t->loadLanguage(QStringLiteral("ENGLISH")));
    EXPECT_EQ(changed.count(), 1);
    // A trailing space or an empty word is refused. Neither emits the signal, so the count stays
    // at 1.
    EXPECT_FALSE(t->loadLanguage(QStringLiteral("English ")));
    EXPECT_FALSE(t->loadLanguage(QString()));
    EXPECT_EQ(changed.count(), 1);
    // Texts of the program and of the libraries follow the catalogue.
    QCoreApplication::installTranslator(t);
    // The translator is installed once. The later load swaps the catalogue inside the same object,
    // and these functions return the new texts without a second install.
    EXPECT_EQ(Profile::testName(1), QStringLiteral("SFR Test"));
    EXPECT_EQ(chartTypeName(-1), QStringLiteral("unkown"));
    EXPECT_TRUE(t->loadLanguage(QStringLiteral("chinese")));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(Profile::testName(1), QStringLiteral("SFR测试"));
    EXPECT_EQ(chartTypeName(-1), QStringLiteral("未知"));
    EXPECT_EQ(chartTypeName(9), QStringLiteral("ESFR"));

    // setLanguage remembers the word in config.ini of the application folder
    // only when that file exists.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setAppFolder(folder.path());
    const QString config = folder.filePath(QStringLiteral("config.ini"));
    // Index 1 stands for English. The index changes although there is no file, and the call must
    // not create one.
    t->setLanguage(1);
    EXPECT_EQ(Translator::languageIndex(), 1);
    EXPECT_FALSE(QFile::exists(config));
    ASSERT_TRUE(tarvotest::writeBytes(config, "Chinese"));
    t->setLanguage(1);
    QByteArray word;
    ASSERT_TRUE(tarvotest::readBytes(config, &word));
    EXPECT_EQ(word, QByteArray("English"));
    // 7 has no language of its own here: the index is kept as given, while the word written to the
    // file is "Chinese".
    t->setLanguage(7);
    EXPECT_EQ(Translator::languageIndex(), 7);
    ASSERT_TRUE(tarvotest::readBytes(config, &word));
    EXPECT_EQ(word, QByteArray("Chinese"));
    // The folder and the translator are shared by the whole process. Left in place, they would
    // point later tests at a deleted folder and change the source texts those tests expect.
    setAppFolder(QString());
    QCoreApplication::removeTranslator(t);
}

// A language choice that cannot be written is told to the operator, and the
// old word stays.
TEST(Translator, FailedWriteOfTheLanguageIsReported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setAppFolder(folder.path());
    const QString config = folder.filePath(QStringLiteral("config.ini"));
    ASSERT_TRUE(tarvotest::writeBytes(config, "Chinese"));
    RecordingNotifier notes;
    setNotifier(&notes);
    // The limit of 3 bytes is below the 7 bytes of "English", so the write cannot complete. The
    // lambda is true only for exactly one message, of kind Critical, and that gives the expected
    // 1.
    EXPECT_EQ(tarvotest::runUnderFileSizeLimit(3, [&] {
                  Translator::instance()->setLanguage(1);
                  return notes.messages.size() == 1 && notes.messages[0].kind == Notifier::Critical;
              }),
              1);
    // The recorder is a local object and must be unregistered before it goes out of scope.
    setNotifier(nullptr);
    QByteArray word;
    ASSERT_TRUE(tarvotest::readBytes(config, &word));
    EXPECT_EQ(word, QByteArray("Chinese"));
    setAppFolder(QString());
}

// Window buttons, message boxes, chart families and device names read from
// the English and Chinese catalogues.
TEST(Translator, WindowsControlsAndChartFamiliesFollowTheCatalogue)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    Translator* t = Translator::instance();
    QCoreApplication::installTranslator(t);
    // source is the lookup key within its context, and may itself be English or Chinese. translate
    // returns the key when no entry matches, so rows whose text differs from it, such as "about"
    // giving "About", show that the catalogue is in use.
    struct Row { const char* context; const char* source; const char* en; const char* zh; };
    const Row rows[] = {
        {"AppWindow", "Next", "Next", "下一步"},
        {"AppWindow", "Cancel", "Cancel", "取消"},
        {"MessageDlg", "OK", "OK", "确定"},
        {"MessageDlg", "Cancel", "Cancel", "取消"},
        {"MessageDlg", "Prompt", "Prompt", "提示"},
        {"Chart", "分辨率测试卡", "Resolution Charts", "分辨率测试卡"},
        {"ThumbView", "about", "About", "关于..."},
        {"LanguageSetting", "Chinese", "Chinese", "中文"},
        {"Advertisement", "关闭广告", "CLOSE", "关闭广告"},
        {"ImgPreview", "Error", "Error", "错误"},
    };
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("English")));
    for (const Row& r : rows)
        EXPECT_EQ(QCoreApplication::translate(r.context, r.source), QString::fromUtf8(r.en)) << r.context << r.source;
    EXPECT_EQ(Device::nameFor(Device::Computer), QStringLiteral("computer"));
    // A failed load would leave the English texts active and make every row below fail, hence the
    // ASSERT.
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("Chinese")));
    for (const Row& r : rows)
        EXPECT_EQ(QCoreApplication::translate(r.context, r.source), QString::fromUtf8(r.zh)) << r.context << r.source;
    EXPECT_EQ(Device::nameFor(Device::Computer), QStringLiteral("电脑"));
    // An unknown device still gets a general name instead of an empty one.
    EXPECT_EQ(Device::nameFor(Device::Unknown), QStringLiteral("设备"));
    QCoreApplication::removeTranslator(t);
}
