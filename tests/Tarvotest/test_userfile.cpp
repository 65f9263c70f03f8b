// Every reader of a file the operator chose refuses anything but a regular
// file of bounded size: a directory, a FIFO (which would block the reader
// for ever), a link to /dev/zero (which would be read until memory runs out)
// and an oversized file. Each reader meets each special file; the reader
// gives its usual failure and returns at once.
#include "ReadImg.h"
#include "ResultPages/SaveResultVBB.h"
#include "SFRSetting.h"
#include "RoiLists.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/gdcwSet/TaggedNumberFile.h"
#include "StatusCodes.h"
#include "TestSupport.h"
#include "UserFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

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
