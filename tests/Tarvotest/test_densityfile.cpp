// Density text files: the writer's exact bytes, reading them back, the
// parsing rules (separators, signs, exponents, values on the tag line), the
// built-in grey tables, and malformed files refused with their file and line
// while the densities loaded before stay.
#include "BaseSetting.h"
#include "SettingPage/gdcwSet/DensityFile.h"
#include "StatusCodes.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using tarvotest::readBytes;
using tarvotest::writeBytes;

namespace {

// The readers and writers keep their densities, sizes and last error in globals, so each test
// starts with clearDensity and its own temporary folder; otherwise values left by one test could
// satisfy the next.
struct DensityFileTest : ::testing::Test
{
    QTemporaryDir dir;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        clearDensity();
    }
    QString put(const QString& name, const QByteArray& body)
    {
        const QString p = dir.filePath(name);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a QString.
        EXPECT_TRUE(writeBytes(p, body));
        return p;
    }
};

} // namespace

TEST_F(DensityFileTest, WriterBytesAndReadingThemBack)
{
    QVector<float> nine{0.15f, 0.26f, 0.37f, 0.51f, 0.67f, 0.85f, 1.09f, 1.40f, 1.85f};
    QVector<float>* list = &nine;
    // The header announces two rows of nine, yet the list holds nine values, one row.
    int rows = 2, cols = 9;
    const QString path = dir.filePath("usrDen.txt");
    ASSERT_TRUE(writeDensityText(path, &list, &rows, &cols));
    QByteArray bytes;
    ASSERT_TRUE(readBytes(path, &bytes));
    // Values are written with six decimals, each followed by a semicolon, including the last. The
    // second row, which has no values, leaves just its line break. The comparison is exact, so a
    // changed space in the header also fails.
    EXPECT_EQ(bytes, QByteArray("rows:2        cols:9\n"
                                "data(density):\n"
                                "0.150000;0.260000;0.370000;0.510000;0.670000;0.850000;1.090000;1.400000;1.850000;\n"
                                "\n"));

    QVector<float> back;
    int r = 0, c = 0;
    // Nine values under a 2 x 9 header are accepted: the reader keeps the announced size and
    // returns the row that is there, so a written table can be read back.
    ASSERT_EQ(readDensityText(path, &back, &r, &c), 0);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(back, nine);
}

