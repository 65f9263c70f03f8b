// The save windows' file service and the summary reports of the manual
// capture page: folder normalisation as a table of paths, the variant line,
// the distortion report against a golden file with a fixed clock, and the
// colour-chart report recomputed from its own TABLE cells.
#include "Color24Output.h"
#include "CsvReader.h"
#include "DistortOutput.h"
#include "GrayChartOutput.h"
#include "RecordingNotifier.h"
#include "ResultPages/ColourReportRows.h"
#include "ResultPages/SaveResultVB.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using tarvotest::readCsv;

namespace {

// Drives the save service through its report, folder, picture and wait functions, and checks what
// ends up on disk. For the reports, a fixture fills result records, write hands them over with a
// report type, and the CSV is either compared byte for byte with a golden file or parsed again and
// looked up with tableRows and keyValue. The clock and the notifier are global hooks that the
// fixture installs and removes around a test. The clock must return this one fixed time, since a
// report that carried the real time could not match a golden file.
QDateTime fixedClock() { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); }


// Stand-ins for the profile and the image preview: the report reads their
// "type" and "imgPath" properties.
struct Holder : QObject
{
    // Neither name is declared with Q_PROPERTY, so setProperty adds them as dynamic properties,
    // which a reader can fetch by name from a plain QObject pointer.
    Holder(int type, const QString& path)
    {
        setProperty("type", type);
        setProperty("imgPath", path);
    }
};

class SummaryReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both hooks point outside the service, the clock at a function and the notifier at a
        // member of this fixture, so TearDown has to clear them before the fixture goes away.
        ResultSaveInterface::setClock(&fixedClock);
        setNotifier(&rec);
        // The path is a stem without a suffix: for IMG the report is written to IMG_summary.csv,
        // the name summary() returns.
        vb.setPath(dir.filePath(QStringLiteral("IMG")));
    }
    void TearDown() override
    {
        setNotifier(nullptr);
        ResultSaveInterface::setClock(nullptr);
    }
    QString summary() const { return dir.filePath(QStringLiteral("IMG_summary.csv")); }
    // type selects the report: 4 distortion, 5 colour chart, 6 white balance. The result is 0 when
    // the file was written and -2 when the records were refused.
    int write(QList<QObject*> records, int type)
    {
        // Profile and image live on the stack and exist only for the length of the startWrite
        // call. The picture path names no real file, so a report must be possible without the
        // picture.
        Holder profile(type, QString());
        Holder img(0, QStringLiteral("/nonexistent/pics/dist_01.jpg"));
        return vb.startWrite(records, &img, &profile);
    }

    QTemporaryDir dir;
    RecordingNotifier rec;
    SaveResultVB vb;
};

// The rows of the TABLE block numbered N, column line first.
QVector<QStringList> tableRows(const QVector<QStringList>& csv, int n)
{
    QVector<QStringList> out;
    bool in = false;
    for (const QStringList& row : csv) {
        // A block opens with a row TABLE, N and a third cell, and closes with the same row whose
        // third cell is END. The size test comes first, so the shorter rows of the file are never
        // indexed past their end.
        if (row.size() >= 3 && row[0] == QLatin1String("TABLE") && row[1].toInt() == n) {
            if (row[2] == QLatin1String("END"))
                break;
            in = true;
            continue;
        }
        // Two-cell rows with an empty first cell are dropped, so they do not count in the table
        // sizes the tests expect.
        if (in && !(row.size() == 2 && row[0].isEmpty()))
            out << row;
    }
    // An unknown number gives an empty list, which is why callers check the size with ASSERT
    // before they index a row.
    return out;
}

// The value of the key line LABEL.
QString keyValue(const QVector<QStringList>& csv, const QString& label, int cell = 1)
{
    for (const QStringList& row : csv) {
        // The comparison is exact, double blanks inside a label included. A matching row that is
        // too short is passed over and the search goes on.
        if (!row.isEmpty() && row[0] == label && row.size() > cell)
            return row[cell];
    }
    // A visible marker keeps a missing line apart from an empty cell, which some tests expect as
    // the right value.
    return QStringLiteral("<none>");
}

} // namespace

