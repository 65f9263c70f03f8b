// Every reader of a file the operator chose refuses anything but a regular
// file of bounded size: a directory, a FIFO (which would block the reader
// for ever), a link to /dev/zero (which would be read until memory runs out)
// and an oversized file. Each reader meets each special file; the reader
// gives its usual failure and returns at once.
#include "../Vantor/UnreadableFile.h"
#include "AppFolder.h"
#include "CustomVantor.h"
#include "MainPage/LibraryNotifiers.h"
#include "ReadImg.h"
#include "RecordingNotifier.h"
#include "ResultPages/SaveResultVBB.h"
#include "SFRSetting.h"
#include "RoiLists.h"
#include "ScalarGrid.h"
#include "SettingPage/SetPageData.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/gdcwSet/TaggedNumberFile.h"
#include "StatusCodes.h"
#include "TestSupport.h"
#include "UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Makes a special file at PATH; false when the kind could not be made.
using Maker = std::function<bool(const QString& path)>;

struct Special
{
    const char* name;
    Maker make;
};

const std::vector<Special>& specials()
{
    static const std::vector<Special> s = {
        {"directory", [](const QString& p) { return QDir().mkpath(p); }},
        {"fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
        {"oversized", [](const QString& p) {
             // Sparse: no disk space, but larger than any text table.
             QFile f(p);
             return f.open(QIODevice::WriteOnly) && f.resize(kMaxTextFileBytes + 1);
         }},
    };
    return s;
}

// One reader: reads PATH and says whether it refused it.
struct Reader
{
    const char* name;
    std::function<bool(const QString& dir, const QString& path)> refuses;
    // Where the reader looks for its file, given the test folder.
    std::function<QString(const QString& dir)> pathIn;
};

QString plain(const QString& dir, const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); }

std::vector<Reader> readers()
{
    return {
        {"density and colour text import",
         [](const QString&, const QString& p) {
             TaggedNumberFile f;
             QString error;
             return f.read(p, {QStringLiteral("data(density):")}, &error) != 0 && !error.isEmpty();
         },
         [](const QString& d) { return plain(d, "density.txt"); }},
        {"colour CSV table",
         [](const QString&, const QString& p) {
             CvScalar** table = nullptr;
             int rows = 0, cols = 0;
             QString error;
             return InputStdColor::CSVFileRead(p, &table, &rows, &cols, 0, &error) != 0 && table == nullptr;
         },
         [](const QString& d) { return plain(d, "colour.csv"); }},
        {"density list of a setting",
         [](const QString&, const QString& p) {
             QVector<float> out{1.0f};
             return !BaseSetting::readDensityFile(p, out) && out == QVector<float>{1.0f};
         },
         [](const QString& d) { return plain(d, "den.txt"); }},
        {"colour list of a setting",
         [](const QString&, const QString& p) {
             QVector<cv::Scalar> out;
             return !BaseSetting::readColorFile(p, out) && out.isEmpty();
         },
         [](const QString& d) { return plain(d, "col.txt"); }},
        {"settings file",
         [](const QString& d, const QString&) {
             SFRSetting s(nullptr);
             s.appDir = d;
             return s.read(QStringLiteral("img"), QStringLiteral("roi")) < 0;
         },
         [](const QString& d) { return QDir(d).filePath(QStringLiteral("Charts/8/img/roi.xml")); }},
        {"ROI file",
         [](const QString& d, const QString&) {
             RoiLists l(nullptr);
             l.appDir = d;
             l.load(QDir(d).filePath(QStringLiteral("img.png")));
             return l.roiList.isEmpty();
         },
         [](const QString& d) { return QDir(d).filePath(QStringLiteral("Charts/8/img/roi.csv")); }},
        {"summary report",
         [](const QString& d, const QString&) {
             SaveResultVBB r;
             r.setPath(QDir(d).filePath(QStringLiteral("report")));
             return r.startRead() != 0;
         },
         [](const QString& d) { return plain(d, "report_summary.csv"); }},
        {"photograph",
         [](const QString&, const QString& p) {
             QImage img(4, 4, QImage::Format_RGB888);
             readImgFromPath(p, img);
             return img.isNull();
         },
         [](const QString& d) { return plain(d, "photo.png"); }},
    };
}

} // namespace

