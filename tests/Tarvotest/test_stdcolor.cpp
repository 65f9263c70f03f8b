// Reference-colour tables and files: set-up from the built-in sets, the text
// file's tags and channel order, CSV files, the writer's layouts, and
// malformed files refused with their file and line while the loaded colours
// stay.
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "SettingPage/gdcwSet/OutputStdColor.h"
#include "RecordingNotifier.h"
#include "ScalarGrid.h"
#include "StatusCodes.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using tarvotest::readBytes;
using tarvotest::writeBytes;

namespace {

// Reads and writes small reference-colour files through the static functions of InputStdColor and
// OutputStdColor, and checks the grids and messages that result. The tables are shared static and
// global state, so the set-up frees them and zeroes their size before a test body runs, and the
// tear-down frees them again. A typical test writes a file with put, reads it into a CvScalar
// grid, compares cells with expectBgr and then frees the grid itself. Messages for the operator
// land in rec while the fixture is installed as the notifier.
struct StdColorTest : ::testing::Test
{
    QTemporaryDir dir;
    RecordingNotifier rec;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
        InputStdColor::freeTables();
        InputStdColor::m_rows = InputStdColor::m_cols = 0;
    }
    void TearDown() override
    {
        // rec is a member of the fixture, so the notifier pointer has to be withdrawn here; left
        // in place it would dangle once the fixture is destroyed.
        InputStdColor::freeTables();
        setNotifier(nullptr);
    }
    // Returns the full path, so a call can sit directly inside a read call. A failed write is
    // reported with EXPECT because gtest's ASSERT macros need a function that returns void.
    QString put(const QString& name, const QByteArray& body)
    {
        const QString p = dir.filePath(name);
        EXPECT_TRUE(writeBytes(p, body));
        return p;
    }
};

// The arguments follow the storage order: val[0] blue, val[1] green, val[2] red. The fourth value,
// val[3], is not compared.
void expectBgr(const CvScalar& c, double b, double g, double r)
{
    EXPECT_DOUBLE_EQ(c.val[0], b);
    EXPECT_DOUBLE_EQ(c.val[1], g);
    EXPECT_DOUBLE_EQ(c.val[2], r);
}

} // namespace

TEST_F(StdColorTest, BuiltInSetsFillTheReferenceTables)
{
    // The return value is the number of patches, here 4 x 6 = 24.
    EXPECT_EQ(InputStdColor::setGlobalInitialColor(0), 24);
    EXPECT_EQ(InputStdColor::m_rows, 4);
    EXPECT_EQ(InputStdColor::m_cols, 6);
    for (int k = 0; k < 24; ++k) {
        // The reference is a flat list for a set while the tables are grids, so patch k sits at
        // row k / 6, column k % 6; patch 13 is row 2, column 1.
        const CvScalar& ref = g_colorCheckerRef[0][k];
        for (CvScalar** t : {g_pColorSrgb, g_pColorDrgb, InputStdColor::colorstd})
            expectBgr(t[k / 6][k % 6], ref.val[0], ref.val[1], ref.val[2]);
        for (CvScalar** t : {g_pColorDifrgb, g_pColorDlab, g_pColorDiflab})
            expectBgr(t[k / 6][k % 6], 0, 0, 0);
    }

    // Loading set 1 on top of set 0 must replace the colours. Cell [3][5] is patch 3 * 6 + 5 = 23,
    // the last one.
    InputStdColor::setGlobalInitialColor(1);
    expectBgr(InputStdColor::colorstd[3][5], g_colorCheckerRef[1][23].val[0], g_colorCheckerRef[1][23].val[1],
              g_colorCheckerRef[1][23].val[2]);
}