TEST(SaveResultFolder, CreateFolderAcceptsAbsolutePathsOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    // One folder exists beforehand, to separate "accepted" from "created" in the cases below.
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("old")));
    tarvotest::writeBytes(base + QStringLiteral("/plain.txt"), "x");
    // out is the normalised path, or empty for a refusal; made tells whether the call had to
    // create the folder.
    struct Case { QString in; QString out; bool made; };
    const Case cases[] = {
        {base + QStringLiteral("/old"), base + QStringLiteral("/old/"), false},
        {base + QStringLiteral("//old\\\\"), base + QStringLiteral("/old/"), false},
        {base + QStringLiteral("/new\\run1//deep"), base + QStringLiteral("/new/run1/deep/"), true},
        {QStringLiteral("Results/"), QString(), false},
        {QStringLiteral("file:///tmp/x"), QString(), false},
        {QStringLiteral("D:\\data//run1"), QString(), false},
        {QString(), QString(), false},
        {base + QStringLiteral("/plain.txt"), QString(), false},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps createdFolder from reporting a folder made by an
        // earlier one.
        SaveResultVB vb;
        EXPECT_EQ(vb.createFolder(c.in), c.out) << c.in.toStdString();
        // createdFolder stays empty for a folder that was already there, so a caller can tell its
        // own folders from the user's.
        EXPECT_EQ(vb.createdFolder(), c.made ? c.out : QString()) << c.in.toStdString();
        if (!c.out.isEmpty())
            EXPECT_TRUE(QDir(c.out).exists());
    }
}

TEST(SaveResultFile, VariantLineIsWrittenAndReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveResultVBB vbb;
    // The spy has to be connected before the path is set, or the one signal would be missed.
    QSignalSpy path(&vbb, &SaveResultVBB::pathChanged);
    // The path is set by property name, so the test goes through Qt's property system. The stem
    // r/IMG is completed to r/IMG_summary.csv, and the signal carries the completed name.
    vbb.setProperty("path", dir.filePath(QStringLiteral("r/IMG")));
    const QString file = dir.filePath(QStringLiteral("r/IMG_summary.csv"));
    EXPECT_EQ(vbb.path(), file);
    ASSERT_EQ(path.count(), 1);
    EXPECT_EQ(path.at(0).at(0).toString(), file);
    // No folder yet: the write fails and leaves nothing.
    vbb.setVarList({1, QStringLiteral("a"), 2.5});
    // The result -1 stands for a file that could not be written, as opposed to the -2 for refused
    // records.
    EXPECT_EQ(vbb.startWrite(nullptr, nullptr), -1);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("r")));
    EXPECT_EQ(vbb.startWrite(nullptr, nullptr), 0);
    // A comma follows each value, the last one too, and no line end is written.
    EXPECT_EQ(tarvotest::fileBytes(file), QByteArray("1,a,2.5,"));

    // Reading drops empty cells: "1,,a," has an empty one in the middle and another after the last
    // comma, and comes back as 1 and a.
    tarvotest::writeBytes(file, "1,,a,");
    EXPECT_EQ(vbb.startRead(), 0);
    ASSERT_EQ(vbb.varList().size(), 1);
    EXPECT_EQ(vbb.varList().at(0).toStringList(), (QStringList{"1", "a"}));

    SaveResultVB vb;
    vb.setPath(dir.filePath(QStringLiteral("none")));
    // A file that does not exist is not an error for startRead, which still returns 0.
    EXPECT_EQ(vb.startRead(), 0);
}

TEST(SaveResultFile, WaitsAreBounded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveResultVBB vbb;
    const QString file = dir.filePath(QStringLiteral("pic.jpg"));
    EXPECT_FALSE(vbb.waitUntilFileExisted(file));
    QElapsedTimer t;
    t.start();
    // With the file absent the call must use up its 50 ms before it gives up. Only lower limits
    // are checked, so a slow machine cannot fail the test.
    EXPECT_FALSE(vbb.waitForFile(file, 50));
    EXPECT_GE(t.elapsed(), 50);
    tarvotest::writeBytes(file, "x");
    EXPECT_TRUE(vbb.waitUntilFileExisted(file));
    // With a timeout of 0 a file that is there must still be found, so its existence has to be
    // tested before the time is.
    EXPECT_TRUE(vbb.waitForFile(file, 0));
    t.restart();
    vbb.delayFun(30);
    EXPECT_GE(t.elapsed(), 30);
}

