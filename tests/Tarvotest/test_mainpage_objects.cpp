// The main page's C++ objects: the chart catalogue listing (suffix rules on
// a fixture folder), the family names in both languages, the tester start
// through a stand-in tester that records its arguments, file URLs, the user
// manual, the picture-show listing and the progress relay.
#include "MainPage/Advertisement.h"
#include "AppFolder.h"
#include "MainPage/Chart.h"
#include "MainPage/HelpDoc.h"
#include "MainPage/ProgressShow.h"
#include "MainPage/Translator.h"

#include "Notifier.h"
#include "RecordingNotifier.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path)
{
    ASSERT_TRUE(tarvotest::writeBytes(path, "x")) << path.toStdString();
}

QStringList names(const QVariantList& paths)
{
    QStringList out;
    for (const QVariant& p : paths)
        out << QFileInfo(p.toString()).fileName();
    return out;
}

// Puts a test folder in place of the application folder for one scope.
struct AppFolderScope
{
    explicit AppFolderScope(const QString& path) { setAppFolder(path); }
    ~AppFolderScope() { setAppFolder(QString()); }
};

// Receives the URLs the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(ChartCatalogue, ListsOnlyFilesWithTheSixPictureSuffixes)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    const QString family = app.path() + QStringLiteral("/Charts/3");
    ASSERT_TRUE(QDir().mkpath(family));
    for (const char* f : {"a.JPG", "B.png", "c.Jpg", "d.jpeg", "e.txt", "nodot", "g.BMP", "h.tar.png", "config.ini"})
        touch(family + QLatin1Char('/') + QLatin1String(f));
    ASSERT_TRUE(QDir(family).mkdir(QStringLiteral("f.jpg")));   // a folder is no picture

    const AppFolderScope scope(app.path());
    Chart chart;
    QSignalSpy changed(&chart, &Chart::chartsChanged);
    QSignalSpy typeSignal(&chart, &Chart::typeChanged);
    chart.setType(3);
    EXPECT_EQ(names(chart.getCharts()), QStringList({"a.JPG", "B.png", "g.BMP", "h.tar.png"}));
    EXPECT_EQ(chart.getCharts().first().toString(), family + QStringLiteral("/a.JPG"));
    // Choosing the same family again rebuilds and announces the list again.
    chart.setType(3);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(typeSignal.count(), 0);
    EXPECT_EQ(chart.getType(), 3);

    // A family without a folder has no pictures, and still announces it.
    chart.setType(5);
    EXPECT_TRUE(chart.getCharts().isEmpty());
    EXPECT_EQ(changed.count(), 3);
}

TEST(ChartCatalogue, FamilyNamesFollowTheCatalogue)
{
    Q_INIT_RESOURCE(tarvotest_translations);
    Translator* t = Translator::instance();
    QCoreApplication::installTranslator(t);
    Chart chart;
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("English")));
    QVariantList list = chart.getTypeList();
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(0).toString(), QStringLiteral("Resolution Charts"));
    EXPECT_EQ(list.at(5).toString(), QStringLiteral("ColorChecker"));
    EXPECT_EQ(list.at(8).toString(), QStringLiteral("Custom Charts"));
    // The names the navigation column reads one by one after a switch.
    EXPECT_EQ(chart.familyName(5), QStringLiteral("ColorChecker"));
    EXPECT_EQ(chart.familyName(9), QString());
    EXPECT_EQ(chart.familyName(-1), QString());
    // A list written from outside is replaced at the next read.
    chart.setTypeList({QStringLiteral("x")});
    ASSERT_TRUE(t->loadLanguage(QStringLiteral("Chinese")));
    list = chart.getTypeList();
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(5).toString(), QStringLiteral("颜色还原测试卡"));
    QCoreApplication::removeTranslator(t);
}

TEST(ChartCatalogue, StartsOnlyTheTesterBesideTheProgramWithTheLanguageIndex)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    const QString record = app.path() + QStringLiteral("/args.txt");
    const QString tester = QDir(app.path()).filePath(Chart::testerName());
    ASSERT_TRUE(tarvotest::writeBytes(
        tester, QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(record).toUtf8()));
    QFile::setPermissions(tester, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const AppFolderScope scope(app.path());
    Chart chart;
    EXPECT_EQ(chart.getRootPath(), app.path());

    struct Case { int index; const char* path; QByteArray expect; };
    const Case cases[] = {
        {1, "/bin/false", "1|"},                       // whatever QML asks for, the tester starts
        {0, "", "0|"},
        {1, "../Morvast", "1|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QFile::remove(record);
        Translator::setLanguageIndex(c.index);
        EXPECT_TRUE(chart.startTarget(QString::fromLatin1(c.path)));
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(record) && clock.elapsed() < 5000)
            QThread::msleep(20);
        QByteArray args;
        ASSERT_TRUE(tarvotest::readBytes(record, &args));
        EXPECT_EQ(args, c.expect);
    }
    Translator::setLanguageIndex(0);

    // No tester beside the program: nothing starts, and the caller learns it.
    QFile::remove(tester);
    EXPECT_FALSE(chart.startTarget(tester));
}