TEST_F(StdColorTest, UserTableOfOneCellOutlivesTheAnalysisScope)
{
    InputStdColor::freeTables();
    InputStdColor::m_rows = InputStdColor::m_cols = 1;
    // The test plays the operator's part: it sizes and fills colorstd itself, and index 2 below
    // takes its colours from that table instead of a built-in set.
    allocScalarGrid(&InputStdColor::colorstd, 1, 1);
    InputStdColor::colorstd[0][0] = cvScalar(1, 2, 3, 0);
    {
        // The object matters for its lifetime: when the block ends its destructor releases the
        // work tables, which the checks after the block rely on.
        InputStdColor scope(nullptr);
        EXPECT_EQ(InputStdColor::setGlobalInitialColor(2), 1);
        EXPECT_EQ(g_iMacbethHeight, 1);
        EXPECT_EQ(g_iMacbethWidth, 1);
        expectBgr(g_pColorSrgb[0][0], 1, 2, 3);
    }
    // The operator's set and the reference tables stay for the next run;
    // the work tables are gone.
    ASSERT_NE(InputStdColor::colorstd, nullptr);
    expectBgr(InputStdColor::colorstd[0][0], 1, 2, 3);
    ASSERT_NE(g_pColorSrgb, nullptr);
    expectBgr(g_pColorSrgb[0][0], 1, 2, 3);
    for (CvScalar** t : {g_pColorDifrgb, g_pColorDlab, g_pColorDiflab})
        EXPECT_EQ(t, nullptr);
    {
        // A second scope shows that the surviving 1 x 1 table can be loaded again after the first
        // clean-up.
        InputStdColor second(nullptr);
        EXPECT_EQ(InputStdColor::setGlobalInitialColor(2), 1);
        expectBgr(g_pColorSrgb[0][0], 1, 2, 3);
    }
    EXPECT_EQ(InputStdColor::m_rows, 1);
    // Neither SetUp nor TearDown touches these two globals, so the 4 x 6 layout is put back by
    // hand for whatever test runs next.
    g_iMacbethHeight = 4;
    g_iMacbethWidth = 6;
}

TEST_F(StdColorTest, TextFileTagsOrderAndTableLimits)
{
    // Capital tag, red-green-blue order: 111, 78, 64 is stored B, G, R.
    const QString rgb = put("rgb.txt", "ROWS:1        COLS:2\nDATA(RGB):\n111,78,64;1e2,-0.5,.25;\n");
    CvScalar** t = nullptr;
    // fr and fc receive the size named in the file's header; tr and tc carry the size of the table
    // to fill.
    int fr = 0, fc = 0, tr = 1, tc = 2;
    ASSERT_EQ(InputStdColor::txtFileRead(rgb, &t, &fr, &fc, &tr, &tc), 0);
    EXPECT_EQ(fr, 1);
    EXPECT_EQ(fc, 2);
    expectBgr(t[0][0], 64, 78, 111);
    // The cell 1e2,-0.5,.25 is red first, so it is stored as 0.25, -0.5, 100. Exponents, signs and
    // a missing leading zero are all accepted.
    expectBgr(t[0][1], 0.25, -0.5, 100);
    freeScalarGrid(&t, tr);

    // A 4 x 6 file into a 1 x 1 table keeps the first cell only.
    QByteArray body = "rows:4        cols:6\ndata(BGR):\n";
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c)
            body += QByteArray::number(r * 6 + c) + ",1,2;";
        body += "\n";
    }
    tr = tc = 1;
    ASSERT_EQ(InputStdColor::txtFileRead(put("big.txt", body), &t, &fr, &fc, &tr, &tc), 0);
    // The header's size is reported in full even though the table has room for one cell, so fr and
    // fc must not be used as bounds for t.
    EXPECT_EQ(fr, 4);
    EXPECT_EQ(fc, 6);
    expectBgr(t[0][0], 0, 1, 2);
    freeScalarGrid(&t, tr);
}

