// The settings pages' data object through a scratch application folder: the
// default lists it sends, the user files it keeps under Charts/<family>, the
// imports through the file chooser, and the process-wide values the
// analyses read.
#include "SettingPage/gdcwSet/DensityFile.h"
#include "SettingPage/gdcwSet/InputStdColor.h"
#include "AppFolder.h"
#include "SettingPage/gdcwSet/OutputStdColor.h"
#include "RecordingNotifier.h"
#include "SFRSetting.h"
#include "ScalarGrid.h"
#include "SettingPage/SetPageData.h"
#include "TestSupport.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <memory>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using tarvotest::readBytes;
using tarvotest::writeBytes;

namespace {

// Google Test builds a new fixture for each test and runs SetUp after the members exist, so page
// is constructed before setAppFolder points at the scratch folder. A test that needs the
// constructor to see the folder creates its own SetPageData, as the restart test does.
struct SetPageDataTest : ::testing::Test
{
    QTemporaryDir app;
    QTemporaryDir files;
    RecordingNotifier rec;
    SetPageData page;

    void SetUp() override
    {
        ASSERT_TRUE(app.isValid());
        ASSERT_TRUE(files.isValid());
        setAppFolder(app.path());
        setNotifier(&rec);
        // The colour tables are static and outlive a test. Their dimensions are reset along with
        // them, so that a test starts without a grid size left by the one before.
        InputStdColor::freeTables();
        InputStdColor::m_rows = InputStdColor::m_cols = 0;
        clearDensity();
        g_iMacbethHeight = 4;
        g_iMacbethWidth = 6;
    }
    void TearDown() override
    {
        // This runs before the members are destroyed, so the global notifier pointer is detached
        // while rec is still alive.
        InputStdColor::freeTables();
        setNotifier(nullptr);
        setAppFolder(QString());
        g_iMacbethHeight = 4;
        g_iMacbethWidth = 6;
    }
    // Input files go to a folder separate from the application folder, which lets a test tell a
    // chosen file from a saved copy. EXPECT is used because ASSERT needs a function returning
    // void.
    QString put(const QString& name, const QByteArray& body)
    {
        const QString p = files.filePath(name);
        EXPECT_TRUE(writeBytes(p, body));
        return p;
    }
    // The family is the first argument of askForDefaultPara, so a save made after
    // askForDefaultPara(5, ...) is looked for in Charts/5.
    QString userFile(int family, const char* name) const
    {
        return app.filePath(QStringLiteral("Charts/%1/%2").arg(family).arg(QLatin1String(name)));
    }
    // Imports PATH through the file chooser as IDX.
    void import(const QString& path, int idx)
    {
        // The answer has to be in place before the call, because the chooser is answered while
        // fileOpenDlg runs. An empty path stands for a cancelled chooser.
        rec.fileAnswer = path;
        page.fileOpenDlg(nullptr, idx);
    }
};

// A colour entry unpacks to three texts in the order red, green, blue, and a density entry to a
// single text.
QStringList entry(const QVariant& v)
{
    return v.toStringList();
}

} // namespace

TEST_F(SetPageDataTest, RequestsOutsideTheirFamiliesOnlyRecordMethodAndIdx)
{
    QSignalSpy clr(&page, &SetPageData::fillinDefaultParaClr);
    QSignalSpy den(&page, &SetPageData::fillinDefaultParaDen);
    QSignalSpy gry(&page, &SetPageData::fillinDefaultParaGray);
    page.askForDefaultPara(5, 7);
    EXPECT_EQ(page.m_iMethod, 5);
    EXPECT_EQ(page.m_iIdx, 7);
    page.askForDefaultPara(4, 0);
    EXPECT_EQ(page.m_iMethod, 4);
    // Counts cannot be negative, so a sum of zero proves that none of the three signals was sent.
    EXPECT_EQ(clr.count() + den.count() + gry.count(), 0);
}

