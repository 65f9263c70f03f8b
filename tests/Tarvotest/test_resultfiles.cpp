// Result file blocks and the file writer: golden files with a fixed clock,
// read back with an independent CSV reader; failures keep earlier files.
#include "CsvReader.h"
#include "MtfResult.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/ResultSaveBase2.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using tarvotest::readCsv;

namespace {

// Month, day, hour, minute and second all have one digit, so zero padding in a written date would
// show up.
QDateTime fixedClock() { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); }


// A writer whose areas are given by the test.
class ProbeWriter : public ResultSaveBase2
{
public:
    using ResultSaveBase2::ResultSaveBase2;
    // Each step succeeds by default, so a test replaces just the one it needs. The writer is
    // passed in so that the lambda can call saveTable and writeText, made public below.
    std::function<TARVORETURN(ProbeWriter&)> table = [](ProbeWriter&) { return 0; };
    std::function<TARVORETURN(ProbeWriter&)> summary = [](ProbeWriter&) { return 0; };
    std::function<TARVORETURN(ProbeWriter&)> extra = [](ProbeWriter&) { return 0; };
    using ResultSaveBase2::saveTable;
    using ResultSaveBase2::writeText;

protected:
    TARVORETURN saveSpareArea1() override { return 0; }
    TARVORETURN saveSummaryArea() override { return summary(*this); }
    TARVORETURN saveSpareArea2() override { return 0; }
    TARVORETURN saveExtraArea() override { return extra(*this); }
    TARVORETURN saveTableArea() override { return table(*this); }
};

class ResultFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The clock is set through a static call and outlives the fixture object, so TearDown has
        // to clear it for the tests that follow.
        ResultSaveInterface::setClock(&fixedClock);
        record.m_method = 1;
        // The comma and the quotes force CSV quoting in the header rows. No test creates this
        // picture, so its exif values come out as zeros.
        ri.setImgPath(QStringLiteral("/data/pics/chart, \"A\".png"));
        ri.m_result = &record;
    }
    void TearDown() override { ResultSaveInterface::setClock(nullptr); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MtfResult record;
    // Keeps a plain pointer to record. Members are destroyed in reverse order, so this one goes
    // before the record it points to.
    ResultInterface ri;
};

} // namespace