// A grabbed window saved as a picture appears whole or not at all: a disk
// that fills up keeps the earlier file, and the caller hears of it.
TEST(SaveResultFile, PicturesAreSavedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SaveResultVBB vbb;
    QImage shot(64, 48, QImage::Format_RGB32);
    shot.fill(qRgb(200, 40, 10));
    const QString jpg = dir.filePath(QStringLiteral("shot.jpg"));
    ASSERT_TRUE(vbb.savePicture(QVariant::fromValue(shot), jpg));
    QImage back(jpg);
    ASSERT_EQ(back.size(), shot.size());
    // JPEG is lossy, so the red value of 200 is compared with a tolerance of 4 levels.
    EXPECT_NEAR(qRed(back.pixel(10, 10)), 200, 4);

    const QString bmp = dir.filePath(QStringLiteral("PageScreenshots.bmp"));
    ASSERT_TRUE(tarvotest::writeBytes(bmp, "EARLIER"));
    // The limit is far too small for the picture: 64 x 48 pixels at three bytes are already 9216
    // bytes against 1024 allowed. The write therefore breaks off part-way, and the earlier content
    // must survive it.
    EXPECT_EQ(tarvotest::runUnderFileSizeLimit(1024, [&] { return vbb.savePicture(QVariant::fromValue(shot), bmp); }), 0);
    EXPECT_EQ(tarvotest::fileBytes(bmp), QByteArray("EARLIER"));
    // A variant without an image is refused, and no empty file is left under the target name.
    EXPECT_FALSE(vbb.savePicture(QVariant(), dir.filePath(QStringLiteral("none.png"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.png"))));
}

TEST_F(SummaryReport, DistortionReportMatchesGoldenFile)
{
    DistortOutput d;
    d.roiArea = cvRect(10, 20, 100, 200);
    d.corMe = 3;
    d.distortType = -2.25f;
    d.corrCoefs = {{-0.0123f}, {0.5f, -1.25f}, {0.8f, 1.5f}};
    // The three corners differ in their third value: 0, -1 and 1. Table 1 lists two points for
    // them, as the size check at the end of the test shows.
    d.stdVec = {{12.5f, 30.25f, 0.0f}, {100.125f, 7.0f, -1.0f}, {3.0f, 4.5f, 1.0f}};
    d.dtx = 10.0f;
    d.dty = 12.5f;
    d.lgdRes = {{0.25f, 1.5f, -0.0312f, 0.0f, 2.0f, -3.25f, 0.1f}};
    d.lgdRes2 = {{1.0f, 0.5f, 0.25f, 0.125f, -1.0f, -2.0f, 0.0f}};
    ASSERT_EQ(write({&d}, 4), 0);
    // The comparison is on bytes, so number formats, blanks and line ends count as well as the
    // values.
    EXPECT_EQ(tarvotest::fileBytes(summary()),
              tarvotest::fileBytes(tarvotest::fixturePath(QStringLiteral("Tarvotest/golden/summary_distortion.csv"))));
    // A second report in the same object numbers its tables from 1 again.
    ASSERT_EQ(write({&d}, 4), 0);
    const auto csv = readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
    EXPECT_EQ(tableRows(csv, 1).size(), 4);   // title, columns, two points
    EXPECT_TRUE(rec.messages.isEmpty());
}

// The grid chart keeps its crossings in the match list only: the
// "Intersection points" table lists them as the key-point window marks them.
TEST_F(SummaryReport, GridChartIntersectionPointsAreListed)
{
    DistortOutput d;
    // Three groups with one, two and two coefficients are enough for a report, even when they are
    // all zero; a record with fewer is refused in ShortRecordsAreRefusedAndKeepTheOldFile.
    d.corrCoefs = {{0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    // The first two values of an entry are the crossing that gets listed. The first entry holds
    // 320.5, 240.25 next to 320, 240, so printing the wrong pair would show.
    d.matchVec = {cvScalar(320.5, 240.25, 320, 240), cvScalar(400, 240.5, 400, 240), cvScalar(320, 160, 320, 160)};
    ASSERT_EQ(write({&d}, 4), 0);
    const auto csv = readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
    const auto rows = tableRows(csv, 1);
    ASSERT_EQ(rows.size(), 5);   // title, columns, three crossings
    EXPECT_DOUBLE_EQ(rows[2].value(0).toDouble(), 320.5);
    EXPECT_DOUBLE_EQ(rows[2].value(1).toDouble(), 240.25);
    EXPECT_DOUBLE_EQ(rows[4].value(0).toDouble(), 320.0);
    EXPECT_DOUBLE_EQ(rows[4].value(1).toDouble(), 160.0);
    // A chessboard's corner list is what it lists, as before.
    d.stdVec = {{12.5f, 30.25f, 0.0f}};
    ASSERT_EQ(write({&d}, 4), 0);
    // Once stdVec is filled it takes the place of the matches: title, columns and one corner make
    // 3 rows, where the three crossings would give 5.
    EXPECT_EQ(tableRows(readCsv(QString::fromUtf8(tarvotest::fileBytes(summary()))), 1).size(), 3);
}

TEST_F(SummaryReport, DistortionWordsSpacingAndModel)
{
    DistortOutput d;
    d.corrCoefs = {{0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    // tv, corMe and dtx go into the record; the four strings are the cells expected for them.
    struct Case { float tv; int corMe; float dtx; QString number, word, model, rate; };
    // The sign picks the word: above zero Pincushion, below zero Barrel, and 1e-8, close enough to
    // zero, Normal. Values below 1 in size are printed with four decimals, larger ones with two,
    // hence 0.5000 but -2.25. corMe 0 and 5 have a model name, while 1 leaves the cell empty.
    const Case cases[] = {
        {1e-8f, 1, 0.0f, "0.0000", "Normal", "", "-"},
        {0.5f, 0, 4.0f, "0.5000", "Pincushion", "Tangent", "0.0000"},
        {-2.25f, 5, 2.0f, "-2.25", "Barrel", "5th Order", "0.0000"},
    };
    for (const Case& c : cases) {
        d.distortType = c.tv;
        d.corMe = c.corMe;
        d.dtx = c.dtx;
        // With dty at 0 the rate is 0 / 4 = 0.0000 when dtx is set, and a dash when dtx is 0 as
        // well.
        d.dty = 0.0f;
        ASSERT_EQ(write({&d}, 4), 0);
        const auto csv = readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
        EXPECT_EQ(keyValue(csv, "SMIA TV Distortion %"), c.number);
        EXPECT_EQ(keyValue(csv, "SMIA TV Distortion %", 2), c.word);
        EXPECT_EQ(keyValue(csv, "Selected calculation"), c.model);
        // A zero spacing has no ratio; the file never holds "inf".
        EXPECT_EQ(keyValue(csv, "DY/DX rate"), c.rate);
        EXPECT_EQ(keyValue(csv, "DY/DX rate", 3), QStringLiteral("-"));
        EXPECT_FALSE(tarvotest::fileBytes(summary()).contains("inf"));
    }
}

TEST_F(SummaryReport, ShortRecordsAreRefusedAndKeepTheOldFile)
{
    // The old content makes it visible if a refused report opens or empties the file.
    tarvotest::writeBytes(summary(), "old");
    DistortOutput d;
    // Two groups are present where a report needs three, and the second has one coefficient
    // instead of two.
    d.corrCoefs = {{0.1f}, {0.2f}};
    Color24Output colour;
    GrayChartOutput grey;
    struct Case { QList<QObject*> records; int type; };
    // The cases are no record at all, a distortion record that is too short, a colour report
    // without its grey record, and both records present but with empty colour lists.
    const Case cases[] = {{{}, 4}, {{&d}, 4}, {{&colour}, 5}, {{&grey, &colour}, 5}};
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(write(c.records, c.type), -2);
        // A refusal must raise exactly one message, so the count grows by one per case.
        EXPECT_EQ(rec.messages.size(), ++n);
        EXPECT_EQ(tarvotest::fileBytes(summary()), QByteArray("old"));
    }
}

TEST_F(SummaryReport, OtherFamiliesGetHeaderAndExifOnly)
{
    // Type 3 needs no record, so the empty list that is refused for type 4 succeeds here.
    ASSERT_EQ(write({}, 3), 0);
    const auto csv = readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
    ASSERT_EQ(csv.size(), 12);
    EXPECT_EQ(csv[0][2], QStringLiteral("Type_StepChart"));
    EXPECT_EQ(csv[6][0], QStringLiteral("Exif data"));
    ASSERT_EQ(write({}, 9), 0);
    // A type without a name, here 9, still gives a report; its type cell is empty.
    EXPECT_EQ(readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())))[0][2], QString());
}

TEST_F(SummaryReport, WhiteBalanceReportGivesVerdictAndEveryEntry)
{
    // Nothing measured: refused, no file.
    Color24Output empty;
    // A default record has no white-balance entries, which counts as nothing measured.
    EXPECT_EQ(write({&empty}, 6), -2);
    EXPECT_FALSE(QFile::exists(summary()));

    // Overall 12.5 on b* (yellow): abnormal; a red cast is read on a*, a
    // blue one on b*; no cast reads a*.
    Color24Output wb;
    // The fourth value of an entry is its cast, and it decides which figure is reported, always
    // without its sign: cast 4 takes 12.5 from -12.5, cast 1 takes 2.25, cast 3 takes 0.5 from
    // -0.5 and cast 0 takes 0.125.
    wb.vWhiteBalance = {cvScalar(0, 3.0, -12.5, 4), cvScalar(0, 2.25, 9.0, 1), cvScalar(0, 7.0, -0.5, 3),
                        cvScalar(0, 0.125, 6.0, 0)};
    ASSERT_EQ(write({&wb}, 6), 0);
    const auto csv = readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
    EXPECT_EQ(csv[0][2], QStringLiteral("Type_WhiteBalance"));
    // The overall figure equals that of entry 0, which is also the largest of the four.
    EXPECT_EQ(keyValue(csv, QStringLiteral("White balance")), QStringLiteral("12.50"));
    EXPECT_EQ(keyValue(csv, QStringLiteral("White balance"), 2), QStringLiteral("Abnormal"));
    const QVector<QStringList> rows = tableRows(csv, 1);
    ASSERT_EQ(rows.size(), 6);   // title, column names, four entries
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{QStringLiteral("Entry"), QStringLiteral("Colour difference"), QStringLiteral("Cast")}));
    const QStringList expected[] = {{"0.0000", "12.50", "4.00"}, {"1.00", "2.25", "1.00"}, {"2.00", "0.5000", "3.00"},
                                    {"3.00", "0.1250", "0.0000"}};
    // Data rows start at index 2, after title and column names. Only the first three cells are
    // compared, because the trailing commas of a row add empty ones.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rows[2 + i].mid(0, 3), expected[i]) << i;
}

// Builds one complete colour-chart record with values that follow simple formulas, so an expected
// cell can be worked out from its patch number. Tests change single fields after SetUp and before
// the report is written.
class ColourReport : public SummaryReport
{
protected:
    void SetUp() override
    {
        // The base set-up has to be called by name, since this override replaces it; without it
        // there would be no fixed clock, notifier or report path.
        SummaryReport::SetUp();
        ASSERT_EQ(colour.rows, 4);
        ASSERT_EQ(colour.cols, 6);
        const int N = 24;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 6; ++c) {
                const int p = r * 6 + c;
                // Measured equals reference; every grid holds B, G, R.
                const CvScalar v = cvScalar(20 + 9 * p, 40 + 5 * p, 230 - 8 * p, 0);
                // The factors keep the channels within 0 to 255: patch index 0 is 20, 40, 230 and
                // index 23 is 227, 155, 46.
                colour.dbgr[r][c] = v;
                colour.sbgr[r][c] = v;
            }
        }
        // These two overwrite what the loop stored, so they must come after it. They are zones 1
        // and 19 of the report.
        colour.dbgr[0][0] = colour.sbgr[0][0] = cvScalar(0, 0, 255, 0);        // pure red
        colour.dbgr[3][0] = colour.sbgr[3][0] = cvScalar(200, 200, 200, 0);    // neutral grey
        // The order of the lists fixes f: 0 for CIE76, 1 for CIE94, 2 for CIEDE2000, 3 for CMC. f
        // is added to the values so that mixed-up formulas show.
        std::vector<CvScalar>* lists[4] = {&colour.vCIE76, &colour.vCIE94, &colour.vCIEDE2000, &colour.vCMC};
        for (int f = 0; f < 4; ++f) {
            // Entry 0 holds figures for the whole chart, such as the mean 1.5 + f and the maximum
            // 2.5 + f. The patches follow from entry 1, so a patch is addressed by its zone number
            // and not by its zero-based index.
            lists[f]->push_back(cvScalar(1.5 + f, 2.5 + f, 0.25, 0.75));
            for (int p = 1; p <= N; ++p)
                lists[f]->push_back(cvScalar(p + f, p / 10.0 + f, 0, 0));
        }
        for (int p = 0; p < N; ++p) {
            // The first component, for the ab formula, runs from -1 to -24; the other three are
            // positive constants. This list starts at index 0, unlike the formula lists.
            colour.vPatchClrDif.push_back(cv::Vec4f(-1.0f - p, 0.5f, 0.25f, 0.125f));
            // Width depends on the patch and height does not: zone 8 has index 7 and is 17 x 20.
            colour.vPatchSize.push_back(cv::Size(10 + p, 20));
        }
        colour.vClrDifSummary = {cvScalar(0.1, 0.2, 0.3, 0.4), cvScalar(1, 2, 3, 4), cvScalar(5, 6, 7, 8)};
        colour.saturation = 95.5f;
        colour.setGray({200, 180, 160, 120, 80, 40});
        colour.setSN({50, 40, 30, 20, 10, 5});
        colour.setSNR({34, 32, 30, 26, 20, 14});
        grey.gamma = 0.45f;
        grey.exposeError = -0.125f;
        grey.density = {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
    }
    // Writes the report and returns it parsed. A failed write is only recorded here, so the caller
    // goes on with whatever file there is.
    QVector<QStringList> run()
    {
        EXPECT_EQ(write({&grey, &colour}, 5), 0);
        return readCsv(QString::fromUtf8(tarvotest::fileBytes(summary())));
    }
    Color24Output colour;
    GrayChartOutput grey;
};

// The whole colour report, byte for byte, against a golden file: the tables,
// the key lines and the white-balance block of a fixed record.
TEST_F(ColourReport, ReportMatchesGoldenFile)
{
    // The three lists supply stored white-balance figures, six for the six grey patches, where the
    // other tests let the report work them out.
    colour.vReserve1 = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f};
    colour.vReserve2 = {10, 20, 30, 40, 50, 60};
    colour.vReserve3 = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(write({&grey, &colour}, 5), 0);
    EXPECT_EQ(tarvotest::fileBytes(summary()),
              tarvotest::fileBytes(tarvotest::fixturePath(QStringLiteral("Tarvotest/golden/summary_colour.csv"))));
    EXPECT_TRUE(rec.messages.isEmpty());
}