TEST_F(SetPageDataTest, GreyCameraValuesAndTheGlobalsTheAnalysesRead)
{
    QSignalSpy gry(&page, &SetPageData::fillinDefaultParaGray);
    page.askForDefaultPara(3);
    ASSERT_EQ(gry.count(), 1);
    EXPECT_EQ(gry[0][0].toString(), QStringLiteral("240"));
    EXPECT_EQ(gry[0][1].toString(), QStringLiteral("8"));
    EXPECT_EQ(gry[0][2].toString(), QStringLiteral("0.8"));

    // Text that is not a number is stored as 0. The variable ex starts at 1 below, so reading 0
    // shows that the getter really wrote it.
    page.setIndiLuxAperExpo("300.5", "2.8", "lots");
    float lux = 0, ap = 0, ex = 1;
    getIndiLuxAperExpo(lux, ap, ex);
    EXPECT_FLOAT_EQ(lux, 300.5f);
    EXPECT_FLOAT_EQ(ap, 2.8f);
    EXPECT_FLOAT_EQ(ex, 0.0f);
    // These values are process-wide and SetUp does not reset them, so the test puts back the ones
    // the grey signal announced above.
    page.setIndiLuxAperExpo("240", "8", "0.8");

    page.setCorrMeDistort(5);
    EXPECT_EQ(getCorrMeDistort(), 5);
    page.setCorrMeDistort(3);
    page.setCCDistFov(450.0f);
    EXPECT_FLOAT_EQ(getCCDistFov(), 450.0f);
    page.setMaxScaXYFov(12.0f, 9.0f);
    page.setIfExternPara(true);
    float sx = 0, sy = 0;
    bool ext = false;
    getMaxScaXYFov(sx, sy, ext);
    EXPECT_FLOAT_EQ(sx, 12.0f);
    EXPECT_FLOAT_EQ(sy, 9.0f);
    EXPECT_TRUE(ext);
    page.setMinAngFov(30.0f);
    // The flag reads back inverted: false here gives field-of-view type 1 and true from
    // getMinAngFov.
    page.setIfScaAng(false);
    EXPECT_EQ(page.getFovType(), 1);
    float ang = 0;
    bool card = false;
    getMinAngFov(ang, card);
    EXPECT_FLOAT_EQ(ang, 30.0f);
    EXPECT_TRUE(card);
    // The field-of-view values are process-wide too, and are put back here for the tests that
    // follow.
    page.setIfExternPara(false);
    page.setMaxScaXYFov(0, 0);
    page.setCCDistFov(300.0f);
    page.setIfScaAng(false);
    page.setMinAngFov(0);
}

TEST_F(SetPageDataTest, SmallRelaysAndLayoutGetters)
{
    page.SaveShowSetting({QStringList{"1"}, QStringList{"2", "3"}});
    // The unit comes from the last text of the last list: {"1"} and {"2", "3"} give 3.
    EXPECT_EQ(page.GetPageData({}), 3);
    page.setSignalIndex(4);
    EXPECT_EQ(page.getSignalIndex(), 4);
    // Columns are rows, columns and whether the layout counts as custom. Orientation matters: 4 x
    // 6 is the standard chart while 6 x 4 is custom, and so is an empty 0 x 0 grid.
    const int layouts[][3] = {{4, 6, 0}, {6, 4, 1}, {1, 1, 1}, {0, 0, 1}};
    for (const auto& l : layouts) {
        page.m_iCustomRows = l[0];
        page.m_iCustomCols = l[1];
        bool custom = false;
        // The start values of -1 occur in none of the layouts, so an output left unwritten would
        // show.
        int r = -1, c = -1;
        page.getCustomPara(custom, r, c);
        EXPECT_EQ(custom, bool(l[2]));
        EXPECT_EQ(custom, page.getIsCustomColorChart());
        EXPECT_EQ(r, page.getCustomRows());
        EXPECT_EQ(c, page.getCustomCols());
    }
}