TEST(UserFiles, EveryReaderRefusesSpecialFilesAtOnce)
{
    for (const Reader& reader : readers()) {
        for (const Special& special : specials()) {
            SCOPED_TRACE(std::string(reader.name) + " / " + special.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = reader.pathIn(dir.path());
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            ASSERT_TRUE(special.make(path));
            EXPECT_FALSE(checkUserFile(path, kMaxTextFileBytes));
            EXPECT_TRUE(reader.refuses(dir.path(), path));
        }
    }
}

TEST(UserFiles, RegularFilesWithinTheLimitAreRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(tarvotest::writeBytes(path, QByteArray("rows: 1\n")));
    QByteArray bytes;
    QString why;
    EXPECT_TRUE(readUserFile(path, 8, &bytes, &why)) << why.toStdString();
    EXPECT_EQ(bytes, QByteArray("rows: 1\n"));
    EXPECT_FALSE(readUserFile(path, 7, &bytes, &why));  // one byte over
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(why.contains(path));
    // A link to a regular file is followed.
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(readUserFile(link, 8, &bytes));
    EXPECT_FALSE(readUserFile(dir.filePath(QStringLiteral("missing.txt")), 8, &bytes, &why));
    EXPECT_FALSE(readUserFile(QString(), 8, &bytes, &why));
}

namespace {

// Watches a FIFO while an importer runs: whenever some reader has it open
// (an importer that opened it instead of looking at its type first), a
// writer is opened and closed at once, which ends that reader's wait with
// an empty file. So a faulty importer fails the test instead of hanging it.
class FifoWatch
{
public:
    explicit FifoWatch(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] {
            while (!m_done) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {   // only possible while a reader has it open
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        })
    {
    }
    ~FifoWatch()
    {
        m_done = true;
        m_thread.join();
    }
    bool opened() const { return m_opened; }

private:
    QByteArray m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// A path an operator may pick that is no regular readable file, and the
// words the message must use for it.
struct Refused
{
    const char* name;
    UserFileRefusal kind;
    const char* words;   // in the program's source language
    // Puts the thing at PATH (or says where one is); empty when none can be made.
    std::function<QString(const QTemporaryDir& dir, const QString& path)> make;
};

std::vector<Refused> refusedPaths()
{
    return {
        {"FIFO", UserFileRefusal::Pipe, "管道",
         [](const QTemporaryDir&, const QString& p) {
             return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
         }},
        {"folder", UserFileRefusal::Folder, "文件夹",
         [](const QTemporaryDir&, const QString& p) { return QDir().mkpath(p) ? p : QString(); }},
        {"device", UserFileRefusal::Device, "设备",
         [](const QTemporaryDir&, const QString& p) { return QFile::link(QStringLiteral("/dev/null"), p) ? p : QString(); }},
        {"missing file", UserFileRefusal::Missing, "不存在",
         [](const QTemporaryDir&, const QString& p) { return p; }},
        {"dangling link", UserFileRefusal::Missing, "不存在",
         [](const QTemporaryDir& d, const QString& p) {
             return QFile::link(d.filePath(QStringLiteral("gone.csv")), p) ? p : QString();
         }},
        {"unreadable file", UserFileRefusal::Unreadable, "无法读取",
         [](const QTemporaryDir& d, const QString&) { return unreadableFile(d); }},
    };
}

// One importer of the settings pages: imports PATH with the operator's
// notifier REC installed and says whether it kept what it had loaded before.
struct Importer
{
    const char* name;
    const char* file;   // the name the operator picks
    std::function<bool(const QString& path, RecordingNotifier& rec)> importKeeps;
};

std::vector<Importer> importers(const QTemporaryDir& app)
{
    auto pageImport = [&app](int idx, int rows, int cols) {
        return [&app, idx, rows, cols](const QString& path, RecordingNotifier& rec) {
            setAppFolder(app.path());
            SetPageData page;
            page.askForDefaultPara(5, 7);   // the colour family, nothing loaded
            page.setBlkNums(rows, cols);
            g_vecDensity = {0.25f};
            QSignalSpy colours(&page, &SetPageData::fillinDefaultParaClr);
            QSignalSpy densities(&page, &SetPageData::fillinDefaultParaDen);
            rec.fileAnswer = path;
            page.fileOpenDlg(nullptr, idx);
            InputStdColor::freeTables();
            setAppFolder(QString());
            return colours.isEmpty() && densities.isEmpty() && g_vecDensity == QVector<float>{0.25f};
        };
    };
    return {
        {"colour CSV file of the colour pages", "colours.csv", pageImport(3, 4, 6)},
        {"colour text file of the colour pages", "colours.txt", pageImport(3, 4, 6)},
        {"density file of the colour page", "densities.txt", pageImport(243, 4, 6)},
        {"density file of the grey page", "grey.txt", pageImport(31, 2, 9)},
        {"density file of a chart setting", "density.csv",
         [](const QString& path, RecordingNotifier& rec) {
             util_Kelvane::setNotifier(&rec);
             SFRSetting s(nullptr);
             s.densities = {0.5f};
             s.densityType = 1;
             QSignalSpy failed(&s, &BaseSetting::densityFailedChanged);
             s.inputDensity(path);
             util_Kelvane::setNotifier(nullptr);
             return failed.count() == 1 && s.densities == QVector<float>{0.5f} && s.densityType == 0;
         }},
        {"colour file of a chart setting", "colours.csv",
         [](const QString& path, RecordingNotifier& rec) {
             util_Kelvane::setNotifier(&rec);
             SFRSetting s(nullptr);
             s.stdColors = {cv::Scalar(1, 2, 3)};
             s.colorType = 1;
             QSignalSpy failed(&s, &BaseSetting::stdColorFailedChanged);
             s.inputStdColor(path);
             util_Kelvane::setNotifier(nullptr);
             return failed.count() == 1 && s.stdColors.size() == 1 && s.colorType == 0;
         }},
        {"density file of the colour analyser", "density.txt",
         [](const QString& path, RecordingNotifier& rec) {
             util_Vantor::setNotifier(&rec);
             CustomVantor v(nullptr);
             v.densityList = {0.5f};
             QSignalSpy failed(&v, &PatchBase::densityInputFailed);
             v.inputDensity(path);
             util_Vantor::setNotifier(nullptr);
             return failed.count() == 1 && v.densityList == QList<float>{0.5f};
         }},
    };
}

} // namespace

// Every importer of the settings pages refuses a path that is no regular
// readable file at once, with one message to the operator that names the
// path and says what it is (never "density file missing" for a colour file's
// FIFO), and keeps what was loaded before. A FIFO is never opened.
TEST(UserFiles, EveryImporterSaysWhatTheChosenPathIsAndKeepsItsValues)
{
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    for (const Importer& importer : importers(app)) {
        for (const Refused& refused : refusedPaths()) {
            SCOPED_TRACE(std::string(importer.name) + " / " + refused.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = refused.make(dir, dir.filePath(QString::fromLatin1(importer.file)));
            if (path.isEmpty()) {
                // (no unreadable regular file on every system: see unreadableFile)
                if (refused.kind != UserFileRefusal::Unreadable)
                    ADD_FAILURE() << "the " << refused.name << " could not be made here";
                continue;
            }
            ASSERT_EQ(userFileRefusal(path, kMaxTextFileBytes), refused.kind);
            RecordingNotifier rec;
            setNotifier(&rec);
            bool kept = false;
            {
                std::unique_ptr<FifoWatch> watch;
                if (refused.kind == UserFileRefusal::Pipe)
                    watch = std::make_unique<FifoWatch>(path);
                kept = importer.importKeeps(path, rec);
                if (watch) {
                    EXPECT_FALSE(watch->opened()) << "the FIFO was opened";
                }
            }
            setNotifier(nullptr);
            EXPECT_TRUE(kept);
            ASSERT_EQ(rec.messages.size(), 1);
            const QString text = rec.messages[0].text;
            EXPECT_TRUE(text.contains(path)) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(refused.words))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("密度文件不存在"))) << text.toStdString();
        }
    }
}