// Each row builder on its own: a known record gives a known CSV row. Pure
// sRGB red is L* 53.24, a* 80.09, b* 67.20 (chroma 104.55) at x 0.64,
// y 0.33, Y 21.27 (the sRGB matrix gives red Y = 0.212673).
TEST_F(ColourReport, RowBuildersGiveKnownRowText)
{
    // One value per list on purpose: index 0 prints 12.00, 3.00 and 0.5000, in the order second,
    // third, first list, while index 1 lies beyond the lists and prints blanks.
    const ColourReportRows::WhiteBalance wb{{0.5f}, {12.0f}, {3.0f}};
    // In the grey rows the pixel is a weighted mean of the channels. Zone 20 is B 191, G 135, R
    // 78, so 0.2126 * 78 + 0.7152 * 135 + 0.0722 * 191 = 126.93; divided by 255 that is 0.4977,
    // with the logarithm -0.3030. The density is printed with its sign reversed.
    const struct
    {
        const char* name;
        std::vector<float> row;
        QString text;
    } cases[] = {
        {"pure red values", ColourReportRows::colourValueRow(colour, 0, 0),
         "1.00,1.00,0.0000,0.0000,1.00,0.0000,0.0000,53.24,80.09,67.20,53.24,80.09,67.20,0.6400,0.3300,21.27,"
         "0.6400,0.3300,21.27,104.55,104.55,1.00,255.00,0.0000,0.0000,,\n"},
        {"neutral grey tone", ColourReportRows::greyToneRow(colour, grey.density, wb, 0),
         "19.00,1.00,200.00,0.7843,0.7843,-0.0500,-0.1055,12.00,3.00,0.5000,1.90,2.90,3.90,,\n"},
        // A list shorter than the row leaves its cell blank.
        {"white balance beyond its list", ColourReportRows::greyToneRow(colour, grey.density, wb, 1),
         "20.00,2.00,126.93,0.4977,0.4977,-0.2300,-0.3030, , , ,2.00,3.00,4.00,,\n"},
        {"grey noise", ColourReportRows::greyNoiseRow(colour, 5), "24.00,40.00,5.00,14.00,,\n"},
        {"differences of zone 7", ColourReportRows::differenceRow(colour, 7),
         "7.00,7.00,0.7000,-7.00,8.00,1.70,0.5000,9.00,2.70,0.2500,10.00,3.70,0.1250,,\n"},
        {"size of zone 8", ColourReportRows::patchSizeRow(colour, 1, 1),
         "8.00,17.00,20.00,340.00,0.0000,0.0000,0.0000,,\n"},
    };
    // Both sides are turned into std::string so that gtest prints readable text when a row
    // differs.
    for (const auto& c : cases)
        EXPECT_EQ(ResultSaveInterface::tableRowText(c.row).toStdString(), c.text.toStdString()) << c.name;
    // A header list of another length would shift the columns against their values. The indices
    // follow the order of the cases above; index 2 is left out because it uses the same builder as
    // index 1.
    EXPECT_EQ(ColourReportRows::colourValueHeaders().size(), cases[0].row.size());
    EXPECT_EQ(ColourReportRows::greyToneHeaders().size(), cases[1].row.size());
    EXPECT_EQ(ColourReportRows::greyNoiseHeaders().size(), cases[3].row.size());
    EXPECT_EQ(ColourReportRows::differenceHeaders().size(), cases[4].row.size());
    EXPECT_EQ(ColourReportRows::patchSizeHeaders().size(), cases[5].row.size());
}