// The display options chosen last (plot unit, pixel size and its kind) are
// what the next start gives every new settings object; values a settings
// page cannot offer read as the defaults.
TEST_F(SetPageDataTest, DisplayOptionsChosenLastReachSettingsAfterARestart)
{
    // A new SFRSetting is filled on each call, so the values compared come from the data object
    // and not from an earlier call. The inner check ties GetPageData to the same unit.
    auto shown = [](SetPageData& data) {
        SFRSetting s;
        data.applyShowSetting(&s);
        EXPECT_EQ(data.GetPageData({}), s.unit);
        return std::make_tuple(s.unit, s.spaceLen, s.pixelType);
    };
    {
        // Built after SetUp has set the folder and before anything was saved there, so this object
        // shows the defaults.
        SetPageData fresh;
        EXPECT_EQ(shown(fresh), std::make_tuple(0, 0.0f, 0));
    }

    page.SaveShowSetting({QStringList{"3"}});
    page.savePixelSize(2.5f, 2);
    EXPECT_EQ(shown(page), std::make_tuple(3, 2.5f, 2));
    {
        // A second object on the same folder stands for the next program start.
        SetPageData restarted;
        EXPECT_EQ(shown(restarted), std::make_tuple(3, 2.5f, 2));
        // A unit chosen in the new run replaces the kept one, pixel size kept.
        restarted.SaveShowSetting({QStringList{"1"}});
    }
    SetPageData again;
    EXPECT_EQ(shown(again), std::make_tuple(1, 2.5f, 2));

    const QString ini = app.filePath(QLatin1String(SetPageData::kLastFolderFile));
    struct Case { const char* name; QByteArray body; std::tuple<int, float, int> expected; };
    // The limits are probed from both sides: unit 4 is accepted and 5 is not, and kind 3 is
    // refused although 2 was kept above. The text nan deserves its own row because Qt converts it
    // to a float without reporting failure, so a check for failed conversion would let it through.
    const Case cases[] = {
        {"out of range", "[General]\nMtfUnit=5\nPixelSpace=20000\nPixelSpaceType=3\n", {0, 0.0f, 0}},
        {"negative", "[General]\nMtfUnit=-1\nPixelSpace=-2\nPixelSpaceType=-1\n", {0, 0.0f, 0}},
        {"no numbers", "[General]\nMtfUnit=abc\nPixelSpace=nan\nPixelSpaceType=x\n", {0, 0.0f, 0}},
        {"written by hand", "[General]\nMtfUnit=4\nPixelSpace=5.5\nPixelSpaceType=1\n", {4, 5.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw file replaces whatever the earlier objects saved, and the object that reads it
        // has to be created afterwards.
        ASSERT_TRUE(writeBytes(ini, c.body));
        SetPageData read;
        EXPECT_EQ(shown(read), c.expected);
    }
}

TEST_F(SetPageDataTest, BuiltInColourSetsAndTheUsersLastColours)
{
    QSignalSpy clr(&page, &SetPageData::fillinDefaultParaClr);
    page.setBlkNums(4, 6);
    page.askForDefaultPara(5, 0);
    ASSERT_EQ(clr.count(), 1);
    QVariantList list = clr[0][0].toList();
    ASSERT_EQ(list.size(), 24);
    // CvScalar holds blue, green, red, while the page's entries are red, green, blue, hence the
    // reversed indices in the comparison.
    const CvScalar& first = g_colorCheckerRef[0][0];
    EXPECT_EQ(entry(list[0]), (QStringList{QString::number(first.val[2]), QString::number(first.val[1]),
                                           QString::number(first.val[0])}));
    EXPECT_EQ(clr[0][1].toString(), QStringLiteral("2"));
    EXPECT_EQ(clr[0][2].toInt(), 0);
    EXPECT_EQ(clr[0][3].toInt(), 4);
    EXPECT_EQ(clr[0][4].toInt(), 6);

    // No usrClr.txt yet on a standard chart: the built-in set 0, whatever
    // table was current (never an empty one on a fresh install).
    InputStdColor::setGlobalInitialColor(1);
    page.askForDefaultPara(5, 2);
    // The third argument names the source that was served, not the one requested: a request for 2
    // is answered with 0 here.
    EXPECT_EQ(clr[1][2].toInt(), 0);
    EXPECT_EQ(entry(clr[1][0].toList().value(0)), (QStringList{QString::number(first.val[2]), QString::number(first.val[1]),
                                                               QString::number(first.val[0])}));

    // The page keeps an edited list; asking for the last parameters reads it back.
    list[0] = QStringList{"200", "100", "50"};
    // The target folder follows from the family of the latest request, 5 here, so a request has to
    // come before the save.
    page.saveUsrParaClr(list);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(userFile(5, "usrClr.txt"), &bytes));
    // The file keeps blue first, so the entry 200, 100, 50 is written as 50,100,200.
    EXPECT_TRUE(bytes.startsWith("rows:4        cols:6\ndata(BGR):\n50,100,200;"));
    // Loading another built-in set first replaces the current table, so the edited colours can
    // come back only from the file.
    page.askForDefaultPara(5, 1);
    page.askForDefaultPara(5, 2);
    const QVariantList last = clr.last()[0].toList();
    EXPECT_EQ(clr.last()[2].toInt(), 2);
    ASSERT_EQ(last.size(), 24);
    EXPECT_EQ(entry(last[0]), (QStringList{"200", "100", "50"}));
    // The remaining 23 entries are compared as text, so writing and reading must not change how a
    // number is printed.
    EXPECT_EQ(last.mid(1), list.mid(1));
    EXPECT_TRUE(rec.messages.isEmpty());
}

// The second argument of the density signal tells the source: 0 for the defaults, 1 for the user's
// file and -1 for zeros.
TEST_F(SetPageDataTest, ColourChartDensitiesDefaultsFileAndBrokenFile)
{
    QSignalSpy den(&page, &SetPageData::fillinDefaultParaDen);
    page.setBlkNums(4, 6);
    page.askForDefaultPara(5, 240);
    ASSERT_EQ(den.count(), 1);
    QVariantList list = den[0][0].toList();
    // The 4 x 6 chart has six densities, not 24: they belong to a single row of grey patches,
    // which is why the save below sets a 1 x 6 table.
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(entry(list[0]), QStringList{"0.05"});
    EXPECT_EQ(entry(list[5]), QStringList{"1.50"});
    EXPECT_EQ(den[0][1].toInt(), 0);

    list[0] = QStringList{"0.07"};
    page.saveUsrParaDenClr(list);
    EXPECT_EQ(g_iDenRows, 1);
    EXPECT_EQ(g_iDenCols, 6);
    ASSERT_EQ(g_vecDensity.size(), 6);
    EXPECT_FLOAT_EQ(g_vecDensity[0], 0.07f);
    // Emptied so that the following request has to refill it from the file. value(0) yields 0 on
    // an empty vector, so a failed load fails the check without an invalid access.
    g_vecDensity.clear();
    page.askForDefaultPara(5, 241);
    EXPECT_EQ(den.last()[1].toInt(), 1);
    EXPECT_EQ(entry(den.last()[0].toList()[0]), QStringList{"0.07"});
    EXPECT_FLOAT_EQ(g_vecDensity.value(0), 0.07f);

    // A broken usrDen.txt is reported and the defaults are served.
    ASSERT_TRUE(writeBytes(userFile(5, "usrDen.txt"), "rows:1 cols:6\ndata(density):\n0.1;zz;\n"));
    page.askForDefaultPara(5, 241);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.contains("usrDen.txt"));
    // The source falls back to 0 although the user's file was asked for, so the page can tell that
    // it received defaults.
    EXPECT_EQ(den.last()[1].toInt(), 0);

    // Another grid than six columns: zeros, source -1.
    page.setBlkNums(4, 4);
    page.askForDefaultPara(5, 240);
    EXPECT_EQ(den.last()[1].toInt(), -1);
    // Without six columns there is no grey row to describe, so the list has one entry per block, 4
    // x 4 = 16.
    EXPECT_EQ(den.last()[0].toList().size(), 16);
}