TEST_F(DensityFileTest, ParsingRules)
{
    struct Case { const char* name; QByteArray body; QVector<float> values; int rows, cols; };
    // Tags match in either letter case, semicolons, commas and blanks separate values, and
    // repeated separators add no empty value. In the last case three values satisfy a 2 x 3 header
    // because they fill exactly one row.
    const Case cases[] = {
        {"separators repeat", "rows:1 cols:3\ndata(density):\n0.5;;1.25; 2;\n", {0.5f, 1.25f, 2.0f}, 1, 3},
        {"leading point, sign, exponent", "rows:1        cols:3\ndata(density):\n.5;-0.3;1e-3;\n", {0.5f, -0.3f, 0.001f}, 1, 3},
        {"values on the tag line", "rows:1 cols:3\nDATA(Density): 0.1;0.2;\n0.3;\n", {0.1f, 0.2f, 0.3f}, 1, 3},
        {"two-digit size, header on two lines", "ROWS:1\ncols:10\ndata(density):\n1;2;3;4;5;6;7;8;9;10;\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 10},
        {"lines before the tag are passed over", "rows:1 cols:2\nsome note\ndata(density):\r\n1,2\r\n", {1, 2}, 1, 2},
        {"two-row table keeping its first row", "rows:2        cols:3\ndata(density):\n0.1;0.2;0.3;\n\n", {0.1f, 0.2f, 0.3f}, 2, 3},
    };
    for (const Case& c : cases) {
        QVector<float> v;
        int rows = 0, cols = 0;
        // A refusal leaves its reason in g_szDenReadErrText, which is printed here to show why a
        // case failed.
        ASSERT_EQ(readDensityText(put("f.txt", c.body), &v, &rows, &cols), 0) << c.name << ": " << g_szDenReadErrText.toStdString();
        EXPECT_EQ(v, c.values) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(cols, c.cols) << c.name;
    }
}

TEST_F(DensityFileTest, SecondFileUsesItsOwnHeader)
{
    // Twenty columns are loaded first so that a size kept from this file would show up when the 2
    // x 2 table is read. That table has all four values, so both rows are kept.
    ASSERT_EQ(readDensityFile(put("a.txt", "rows:1 cols:20\ndata(density):\n" + QByteArray("0.1;").repeated(20) + "\n")), 0);
    EXPECT_EQ(g_iDenFileCols, 20);
    ASSERT_EQ(readDensityFile(put("b.txt", "rows:2 cols:2\ndata(density):\n1;2;\n3;4;\n")), 0);
    EXPECT_EQ(g_iDenFileRows, 2);
    EXPECT_EQ(g_iDenFileCols, 2);
    EXPECT_EQ(g_vecDensity, (QVector<float>{1, 2, 3, 4}));
}

TEST_F(DensityFileTest, MalformedFilesAreRefusedAndKeepTheLoadedDensities)
{
    // A line of 0 means that the case does not check for a line number in the message.
    struct Case { const char* name; QByteArray body; int line; };
    const Case cases[] = {
        {"word in the data", "rows:1 cols:2\ndata(density):\n0.1;abc;\n", 3},
        {"lone sign", "rows:1 cols:2\ndata(density):\n0.1; - ;\n", 3},
        {"broken exponent", "rows:1 cols:2\ndata(density):\n0.1;1e;\n", 3},
        {"overflow", "rows:1 cols:2\ndata(density):\n0.1;1e60;\n", 3},
        {"header larger than the data", "rows:1 cols:3\ndata(density):\n0.1;0.2;\n", 3},
        {"more values than the header", "rows:1 cols:1\ndata(density):\n0.1;0.2;\n", 3},
        {"size of 0", "rows:0 cols:3\ndata(density):\n", 1},
        {"binary bytes", QByteArray("rows:1 cols:2\ndata(density):\n0.1;\x01\xff\xfe;\n"), 3},
        {"empty file", "", 0},
        {"no header", "data(density):\n0.1;\n", 0},
        {"no tag", "rows:1 cols:1\n0.1;\n", 0},
    };
    for (const Case& c : cases) {
        // Known values are put back before each case, so the last check can tell an untouched list
        // from one that was cleared or partly filled.
        g_vecDensity = {9.0f, 8.0f};
        const QString path = put(QStringLiteral("bad.txt"), c.body);
        QString why;
        EXPECT_EQ(readDensityFile(path, &why), TARVO_ERROR_INVALID_PARAM) << c.name;
        // The code is both returned and stored in the global, and the two have to agree.
        EXPECT_EQ(g_iDenReadErr, TARVO_ERROR_INVALID_PARAM) << c.name;
        EXPECT_TRUE(why.contains(path)) << c.name << ": " << why.toStdString();
        if (c.line > 0)
            EXPECT_TRUE(why.contains(QStringLiteral("line %1").arg(c.line))) << c.name << ": " << why.toStdString();
        EXPECT_EQ(g_vecDensity, (QVector<float>{9.0f, 8.0f})) << c.name;
    }
}

TEST_F(DensityFileTest, MissingFileAndWrongSuffixReadNothing)
{
    g_vecDensity = {1.0f};
    EXPECT_EQ(readDensityFile(dir.filePath("none.txt")), TARVO_ERROR_DENSITY_FILE_MISSING);
    EXPECT_EQ(g_iDenReadErr, TARVO_ERROR_DENSITY_FILE_MISSING);
    // The content is valid, so the refusal has to come from the upper-case suffix.
    const QString upper = put("d.TXT", "rows:1 cols:1\ndata(density):\n0.5;\n");
    EXPECT_NE(readDensityFile(upper), 0);
    EXPECT_EQ(g_vecDensity, QVector<float>{1.0f});

    QVector<float> v{1.0f};
    // writeDensityFile takes its table from these globals and not from arguments. A complete 1 x 1
    // table is set up, so the false result is due to the .csv suffix and not to absent data.
    g_pDenWriteValues = &v;
    g_iDenWriteRows = g_iDenWriteCols = 1;
    EXPECT_FALSE(writeDensityFile(dir.filePath("d.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("d.csv")));
}

TEST_F(DensityFileTest, FailedWriteKeepsTheOldFile)
{
    // The disk fills up during the write, whoever runs the test.
    const QString path = put("keep.txt", "old");
    QVector<float> v{1.0f, 2.0f, 3.0f};
    QVector<float>* list = &v;
    int one = 1, three = 3;
    // The lambda's true arrives here as 1: the write has to report failure and also give a reason.
    // ASSERT macros are not used inside it, since it returns a bool.
    EXPECT_EQ(tarvotest::runUnderFileSizeLimit(2, [&] {
                  QString why;
                  return !writeDensityText(path, &list, &one, &three, &why) && !why.isEmpty();
              }),
              1);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(path, &bytes));
    // The old content survives, so the writer must not empty or overwrite the target before the
    // new text has been written in full.
    EXPECT_EQ(bytes, QByteArray("old"));
}

TEST(BuiltInDensities, GreyTablesAreMirroredAndColourRowHasSix)
{
    const QVector<float> t0 = builtInGreyDensities(0);
    ASSERT_EQ(t0.size(), 20);
    EXPECT_FLOAT_EQ(t0.front(), 0.05f);
    EXPECT_FLOAT_EQ(t0.back(), 1.95f);
    const QVector<float> t1 = builtInGreyDensities(1);
    ASSERT_EQ(t1.size(), 18);
    // With 18 values the halves meet between indices 8 and 9, so both hold the peak of 1.85, and
    // the table ends on 0.15 again.
    EXPECT_FLOAT_EQ(t1[8], 1.85f);
    EXPECT_FLOAT_EQ(t1[9], 1.85f);
    EXPECT_FLOAT_EQ(t1[17], 0.15f);
    const int sizes[6] = {20, 18, 22, 26, 40, 20};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(builtInGreyDensities(k).size(), sizes[k]) << k;
    // Valid table numbers are 0 to 5; a number on either side gives an empty list.
    EXPECT_TRUE(builtInGreyDensities(6).isEmpty());
    EXPECT_TRUE(builtInGreyDensities(-1).isEmpty());
    EXPECT_EQ(colourChartDensities(), (QVector<float>{0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f}));
}

// The grey family's own density file is the example of the format: the
// settings' import reader and the chart-profile reader take it as it ships
// and give the same twelve densities.
TEST_F(DensityFileTest, ShippedGreyScaleFileReadsTheSameWithBothReaders)
{
    // TARVO_SOURCE_DIR has to name the source tree. If it is unset the path begins at /Tarvotest
    // and the first read fails.
    const QString path = qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/Tarvotest/Charts/3/grayscale12_density.txt");
    QVector<float> values;
    int rows = 0, cols = 0;
    QString why;
    ASSERT_EQ(readDensityText(path, &values, &rows, &cols, &why), 0) << why.toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cols, 12);
    const QVector<float> expected{2.3f, 1.86f, 1.53f, 1.27f, 1.05f, 0.87f, 0.7f, 0.56f, 0.43f, 0.31f, 0.2f, 0.1f};
    // Vectors of floats compare exactly, without a tolerance, so the parsed text must round to the
    // same floats as the literals above.
    EXPECT_EQ(values, expected);

    QVector<float> fromProfile;
    ASSERT_TRUE(BaseSetting::readDensityFile(path, fromProfile, &why)) << why.toStdString();
    EXPECT_EQ(fromProfile, expected);
}