TEST_F(ColourReport, TablesRecomputeFromTheirOwnCells)
{
    const auto csv = run();
    EXPECT_EQ(csv[0][2], QStringLiteral("Type_ColorChart"));
    const auto t1 = tableRows(csv, 1);
    // The column line and the six grey patches of the bottom row, zones 19 to 24.
    ASSERT_EQ(t1.size(), 7);
    EXPECT_EQ(t1[0][0], QStringLiteral("Zone"));
    for (int k = 0; k < 6; ++k) {
        const QStringList& row = t1[k + 1];
        EXPECT_EQ(row[0], QString::number(19 + k) + QStringLiteral(".00"));
        const double pixel = row[2].toDouble();
        // The tolerance covers the rounding of both cells: 0.005 / 255 from the pixel plus 0.00005
        // from the ratio is about 7e-5.
        EXPECT_NEAR(row[3].toDouble(), pixel / 255.0, 8e-5);
        EXPECT_EQ(row[4], row[3]);                          // measured equals ideal
        EXPECT_NEAR(row[5].toDouble(), -grey.density[size_t(k)], 6e-5);
        // The logarithm is taken from a cell already rounded to four decimals, so the margin is
        // wider than for the density.
        EXPECT_NEAR(row[6].toDouble(), std::log10(row[3].toDouble()), 5e-4);
        // No look image stored white-balance figures: the report computes
        // them; a grey measured as its reference has none.
        EXPECT_EQ(row[7], QStringLiteral("0.0000"));
        EXPECT_NEAR(row[10].toDouble(), (19 + k) / 10.0, 6e-3);   // deltaAb of the patch
        EXPECT_NEAR(row[12].toDouble(), (19 + k) / 10.0 + 2, 6e-3);
    }
    EXPECT_EQ(t1[1][2], QStringLiteral("200.00"));
    EXPECT_EQ(t1[1][3], QStringLiteral("0.7843"));

    const auto t2 = tableRows(csv, 2);
    ASSERT_EQ(t2.size(), 7);
    // A row text ends in two commas, which read back as two empty cells.
    EXPECT_EQ(t2[6], (QStringList{"24.00", "40.00", "5.00", "14.00", "", ""}));

    const auto t3 = tableRows(csv, 3);
    ASSERT_EQ(t3.size(), 25);
    ASSERT_EQ(t3[0].size(), 27);
    for (int z = 1; z <= 24; ++z) {
        const QStringList& row = t3[z];
        EXPECT_EQ(row[0].toDouble(), z);
        // The zone number is printed again in cell 21, just before the 8-bit values in cells 22 to
        // 24.
        EXPECT_EQ(row[21].toDouble(), z);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(row[1 + ch], row[4 + ch]);                                  // RGB
            EXPECT_EQ(row[7 + ch], row[10 + ch]);                                 // Lab
            EXPECT_EQ(row[13 + ch], row[16 + ch]);                                // xyY
            // A rounding error of 0.00005 grows to about 0.013 when multiplied by 255; with the
            // cell's own 0.005 this stays below 0.02.
            EXPECT_NEAR(row[22 + ch].toDouble(), 255.0 * row[4 + ch].toDouble(), 0.02);
        }
        const double a = row[8].toDouble(), b = row[9].toDouble();
        // Chroma is the distance from the neutral axis, so it must follow from the a* and b* cells
        // of the same row.
        EXPECT_NEAR(row[19].toDouble(), std::sqrt(a * a + b * b), 0.02);
        EXPECT_EQ(row[19], row[20]);
    }
    // Pure red in sRGB: R 1, B 0; L* 53.24, a* 80.09, b* 67.20.
    EXPECT_EQ(t3[1][1], QStringLiteral("1.00"));
    EXPECT_EQ(t3[1][3], QStringLiteral("0.0000"));
    EXPECT_NEAR(t3[1][7].toDouble(), 53.24, 0.02);
    EXPECT_NEAR(t3[1][8].toDouble(), 80.09, 0.02);
    EXPECT_NEAR(t3[1][9].toDouble(), 67.20, 0.02);
    // A neutral grey sits at the D65 white point.
    EXPECT_NEAR(t3[19][13].toDouble(), 0.3127, 2e-4);
    EXPECT_NEAR(t3[19][14].toDouble(), 0.3290, 2e-4);

    const auto t4 = tableRows(csv, 4);
    ASSERT_EQ(t4.size(), 25);
    // After the zone come four groups of three, one per formula: for ab 7.00, 0.7000 and -7.00,
    // the last being -1 - 6 from the zero-based patch list.
    EXPECT_EQ(t4[7], (QStringList{"7.00", "7.00", "0.7000", "-7.00", "8.00", "1.70", "0.5000", "9.00", "2.70",
                                  "0.2500", "10.00", "3.70", "0.1250", "", ""}));

    const auto t5 = tableRows(csv, 5);
    ASSERT_EQ(t5.size(), 25);
    for (int z = 1; z <= 24; ++z) {
        const QStringList& row = t5[z];
        // Exact equality works because width and height are whole numbers: zone 8 gives 17 * 20 =
        // 340.
        EXPECT_EQ(row[3].toDouble(), row[1].toDouble() * row[2].toDouble());
        // Measured equals reference: no Lab difference in any column.
        EXPECT_EQ(row[4], QStringLiteral("0.0000"));
        EXPECT_EQ(row[5], QStringLiteral("0.0000"));
        EXPECT_EQ(row[6], QStringLiteral("0.0000"));
    }
}