TEST_F(SetPageDataTest, ColourImportsTextAndCsvAndRememberTheFolder)
{
    QSignalSpy clr(&page, &SetPageData::fillinDefaultParaClr);
    page.setBlkNums(1, 2);
    // This request selects family 6, which decides where the import below saves its copy. Later
    // checks use last() because the request may send a list of its own.
    page.askForDefaultPara(6, 2);
    const QString txt = put("white.txt", "rows:1 cols:2\ndata(RGB):\n250,251,252;1,2,3;\n");
    import(txt, 3);
    ASSERT_EQ(clr.last()[2].toInt(), 3);
    const QVariantList list = clr.last()[0].toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(entry(list[0]), (QStringList{"250", "251", "252"}));
    // The heading said RGB, so 252 is blue and lands in val[0]. The saved copy is blue first
    // whatever order the imported file used.
    EXPECT_DOUBLE_EQ(InputStdColor::colorstd[0][0].val[0], 252.0);
    QByteArray bytes;
    ASSERT_TRUE(readBytes(userFile(6, "usrClr.txt"), &bytes));
    EXPECT_TRUE(bytes.contains("252,251,250;3,2,1;"));
    QSettings ini(app.filePath("SetPageSetting.ini"), QSettings::IniFormat);
    // The folder is remembered, not the file name.
    EXPECT_EQ(ini.value("LastFilePath").toString(), files.path());

    // The CSV form puts a comma in the header and one colour on each line, where the text form
    // ends each colour with a semicolon.
    const QString csv = put("white.csv", "rows:1,cols:2\ndata(BGR):\n10,20,30\n40,50,60\n");
    import(csv, 3);
    EXPECT_EQ(entry(clr.last()[0].toList()[1]), (QStringList{"60", "50", "40"}));
    EXPECT_TRUE(rec.messages.isEmpty());

    // A refused file and a cancelled chooser change nothing.
    const int sent = clr.count();
    import(put("bad.csv", "rows:3,cols:2\ndata(BGR):\n1,2,3\n"), 3);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].text.contains("bad.csv"));
    import(QString(), 3);
    EXPECT_EQ(clr.count(), sent);
    // 40 is the blue value of the second colour in white.csv, so the last good import is still in
    // force.
    EXPECT_DOUBLE_EQ(InputStdColor::colorstd[0][1].val[0], 40.0);
}