TEST(ChartCatalogue, FileUrlsBecomeLocalPaths)
{
    Chart chart;
    const QString odd = QStringLiteral("/tmp/图 像/a#b%20c.jpg");
    EXPECT_EQ(chart.localPath(QUrl::fromLocalFile(odd)), odd);
    EXPECT_EQ(chart.localPath(QUrl(QStringLiteral("file:///tmp/x%20y.png"))), QStringLiteral("/tmp/x y.png"));
    EXPECT_EQ(chart.localPath(QUrl(QStringLiteral("http://host/a.png"))), QString());
    EXPECT_EQ(chart.localPath(QUrl()), QString());
}

TEST(HelpDocument, OpensTheManualBesideTheProgramOrSaysWhereItIs)
{
    RecordingNotifier rec;
    setNotifier(&rec);
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");

    HelpDoc help;
    EXPECT_EQ(help.getSzHelpPath(), QDir(QCoreApplication::applicationDirPath()).filePath(HelpDoc::manualName()));

    QTemporaryDir dir;
    const QString manual = dir.path() + QStringLiteral("/使用 说明.html");
    touch(manual);
    QSignalSpy changed(&help, &HelpDoc::szHelpPathChanged);
    help.setSzHelpPath(manual);
    help.setSzHelpPath(manual);
    EXPECT_EQ(changed.count(), 2);

    EXPECT_TRUE(help.openHelpDoc());
    EXPECT_TRUE(help.openHelpDoc());
    ASSERT_EQ(desktop.urls.size(), 2);
    EXPECT_EQ(desktop.urls.first().toLocalFile(), manual);
    EXPECT_TRUE(rec.messages.isEmpty());

    // Removed: nothing is opened and the operator learns where it was looked for.
    QFile::remove(manual);
    EXPECT_FALSE(help.openHelpDoc());
    EXPECT_EQ(desktop.urls.size(), 2);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages.first().text.contains(manual));

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    setNotifier(nullptr);
}

TEST(PictureShow, ListsThePicturesOfTheAdvertiseFolderInNameOrder)
{
    QTemporaryDir app;
    const AppFolderScope scope(app.path());
    Advertisement ad;
    EXPECT_TRUE(ad.advertiseFromLocal().isEmpty());   // no folder

    const QString folder = app.path() + QStringLiteral("/advertise");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* f : {"c.PNG", "a.jpg", "B.bmp", "notes.txt", "d.gif"})
        touch(folder + QLatin1Char('/') + QLatin1String(f));
    const QVariantList first = ad.advertiseFromLocal();
    EXPECT_EQ(names(first), QStringList({"a.jpg", "B.bmp", "c.PNG"}));
    EXPECT_EQ(ad.advertiseFromLocal(), first);
}

TEST(ProgressRelay, ReachesTheRegisteredInstanceOnly)
{
    ProgressShow::notify(0.5f, QStringLiteral("nobody"));   // no instance: logged, nothing else
    auto* first = new ProgressShow();
    ProgressShow second;
    QSignalSpy a(first, &ProgressShow::progressNotify);
    QSignalSpy b(&second, &ProgressShow::progressNotify);
    ProgressShow::setBacker(first);
    ProgressShow::setBacker(&second);                      // the last registration wins
    ProgressShow::notify(0.25f, QStringLiteral("locating"));
    EXPECT_EQ(a.count(), 0);
    ASSERT_EQ(b.count(), 1);
    EXPECT_FLOAT_EQ(b.first().at(0).toFloat(), 0.25f);
    EXPECT_EQ(ProgressShow::lastMessage(), QStringLiteral("locating"));

    // A registered page that goes away takes its registration with it.
    ProgressShow::setBacker(first);
    delete first;
    ProgressShow::notify(0.75f, QStringLiteral("after"));
    EXPECT_EQ(b.count(), 1);
    EXPECT_EQ(ProgressShow::lastMessage(), QStringLiteral("locating"));
}

#include "test_mainpage_objects.moc"