TEST_F(StdColorTest, CsvOrderLineAndHeader)
{
    CvScalar** t = nullptr;
    int rows = 0, cols = 0;
    // In a CSV file a cell takes a line of its own, so 1 x 2 needs two data lines. Blanks after a
    // comma and a fourth field are tolerated.
    const QString lower = put("a.csv", "rows:1,cols:2\ndata(rgb):\n10, 20, 30\n40,50,60,extra\n");
    ASSERT_EQ(InputStdColor::CSVFileRead(lower, &t, &rows, &cols), 0);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cols, 2);
    expectBgr(t[0][0], 10, 20, 30);   // only the exact "data(RGB):" selects red first
    expectBgr(t[0][1], 40, 50, 60);
    freeScalarGrid(&t, 4);

    // The line ends are CR LF here, and the tag must still be recognised: 111,78,64 comes back as
    // 64, 78, 111.
    const QString upper = put("b.csv", "rows:1,cols:1\r\ndata(RGB):\r\n111,78,64\r\n");
    ASSERT_EQ(InputStdColor::CSVFileRead(upper, &t, &rows, &cols), 0);
    expectBgr(t[0][0], 64, 78, 111);
    freeScalarGrid(&t, 4);
}

TEST_F(StdColorTest, MalformedColourFilesAreRefusedWithFileAndLine)
{
    // line is the line number the message must name, counted from 1 with the header included; 0
    // means that only the path is checked.
    struct Case { const char* name; const char* file; QByteArray body; int line; };
    const Case cases[] = {
        {"short cell", "a.txt", "rows:1 cols:2\ndata(BGR):\n1,2,3;4,5;\n", 3},
        {"header larger than the data", "b.txt", "rows:2 cols:2\ndata(BGR):\n1,2,3;4,5,6;\n", 3},
        {"word in the data", "c.txt", "rows:1 cols:1\ndata(BGR):\n1,green,3;\n", 3},
        {"binary bytes", "d.txt", "rows:1 cols:1\ndata(BGR):\n\x02\x03\xff;\n", 3},
        {"empty text file", "e.txt", "", 0},
        {"csv header larger than the data", "f.csv", "rows:2,cols:6\ndata(BGR):\n1,2,3\n", 3},
        {"csv short row", "g.csv", "rows:1,cols:2\ndata(BGR):\n1,2,3\n4,5\n", 4},
        {"csv word", "h.csv", "rows:1,cols:1\ndata(BGR):\n1,x,3\n", 3},
        {"csv without header", "i.csv", "data(BGR):\n1,2,3\n", 1},
        {"csv empty", "j.csv", "", 0},
    };
    for (const Case& c : cases) {
        CvScalar** t = nullptr;
        allocScalarGrid(&t, 1, 1);
        t[0][0] = cvScalar(7, 7, 7, 0);
        // Keeping the old pointer lets the test tell an untouched grid from one that was freed and
        // rebuilt with equal values.
        CvScalar** before = t;
        // No header in the table names 5 rows, so a reader that stored its result before the whole
        // file was accepted would show up in rows.
        int rows = 5, cols = 5, tr = 1, tc = 1;
        QString why;
        const QString path = put(QString::fromLatin1(c.file), c.body);
        const int code = path.endsWith(".csv") ? InputStdColor::CSVFileRead(path, &t, &rows, &cols, 1, &why)
                                               : InputStdColor::txtFileRead(path, &t, &rows, &cols, &tr, &tc, &why);
        EXPECT_EQ(code, TARVO_ERROR_INVALID_PARAM) << c.name;
        EXPECT_EQ(t, before) << c.name;
        expectBgr(t[0][0], 7, 7, 7);
        EXPECT_EQ(rows, 5) << c.name;
        EXPECT_TRUE(why.contains(path)) << c.name << ": " << why.toStdString();
        if (c.line > 0)
            EXPECT_TRUE(why.contains(QStringLiteral("line %1").arg(c.line))) << c.name << ": " << why.toStdString();
        freeScalarGrid(&t, 1);
    }
}