TEST_F(SetPageDataTest, RefusedColourPageDensityFileKeepsTheDensities)
{
    QSignalSpy den(&page, &SetPageData::fillinDefaultParaDen);
    page.setBlkNums(4, 6);
    page.askForDefaultPara(5, 240);
    // A two-value list is one that no six-column file or default could produce, so finding it
    // afterwards proves that the vector was left alone.
    g_vecDensity = {0.5f, 0.6f};
    import(put("five.txt", "rows:1 cols:5\ndata(density):\n1;2;3;4;5;\n"), 243);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages[0].title, QStringLiteral("读入失败"));
    EXPECT_EQ(g_vecDensity, (QVector<float>{0.5f, 0.6f}));
    // The one signal counted is from the request above; the refused file sent none.
    EXPECT_EQ(den.count(), 1);

    import(put("six.txt", "rows:1 cols:6\ndata(density):\n0.1;0.2;0.3;0.4;0.5;0.6;\n"), 243);
    // Source 3 marks an imported table, and the import also writes the user file that later
    // requests read.
    EXPECT_EQ(den.last()[1].toInt(), 3);
    ASSERT_EQ(g_vecDensity.size(), 6);
    EXPECT_FLOAT_EQ(g_vecDensity[5], 0.6f);
    EXPECT_TRUE(QFile::exists(userFile(5, "usrDen.txt")));
}