TEST_F(ColourReport, KeyLinesCarryGammaStatisticsAndWhiteBalance)
{
    const auto csv = run();
    EXPECT_EQ(keyValue(csv, "Gamma"), QStringLiteral("0.450"));
    // The second cell is the reciprocal of the gamma: 1 / 0.45 = 2.22.
    EXPECT_EQ(keyValue(csv, "Gamma", 2), QStringLiteral("1 / 2.22"));
    EXPECT_EQ(keyValue(csv, "Color space"), QStringLiteral("sRGB"));
    EXPECT_EQ(keyValue(csv, "Exposure Error (f-stops)"), QStringLiteral("-0.13"));
    EXPECT_EQ(keyValue(csv, "Mean camera chroma %"), QStringLiteral("95.50"));
    EXPECT_EQ(keyValue(csv, "Mean  Delta-E*ab uncorr"), QStringLiteral("1.50"));
    // The sigma values come from vClrDifSummary: its first entry serves the uncorrected Delta-E,
    // and the second value in it belongs to the 94 formula.
    EXPECT_EQ(keyValue(csv, "Sigma Delta-E*94 uncorr"), QStringLiteral("0.2000"));
    // The maximum is the second value of entry 0 in the CIEDE2000 list, 2.5 + 2 = 4.5.
    EXPECT_EQ(keyValue(csv, "Max  Delta-E*00 uncorr"), QStringLiteral("4.50"));
    EXPECT_EQ(keyValue(csv, "Max  Delta-C*cmc uncorr"), QStringLiteral("0.7500"));
    EXPECT_EQ(keyValue(csv, "Sigma Delta-C*cmc sat corr"), QStringLiteral("8.00"));
    // Every corrected difference of the ab formula is negative.
    EXPECT_EQ(keyValue(csv, "Max  Delta-C*ab sat corr"), QStringLiteral("0.0000"));
    // The mean keeps its sign: the values -1 to -24 add up to -300, and -300 / 24 = -12.5.
    EXPECT_EQ(keyValue(csv, "Mean  Delta-C*ab sat corr"), QStringLiteral("-12.50"));
    EXPECT_EQ(keyValue(csv, "Max  Delta-C*94 sat corr"), QStringLiteral("0.5000"));
    int statLines = 0;
    for (const QStringList& row : csv)
        statLines += (row[0].startsWith("Mean  Delta") || row[0].startsWith("Sigma Delta")
                      || row[0].startsWith("Max  Delta")) ? 1 : 0;
    // Mean, sigma and maximum for four formulas and three kinds of difference: 3 * 4 * 3 = 36.
    EXPECT_EQ(statLines, 36);
    // Patches 20 to 23: the mean of their Delta-C.
    EXPECT_EQ(keyValue(csv, "WHITE BALANCE FOR PATCHES 20-23 (ROW 4 PATCHES 2-5)", 1), QString());
    // The Delta-C values of patches 20 to 23 are 2.0, 2.1, 2.2 and 2.3, with the mean 2.15. For
    // CMC 3 is added to each, which gives 5.15. The leading blank belongs to the cell.
    EXPECT_EQ(keyValue(csv, "Mean WB Delta-Cab"), QStringLiteral(" 2.15"));
    EXPECT_EQ(keyValue(csv, "Mean WB Delta-Ccmc"), QStringLiteral(" 5.15"));
}

TEST_F(ColourReport, WhiteBalanceFiguresAppearOnceTheyAreMeasured)
{
    colour.vReserve1 = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f};
    colour.vReserve2 = {10, 20, 30, 40, 50, 60};
    colour.vReserve3 = {1, 2, 3, 4, 5, 6};
    colour.dbgr[3][5] = colour.sbgr[3][5] = cvScalar(0, 0, 0, 0);   // a black patch has no logarithm
    const auto t1 = tableRows(run(), 1);
    // The cell holds a single blank instead of a logarithm of zero, so the column keeps its place.
    EXPECT_EQ(t1[6][6], QStringLiteral(" "));
    // Row 2 is zone 20, the second grey patch, so it takes the second value of each list: cell 7
    // from vReserve2, cell 8 from vReserve3 and cell 9 from vReserve1.
    EXPECT_EQ(t1[2][7], QStringLiteral("20.00"));
    EXPECT_EQ(t1[2][8], QStringLiteral("2.00"));
    EXPECT_EQ(t1[2][9], QStringLiteral("0.0200"));
}