static void initTranslations() { Q_INIT_RESOURCE(tarvotest_translations); }

// The file types and their messages in both languages: what the operator
// reads names the kind of thing the path is.
TEST(UserFiles, RefusalsNameTheKindOfPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("ok.txt"));
    ASSERT_TRUE(tarvotest::writeBytes(regular, QByteArray("12345678")));
    EXPECT_EQ(userFileRefusal(regular, 8), UserFileRefusal::None);
    EXPECT_EQ(userFileRefusal(regular, 7), UserFileRefusal::TooLarge);
    EXPECT_EQ(userFileRefusal(QString(), 8), UserFileRefusal::NoName);
    EXPECT_EQ(userFileRefusal(dir.filePath(QStringLiteral("ok.txt/below")), 8), UserFileRefusal::Missing);
    EXPECT_TRUE(userFileProblem(regular, 8).isEmpty());
    EXPECT_TRUE(userFileProblem(regular, 7).contains(QStringLiteral("7")));

    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    initTranslations();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/translations/en.qm")));
    const struct { UserFileRefusal kind; const char* english; } cases[] = {
        {UserFileRefusal::Pipe, "pipe"},        {UserFileRefusal::Folder, "folder"},
        {UserFileRefusal::Device, "device"},    {UserFileRefusal::Socket, "socket"},
        {UserFileRefusal::Missing, "does not exist"}, {UserFileRefusal::Unreadable, "cannot be read"},
        {UserFileRefusal::TooLarge, "larger than"},   {UserFileRefusal::NotRegular, "not a regular file"},
    };
    QCoreApplication::installTranslator(&english);
    for (const auto& c : cases) {
        const QString text = userFileRefusalText(fifo, c.kind);
        EXPECT_TRUE(text.startsWith(fifo)) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.english))) << text.toStdString();
    }
    QCoreApplication::removeTranslator(&english);
    EXPECT_TRUE(userFileRefusalText(fifo, UserFileRefusal::None).isEmpty());
}