TEST_F(SetPageDataTest, GreyImportsCompleteHalfTablesOrFallBackToTheBuiltInOne)
{
    QSignalSpy den(&page, &SetPageData::fillinDefaultParaDen);
    page.askForDefaultPara(3);
    // The header promises 2 x 9 but only nine values follow. The second row is the first one
    // mirrored: 0.1 ... 0.9 continues with 0.9 ... 0.1, so positions 8 and 9 are equal and
    // position 17 is 0.1 again.
    QByteArray nine = "rows:2 cols:9\ndata(density):\n";
    for (int i = 1; i <= 9; ++i)
        nine += QByteArray::number(i * 0.1, 'f', 1) + ";";
    import(put("half.txt", nine + "\n"), 31);
    ASSERT_EQ(g_vecDensity.size(), 18);
    EXPECT_FLOAT_EQ(g_vecDensity[8], g_vecDensity[9]);
    EXPECT_FLOAT_EQ(g_vecDensity[17], 0.1f);
    EXPECT_EQ(den.last()[1].toInt(), 1);

    // With 18 values present nothing is mirrored, and the last one stays 18.
    QByteArray full = "rows:2 cols:9\ndata(density):\n";
    for (int i = 1; i <= 18; ++i)
        full += QByteArray::number(i) + ";";
    import(put("full.txt", full), 31);
    ASSERT_EQ(g_vecDensity.size(), 18);
    EXPECT_FLOAT_EQ(g_vecDensity[17], 18.0f);

    // Seventeen values are neither a half nor a full table. The file is reported and table 1 is
    // loaded instead, the index being 31 - 30.
    QByteArray seventeen = "rows:1 cols:17\ndata(density):\n" + QByteArray("1;").repeated(17);
    import(put("short.txt", seventeen), 31);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(den.last()[1].toInt(), 0);
    EXPECT_EQ(g_vecDensity, builtInGreyDensities(1));

    // The sixth table imports like the others.
    QByteArray ten = "rows:2 cols:10\ndata(density):\n" + QByteArray("0.3;").repeated(10);
    import(put("ten.txt", ten), 35);
    // Ten values are mirrored to 20, the size of this 2 x 10 table.
    EXPECT_EQ(g_vecDensity.size(), 20);

    // A malformed file changes nothing.
    const QVector<float> before = g_vecDensity;
    import(put("broken.txt", "rows:1 cols:20\ndata(density):\n0.1;;x\n"), 30);
    EXPECT_EQ(g_vecDensity, before);
    EXPECT_TRUE(rec.messages.last().text.contains("broken.txt"));
}

TEST_F(SetPageDataTest, ImportKindWithoutAFileSaysSoWithoutAsking)
{
    page.fileOpenDlg(nullptr, 36);
    ASSERT_EQ(rec.messages.size(), 1);
    // The request ends with its message before a prompt is raised.
    EXPECT_TRUE(rec.prompts.isEmpty());
}

TEST_F(SetPageDataTest, GreyDensitiesKeepTheFirstHalfOfATwoRowTable)
{
    page.askForDefaultPara(3);
    page.setDefDenGry(1);
    EXPECT_EQ(page.getTypeGry(), 1);
    page.saveUsrParaDenGry();
    EXPECT_EQ(g_iDenRows, 2);
    EXPECT_EQ(g_iDenCols, 9);
    QVector<float> back;
    int r = 0, c = 0;
    // The header says 2 x 9 but nine values are stored, and the reader accepts that with result 0.
    // Code that reads this file must not expect rows times columns values.
    ASSERT_EQ(readDensityText(userFile(3, "usrDen.txt"), &back, &r, &c), 0);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(back.size(), 9);
    // The tables are numbered 0 to 5, so 6 selects none and leaves the vector empty.
    page.setDefDenGry(6);
    EXPECT_TRUE(g_vecDensity.isEmpty());
}