TEST_F(StdColorTest, FileReadOfABrokenFileKeepsTheCurrentColours)
{
    // Set 0 is loaded first so that there are colours to lose when the broken file is refused.
    InputStdColor::setGlobalInitialColor(0);
    EXPECT_FALSE(InputStdColor::fileRead(put("usrClr.txt", "rows:4 cols:6\ndata(BGR):\n1,2,3;\n")));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.contains("usrClr.txt"));
    expectBgr(InputStdColor::colorstd[0][0], g_colorCheckerRef[0][0].val[0], g_colorCheckerRef[0][0].val[1],
              g_colorCheckerRef[0][0].val[2]);
    // This name is never created and ends in neither txt nor csv; the answer is the fixed path
    // message, without a line number.
    EXPECT_FALSE(InputStdColor::fileRead(dir.filePath("colours.dat")));
    EXPECT_EQ(rec.messages.last().text, QStringLiteral("StdColor file path error!"));
}

TEST_F(StdColorTest, WriterLayoutsAndRoundTrip)
{
    CvScalar** t = nullptr;
    allocScalarGrid(&t, 4, 6);
    // Cell k holds k, k + 0.5, 255, so a cell's place can be read back from its numbers.
    for (int k = 0; k < 24; ++k)
        t[k / 6][k % 6] = cvScalar(k, k + 0.5, 255, 0);
    OutputStdColor::m_stdRows = 4;
    OutputStdColor::m_stdCols = 6;

    // fileWrite resets s_pColor to null but leaves the grid to its owner: t is handed over again
    // before the later writes and freed at the end.
    OutputStdColor::s_pColor = t;
    OutputStdColor::s_iCustomRows = 4;
    OutputStdColor::s_iCustomCols = 6;
    const QString same = dir.filePath("same.txt");
    ASSERT_TRUE(OutputStdColor::fileWrite(same));
    EXPECT_EQ(OutputStdColor::s_pColor, nullptr);
    EXPECT_FALSE(OutputStdColor::s_bCustom);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(same, &bytes));
    const QList<QByteArray> lines = bytes.split('\n');
    // Size line, tag line and four colour rows make six; the seventh piece is the empty one after
    // the final newline.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], QByteArray("rows:4        cols:6"));
    EXPECT_EQ(lines[1], QByteArray("data(BGR):"));
    EXPECT_EQ(lines[2], QByteArray("0,0.5,255;1,1.5,255;2,2.5,255;3,3.5,255;4,4.5,255;5,5.5,255;"));

    CvScalar** back = nullptr;
    int fr = 0, fc = 0, tr = 4, tc = 6;
    ASSERT_EQ(InputStdColor::txtFileRead(same, &back, &fr, &fc, &tr, &tc), 0);
    for (int k = 0; k < 24; ++k)
        expectBgr(back[k / 6][k % 6], k, k + 0.5, 255);
    freeScalarGrid(&back, 4);

    OutputStdColor::s_pColor = t;
    // The same 24 cells are laid out as 2 x 12, a shape other than m_stdRows x m_stdCols, and that
    // difference is what sets s_bCustom.
    OutputStdColor::s_iCustomRows = 2;
    OutputStdColor::s_iCustomCols = 12;
    const QString custom = dir.filePath("custom.txt");
    ASSERT_TRUE(OutputStdColor::fileWrite(custom));
    EXPECT_TRUE(OutputStdColor::s_bCustom);
    ASSERT_TRUE(readBytes(custom, &bytes));
    const QList<QByteArray> cl = bytes.split('\n');
    ASSERT_EQ(cl.size(), 5);
    EXPECT_EQ(cl[0], QByteArray("rows:2        cols:12"));
    EXPECT_EQ(cl[3].count(';'), 12);
    // Cells are taken in running order across the 4 x 6 grid, so the second row of twelve starts
    // with cell 12, which is t[2][0].
    EXPECT_TRUE(cl[3].startsWith("12,12.5,255;"));
    // The flag is static and would carry over into later tests.
    OutputStdColor::s_bCustom = false;

    OutputStdColor::s_pColor = t;
    // An unknown suffix is refused before a file is created.
    EXPECT_FALSE(OutputStdColor::fileWrite(dir.filePath("colours.bin")));
    EXPECT_FALSE(QFile::exists(dir.filePath("colours.bin")));
    freeScalarGrid(&t, 4);
}