TEST(ResultBlocks, NumberRule)
{
    struct Case { float v; const char* text; };
    // From magnitude 1 on, two decimals; below it, four. The choice is made before rounding, so
    // 0.99999 prints as 1.0000 and not 1.00. An exact zero prints as 0.0000, while 1e-7, which
    // would round to the same text, becomes one space.
    const Case cases[] = {{1.5f, "1.50"}, {1234.567f, "1234.57"}, {0.25f, "0.2500"}, {-0.0312f, "-0.0312"},
                          {0.0f, "0.0000"}, {1.0f, "1.00"}, {0.99999f, "1.0000"}, {1e-7f, " "},
                          {-2.0f, "-2.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ResultSaveInterface::numberCell(c.v), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(ResultSaveInterface::dateText(fixedClock()), QStringLiteral("2024/3/5 9:7:2"));
    // An invalid date reports year, month and day as 0, and an invalid time reports its parts as
    // -1.
    EXPECT_EQ(ResultSaveInterface::dateText(QDateTime()), QStringLiteral("0/0/0 -1:-1:-1"));
    EXPECT_EQ(ResultSaveInterface::csvCell(QStringLiteral("a,b")), QStringLiteral("\"a,b\""));
    EXPECT_EQ(ResultSaveInterface::csvCell(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(ResultSaveInterface::csvCell(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(chartTypeName(9), QStringLiteral("ESFR"));
    EXPECT_EQ(chartTypeName(5), QStringLiteral("Gray Chart"));
    EXPECT_EQ(chartTypeName(-1), QStringLiteral("unkown"));
}

TEST(ResultBlocks, TableLayouts)
{
    ResultSaveInterface c;
    QString out, title;
    c.makeTableText(0, out, {QStringLiteral("a"), QStringLiteral("b")}, {{1.5f, 0.25f}}, title);
    // An empty title gives BEGIN_0 and no title row. The names and value rows end in one extra
    // comma, and a lone comma row closes the block.
    EXPECT_EQ(out, QStringLiteral("TABLE,0,BEGIN_0,\na,b,,\n1.50,0.2500,,\n,\nTABLE,0,END,\n"));
    c.makeTableText(2, out, {}, {}, title);
    // The text of the first call is gone, so out is replaced and not appended to.
    EXPECT_EQ(out, QStringLiteral("TABLE,2,BEGIN_0,\n,\n,\nTABLE,2,END,\n"));
    title = QStringLiteral("Points, traced");
    c.makeLabeledTableText(1, out, {QStringLiteral("x")}, {{QStringLiteral(" 3 "), QStringLiteral("+"),
                                                            QString(), QStringLiteral("a,b")}}, title);
    // A set title turns the flag to BEGIN_1 and adds a quoted row. The cell " 3 " reads as a
    // number and follows the number rule, giving 3.00; "+" and the empty cell stay as they are.
    EXPECT_EQ(out, QStringLiteral("TABLE,1,BEGIN_1,\n\"Points, traced\",\nx,,\n3.00,+,,\"a,b\",,\n,\nTABLE,1,END,\n"));

    cv::Mat m = (cv::Mat_<float>(2, 3) << 1, 2, 3, 4, 5, 6);
    const auto rows = convertToVec(m, 2);
    ASSERT_EQ(rows.size(), 2u);
    // Takes the first two of three columns, so the second row 4, 5, 6 becomes 4, 5.
    EXPECT_EQ(rows[1], std::vector<float>({4, 5}));
    cv::Mat wrong(2, 3, CV_8UC1);
    // A matrix that is not float gives no rows, instead of having its bytes read as floats.
    EXPECT_TRUE(convertToVec(wrong, 2).empty());
    QString names[3] = {"a", "b", "c"};
    EXPECT_EQ(convertToStrVec(names, 2).size(), 2u);
    EXPECT_TRUE(convertToStrVec(names, 0).empty());
}

TEST_F(ResultFiles, GoldenSummary)
{
    ProbeWriter w(path(QStringLiteral("run_summary.csv")), &ri, &record);
    w.table = [](ProbeWriter& self) {
        QString names[3] = {QStringLiteral("freq"), QStringLiteral("MTF, Y"), QStringLiteral("unused")};
        // The 9.0 in the last column is a marker: the rows read back below must not contain it.
        cv::Mat data = (cv::Mat_<float>(2, 3) << 0.0f, 1.0f, 9.0f, 0.125f, 0.5f, 9.0f);
        if (self.saveTable(names, 3, data) < 0)
            return -1;
        return self.saveTable(names, 2, data);
    };
    // The text goes in as it is, so the area supplies its own commas and line ends.
    w.summary = [](ProbeWriter& self) { return self.writeText(QStringLiteral("MTF50,0.1874,\n,\n")); };
    ASSERT_EQ(w.doSave(), 0);

    const QByteArray written = tarvotest::fileBytes(path(QStringLiteral("run_summary.csv")));
    const QByteArray golden = tarvotest::fileBytes(tarvotest::fixturePath(QStringLiteral("Tarvotest/golden/summary_edge.csv")));
    EXPECT_EQ(written, golden);
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    // The areas build their text with a plain \n, yet the file has to hold CRLF line ends.
    EXPECT_TRUE(written.contains("\r\n"));
    EXPECT_FALSE(written.contains("\n\n"));

    // Read back cell by cell.
    const QVector<QStringList> rows = readCsv(QString::fromUtf8(written));
    ASSERT_GE(rows.size(), 20);
    // Each row ends in a comma, which the reader returns as one more empty cell.
    EXPECT_EQ(rows[0], QStringList({"Tarvotest", "2.5.16", "Edge(SFR)", ""}));
    EXPECT_EQ(rows[1], QStringList({"File", "chart, \"A\".png", ""}));
    EXPECT_EQ(rows[2], QStringList({"Run date", "2024/3/5 9:7:2", ""}));
    EXPECT_EQ(rows[3], QStringList({"Full path name", "/data/pics/chart, \"A\".png", ""}));
    EXPECT_EQ(rows[6], QStringList({"TABLE", "0", "BEGIN_0", ""}));
    EXPECT_EQ(rows[7], QStringList({"freq", "MTF, Y", "unused", "", ""}));
    EXPECT_EQ(rows[8], QStringList({"0.0000", "1.00", "", ""}));
    EXPECT_EQ(rows[11], QStringList({"TABLE", "0", "END", ""}));
    // Block 0 fills rows 6 to 11: begin, names, two data rows, separator and end. The next block
    // therefore starts at row 12, with its number raised to 1.
    EXPECT_EQ(rows[12], QStringList({"TABLE", "1", "BEGIN_0", ""}));   // blocks are numbered
    // The exif block is searched for because its position depends on the length of the areas
    // written before it.
    int exif = -1;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].value(0) == QLatin1String("Exif data"))
            exif = i;
    ASSERT_GT(exif, 0);
    EXPECT_EQ(rows[exif + 2], QStringList({"File Size", "0.0kB", ""}));
    EXPECT_EQ(rows[exif + 3], QStringList({"File Modification Date/Time", "0/0/0 -1:-1:-1", ""}));
    EXPECT_EQ(rows[exif + 4], QStringList({"Image Size", "0x0", ""}));
    EXPECT_EQ(rows.last(), QStringList({"", ""}));
}

TEST_F(ResultFiles, ExifOfARealPicture)
{
    const QString img = path(QStringLiteral("shot.png"));
    // cv::Mat takes rows first: 30 rows by 40 columns is the "40x30" expected below.
    ASSERT_TRUE(tarvotest::writeImage(img, cv::Mat(30, 40, CV_8UC3, cv::Scalar(1, 2, 3))));
    QFile f(img);
    // Qt sets a file time only on an open file, so the file is opened first and closed again
    // before its details are read.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 12, 31), QTime(23, 5, 0)), QFileDevice::FileModificationTime));
    // Taken from the file itself, since the size of the encoded PNG is not known beforehand.
    const double kb = f.size() / 1024.0;
    f.close();
    ResultSaveInterface c;
    QString out;
    c.makeExifText(out, img);
    const QVector<QStringList> rows = readCsv(out);
    EXPECT_EQ(rows[1].value(1), QStringLiteral("shot.png"));
    EXPECT_EQ(rows[2].value(1), QString::number(kb, 'f', 1) + QStringLiteral("kB"));
    EXPECT_EQ(rows[3].value(1), QStringLiteral("2023/12/31 23:5:0"));
    EXPECT_EQ(rows[4].value(1), QStringLiteral("40x30"));
}

TEST_F(ResultFiles, FailuresKeepTheEarlierFile)
{
    const QString file = path(QStringLiteral("keep_summary.csv"));
    ASSERT_TRUE(tarvotest::writeBytes(file, "earlier result\n"));
    // An area that fails: the earlier file stays as it was.
    {
        ProbeWriter w(file, &ri, &record);
        w.summary = [](ProbeWriter&) { return -9; };
        // The area's own code comes back from doSave unchanged. The inner scope destroys the
        // writer before the file is compared, so its destructor is covered too.
        EXPECT_EQ(w.doSave(), -9);
    }
    EXPECT_EQ(tarvotest::fileBytes(file), QByteArray("earlier result\n"));
    // A table that does not fit its names.
    {
        ProbeWriter w(file, &ri, &record);
        w.table = [](ProbeWriter& self) {
            QString names[4] = {"a", "b", "c", "d"};
            cv::Mat narrow = cv::Mat::zeros(1, 2, CV_32FC1);
            return self.saveTable(names, 4, narrow);
        };
        // Four names against two columns: saveTable refuses the matrix, and doSave passes its -2
        // on.
        EXPECT_EQ(w.doSave(), -2);
    }
    EXPECT_EQ(tarvotest::fileBytes(file), QByteArray("earlier result\n"));
    // Missing interface, record or sub-result.
    {
        ProbeWriter w(file, nullptr, &record);
        EXPECT_EQ(w.doSave(), -2);
        ProbeWriter w2(file, &ri, nullptr);
        // A missing record has its own code, -61; a missing interface and an interface without a
        // result share -2.
        EXPECT_EQ(w2.doSave(), -61);
        ResultInterface empty;
        ProbeWriter w3(file, &empty, &record);
        EXPECT_EQ(w3.doSave(), -2);
    }
    EXPECT_EQ(tarvotest::fileBytes(file), QByteArray("earlier result\n"));
    // A folder that does not exist.
    ProbeWriter nowhere(path(QStringLiteral("no/such/folder/x.csv")), &ri, &record);
    // Opening already fails in the constructor, and doSave then reports -17 without a crash or a
    // new folder.
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_EQ(nowhere.doSave(), -17);
    // The failed runs must leave no partial or temporary file beside the earlier one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep_summary.csv"}));

    // A disk that fills up while a 3 KB result is written.
    EXPECT_EQ(tarvotest::runUnderFileSizeLimit(1024, [&] {
                  ProbeWriter w(file, &ri, &record);
                  w.extra = [](ProbeWriter& self) { return self.writeText(QString(3000, QLatin1Char('x'))); };
                  return w.doSave() == -17;
              }),
              1);
    EXPECT_EQ(tarvotest::fileBytes(file), QByteArray("earlier result\n"));
}