TEST_F(SetPageDataTest, SavesWithoutAFamilyWriteNothingButKeepTheValues)
{
    // No request precedes the saves, so there is no family to name a folder. Each save reports
    // this once.
    page.setBlkNums(1, 2);
    page.saveUsrParaDenClr({QStringList{"0.4"}, QStringList{"0.9"}});
    page.saveUsrParaClr({QStringList{"1", "2", "3"}});
    EXPECT_EQ(g_vecDensity, (QVector<float>{0.4f, 0.9f}));
    EXPECT_EQ(rec.messages.size(), 2);
    EXPECT_TRUE(QDir(app.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // An empty folder joined to the file name would give this path in the file system root.
    EXPECT_FALSE(QFile::exists("/usrDen.txt"));
}

// A fresh install has no saved white-balance reference: the page shows, and
// the analysis and the next save use, the built-in neutral grey, as the
// colour page falls back to the built-in set. A saved reference wins.
TEST_F(SetPageDataTest, WhiteBalanceWithNothingSavedTakesTheBuiltInNeutral)
{
    QSignalSpy clr(&page, &SetPageData::fillinDefaultParaClr);
    page.setBlkNums(1, 1);
    page.askForDefaultPara(6, 2);
    ASSERT_EQ(clr.count(), 1);
    const QVariantList shown = clr.last()[0].toList();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(entry(shown[0]), (QStringList{"160", "160", "160"}));
    EXPECT_NE(clr.last()[2].toInt(), 2);   // not the operator's last values
    // The fallback must also fill the shared table, because the analyses read it rather than the
    // list sent to the page.
    ASSERT_EQ(InputStdColor::m_rows, 1);
    EXPECT_DOUBLE_EQ(InputStdColor::colorstd[0][0].val[1], 160.0);
    // The page's confirm: saved as shown, then spread over its blocks.
    page.saveUsrParaClr(shown);
    page.repeatClrDtWhBa(2, 3);
    for (int k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(InputStdColor::colorstd[k / 3][k % 3].val[0], 160.0) << k;
    QByteArray bytes;
    ASSERT_TRUE(readBytes(userFile(6, "usrClr.txt"), &bytes));
    EXPECT_TRUE(bytes.contains("160,160,160;")) << bytes.constData();

    // Once saved, the saved reference is what the page shows.
    page.setBlkNums(1, 1);
    // The grid goes back to 1 x 1 first because repeating the colour had enlarged it. Three
    // different values also reveal a swapped channel, which the neutral grey could not.
    page.saveUsrParaClr({QStringList{"90", "100", "110"}});
    page.askForDefaultPara(6, 2);
    EXPECT_EQ(entry(clr.last()[0].toList()[0]), (QStringList{"90", "100", "110"}));
    EXPECT_EQ(clr.last()[2].toInt(), 2);
}

TEST_F(SetPageDataTest, WhiteBalanceRepeatsTheKeptColourOverTheNewGrid)
{
    page.setBlkNums(1, 1);
    page.askForDefaultPara(6, 2);
    page.saveUsrParaClr({QStringList{"255", "254", "253"}});
    page.repeatClrDtWhBa(4, 6);
    EXPECT_EQ(InputStdColor::m_rows, 4);
    EXPECT_EQ(InputStdColor::m_cols, 6);
    // k runs through the grid row by row. Differing values in val[0] and val[2] show that
    // repeating keeps the channel order.
    for (int k = 0; k < 24; ++k) {
        EXPECT_DOUBLE_EQ(InputStdColor::colorstd[k / 6][k % 6].val[0], 253.0);
        EXPECT_DOUBLE_EQ(InputStdColor::colorstd[k / 6][k % 6].val[2], 255.0);
    }
}

TEST_F(SetPageDataTest, ImpossibleBlockGridsAreRefused)
{
    page.setBlkNums(2, 3);
    page.setBlkNums(-1, 6);
    // The product of 10 000 000 000 does not fit a 32-bit int, so the grid has to be refused
    // before such a multiplication is relied on.
    page.setBlkNums(100000, 100000);
    page.repeatClrDtWhBa(100000, 100000);
    EXPECT_EQ(page.m_row, 2);
    EXPECT_EQ(page.m_col, 3);
    // The table size still matches the accepted 2 x 3 grid, so indices derived from m_row and
    // m_col stay within it.
    EXPECT_EQ(InputStdColor::m_rows, 2);
}

namespace {
// Qt takes a plain function pointer as message handler, which cannot capture a local list, so the
// texts are collected in a global.
QStringList g_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}
} // namespace

// Passing this from QML checks that an Item converts to the parameter type of fileOpenDlg; a
// failed conversion would surface as a warning. Kind 36 keeps the chooser out of the test.
TEST_F(SetPageDataTest, PagesCallTheImportWithThemselves)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    QQmlEngine engine;
    // The property must be set before the component is created, since onCompleted looks it up. The
    // engine does not take ownership of page.
    engine.rootContext()->setContextProperty(QStringLiteral("SetPageDtOffer"), &page);
    QQmlComponent c(&engine);
    c.setData("import QtQuick 2.12\nItem { Component.onCompleted: SetPageDtOffer.fileOpenDlg(this, 36) }", QUrl());
    // create() hands the object to the caller and runs onCompleted before it returns. Being
    // declared after the engine, the item is also destroyed before it.
    std::unique_ptr<QObject> item(c.create());
    // Restored ahead of the assertion, which would otherwise leave the test with the collecting
    // handler still installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(item) << c.errorString().toStdString();
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
}
