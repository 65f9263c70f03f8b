// Colour-chart state and evaluation operations, the manual colour run on
// operator-drawn ROIs (kind 4) and the evaluation of given patch images.
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartFixture.h"
#include "ColorGridsFixture.h"
#include "ColourDifferenceChecks.h"
#include "RoiEntryFixture.h"
#include "ColorChartState.h"
#include "ImgCvt.h"
#include "ScalarGrid.h"
#include "TestSupport.h"
#include "color/ManualSekaAlgLib.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using namespace colorfixture;

namespace {

using Grids = ColorGrids;

// Keeps the output alive after the run's input object is gone. hr is the return value of CallAlg
// itself; the outcome of the evaluation is read separately from out->errCode.
struct ManualRun
{
    std::unique_ptr<Color24Output> out;
    TARVORETURN hr = 0;
};

// Builds a fresh input for each call, so nothing set for one run can reach the next through it. A
// null list is allowed and stands for a missing selection. A successful run also writes the
// measured colours into g.d.
ManualRun runManual(const QString& path, QVariantList* list, Grids& g, int customRows = 4, int customCols = 6)
{
    Color24Input in;
    g.prepareInput(in, path, 1);
    in.setRoiListPara(list);
    in.customRows = customRows;
    in.customCols = customCols;
    ObjectBase* out = nullptr;
    ManualRun r;
    r.hr = CallAlg(&in, &out);
    // Ownership passes to the caller here. The cast is unchecked, so the input has to be one whose
    // evaluation yields a Color24Output.
    r.out.reset(static_cast<Color24Output*>(out));
    return r;
}

// Entry 0 holds the method code, entry 1 the chart area, and patch i sits at entry i + 2. A
// negative count takes every patch; any other count must not exceed the number of rectangles in
// ch.
QVariantList roiList(const QString& method, const Chart& ch, int count = -1)
{
    QVariantList l;
    l << QVariant(QStringList{method});
    l << rectEntry(ch.area);
    const int n = count < 0 ? static_cast<int>(ch.rects.size()) : count;
    for (int i = 0; i < n; ++i)
        l << rectEntry(ch.rects[i]);
    return l;
}

// A failed write is recorded without stopping the test, and the path is returned either way. Each
// chart needs its own name because they all go into the current directory.
QString writeChart(const Chart& ch, const QString& name)
{
    const QString path = QDir::current().absoluteFilePath(name);
    EXPECT_TRUE(tarvotest::writeImage(path, ch.image));
    return path;
}

} // namespace

TEST(ColorState, LabDiffCastCodes)
{
    struct Case { double dL, da, db; int code; };
    // Of da and db the one with the larger magnitude decides, and its sign picks the code: a up 1,
    // a down 2, b down 3, b up 4. So (-3, 2) gives 2. The tie (2, -2) goes to a and gives 1, and a
    // pure lightness change of 5 gives 0.
    const Case cases[] = {{1.0, -3.0, 2.0, 2}, {-0.5, 0.2, -0.8, 3}, {0.0, 2.0, -2.0, 1},
                          {0.0, 0.0, 0.5, 4}, {5.0, 0.0, 0.0, 0}, {0, 4.0, 1.0, 1}};
    for (const Case& c : cases) {
        CvScalar out = cvScalarAll(0);
        // The base has a = b = 1 rather than 0, so returning the second colour instead of the
        // difference would show: for da = -3 its a is -2.
        ManualSekaAlgLib::labDiffCast(cvScalar(50, 1, 1, 0), cvScalar(50 + c.dL, 1 + c.da, 1 + c.db, 0), out);
        EXPECT_EQ(static_cast<int>(out.val[3]), c.code) << c.dL << " " << c.da << " " << c.db;
        EXPECT_NEAR(out.val[1], c.da, 1e-12);
    }
}

TEST(ColorState, BlockAverageAndRoiParsing)
{
    QImage im(4, 3, QImage::Format_RGB32);
    im.fill(QColor(30, 20, 10));  // red 30, green 20, blue 10
    IplImage* ipl = ImgCvt::ConvertToIplImage(im, 1);
    ASSERT_TRUE(ipl);
    CvScalar out;
    // The picture has one uniform colour, so counting outside pixels as black would pull the
    // averages below 10, 20 and 30.
    ManualSekaAlgLib::blockAverage(out, -2, -2, 10, 10, ipl);  // partly outside: inside pixels only
    EXPECT_NEAR(out.val[0], 10, 1e-12);
    EXPECT_NEAR(out.val[1], 20, 1e-12);
    EXPECT_NEAR(out.val[2], 30, 1e-12);
    // The fourth value is a luma with the Rec. 709 weights: 0.2126 * 30 + 0.7152 * 20 + 0.0722 *
    // 10 = 6.378 + 14.304 + 0.722.
    EXPECT_NEAR(out.val[3], 21.404, 1e-9);
    // Releases the header only; this call never frees pixel data.
    cvReleaseImageHeader(&ipl);

    QVariantList l;
    l << QVariant(QStringList{"6"}) << QVariant(QStringList{"1.9", "2.2", "30.7"})
      << QVariant(QStringList{"nan", "4", "5", "6"});
    int method = 0;
    // One slot for each entry after the method code, so rects[0] is where the chart area goes in a
    // full list.
    cv::Rect rects[2];
    ManualSekaAlgLib::parseRoiList(method, rects, l);
    EXPECT_EQ(method, 6);
    // Fractions are cut off, not rounded (1.9 becomes 1, 30.7 becomes 30), and the missing fourth
    // number leaves the height at 0.
    EXPECT_EQ(rects[0], cv::Rect(1, 2, 30, 0));
    // The text "nan" has to end as 0, since converting a NaN to int is undefined.
    EXPECT_EQ(rects[1], cv::Rect(0, 4, 5, 6));
}

TEST(ManualColour, ReferenceChartGivesZeroDifferencesInEveryFormula)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    ChartSpec spec;
    Chart ch = renderChart(ref, 4, 6, spec);
    const QString path = writeChart(ch, "manual_colour_ref.png");
    Grids g(4, 6, ref);
    QVariantList list = roiList("5", ch);
    ManualRun r = runManual(path, &list, g);
    ASSERT_EQ(r.hr, TARVO_OK);
    ASSERT_TRUE(r.out);
    EXPECT_EQ(r.out->errCode, TARVO_OK);
    EXPECT_FALSE(r.out->bCustomChart);
    EXPECT_EQ(r.out->rows, 4);
    EXPECT_EQ(r.out->cols, 6);
    // Measured colours stored B, G, R, in the output and in the caller's grid.
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 3; ++k) {
            // Patches count row by row, six to a row: patch 20 is row 3, column 2.
            EXPECT_NEAR(r.out->dbgr[i / 6][i % 6].val[k], ref[i][k], 1e-9) << i;
            EXPECT_NEAR(g.d[i / 6][i % 6].val[k], ref[i][k], 1e-9) << i;
            EXPECT_EQ(r.out->sbgr[i / 6][i % 6].val[k], ref[i][k]);
        }
    for (const std::vector<CvScalar>* v : {&r.out->vCIE76, &r.out->vCIE94, &r.out->vCIEDE2000, &r.out->vCMC}) {
        // 25 is one summary record at index 0 followed by the 24 patches.
        ASSERT_EQ(v->size(), 25u);
        for (const CvScalar& s : *v) {
            EXPECT_NEAR(s.val[0], 0.0, 1e-4);
            EXPECT_NEAR(s.val[1], 0.0, 1e-4);
        }
    }
    EXPECT_NEAR(r.out->lErr, 0.0, 1e-4);
    EXPECT_NEAR(r.out->aErr, 0.0, 1e-4);
    EXPECT_NEAR(r.out->bErr, 0.0, 1e-4);
    EXPECT_NEAR(r.out->labErr, 0.0, 1e-4);
    EXPECT_NEAR(r.out->saturation, 100.0, 1e-3);
    // Method 5 judges white balance on the six grey patches of the last row, again with a summary
    // in front. Its val[3] is the cast code, 0 for no cast.
    ASSERT_EQ(r.out->vWhiteBalance.size(), 7u);
    EXPECT_EQ(r.out->vWhiteBalance[0].val[3], 0.0);
    ASSERT_EQ(r.out->SN.size(), 6u);
    EXPECT_EQ(r.out->gray.size(), 6u);
    EXPECT_EQ(r.out->vPatchSize.size(), 24u);
    EXPECT_EQ(r.out->vPatchClrDif.size(), 24u);
    // The four formulas share these records, each filling its own slot, so the counts stay at 3
    // and 24 instead of growing with every formula.
    EXPECT_EQ(r.out->vClrDifSummary.size(), 3u);
}

TEST(ManualColour, BluishGreyRowIsReportedBluishAndChannelsStayApart)
{
    std::vector<cv::Scalar> ref = referenceColours();
    std::vector<cv::Scalar> shot = ref;
    // Patches 18 to 23 are the grey row. Colours are in B, G, R order, so this raises blue and
    // lowers red, clamped to what a pixel can hold.
    for (int i = 18; i < 24; ++i)
        shot[i] = cv::Scalar(std::min(255.0, ref[i][0] + 25), ref[i][1], std::max(0.0, ref[i][2] - 10));
    Chart ch = renderChart(shot, 4, 6, ChartSpec());
    const QString path = writeChart(ch, "manual_colour_bluish.png");
    Grids g(4, 6, ref);
    QVariantList list = roiList("5", ch);
    ManualRun r = runManual(path, &list, g);
    ASSERT_EQ(r.out->errCode, TARVO_OK);
    ASSERT_EQ(r.out->vWhiteBalance.size(), 7u);
    EXPECT_EQ(static_cast<int>(r.out->vWhiteBalance[0].val[3]), 3);  // bluish
    EXPECT_LT(r.out->vWhiteBalance[0].val[2], -5.0);                  // b* fell
    // The colour patches are exact: only the grey row differs.
    for (int i = 1; i <= 18; ++i)
        EXPECT_NEAR(r.out->vCIEDE2000[i].val[0], 0.0, 1e-4) << i;
    // Result i belongs to patch i - 1 because of the summary at index 0, so 19 to 24 are the grey
    // patches 18 to 23.
    for (int i = 19; i <= 24; ++i)
        EXPECT_GT(r.out->vCIEDE2000[i].val[0], 2.0) << i;

    // A reddish grey row through the white-balance method (6), all patches averaged.
    shot = ref;
    // Every patch is shifted this time, not just the grey row, because method 6 averages over all
    // of them.
    for (int i = 0; i < 24; ++i)
        shot[i] = cv::Scalar(ref[i][0], std::max(0.0, ref[i][1] - 8), std::min(255.0, ref[i][2] + 12));
    Chart red = renderChart(shot, 4, 6, ChartSpec());
    const QString redPath = writeChart(red, "manual_colour_reddish.png");
    QVariantList wb = roiList("6", red);
    ManualRun w = runManual(redPath, &wb, g);
    ASSERT_EQ(w.out->errCode, TARVO_OK);
    EXPECT_EQ(static_cast<int>(w.out->vWhiteBalance[0].val[3]), 1);  // reddish
    // Summary plus all 24 patches, against 7 records for method 5.
    EXPECT_EQ(w.out->vWhiteBalance.size(), 25u);
    // Row 3, column 0 is patch 18, and val[2] is red; the expected value repeats the clamp used
    // when drawing.
    EXPECT_NEAR(w.out->dbgr[3][0].val[2], std::min(255.0, ref[18][2] + 12), 1e-9);
}

TEST(ManualColour, BadRoiListsEndWithAClearCode)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    Chart ch = renderChart(ref, 4, 6, ChartSpec());
    const QString path = writeChart(ch, "manual_colour_bad.png");
    Grids g(4, 6, ref);
    // Marker values that let the check further down notice any write to the grid by a failing run.
    for (int i = 0; i < 24; ++i)
        g.d[i / 6][i % 6] = cvScalar(1, 2, 3, 4);  // the caller's previous colours

    QVariantList onlyMethod;
    onlyMethod << QVariant(QStringList{"5"});
    EXPECT_EQ(runManual(path, &onlyMethod, g).out->errCode, TARVO_ERROR_SELECTION_INCOMPLETE);
    EXPECT_EQ(runManual(path, nullptr, g).out->errCode, TARVO_ERROR_SELECTION_INCOMPLETE);

    // 20 rectangles for a 4 x 6 chart: four short, and a partial selection is refused rather than
    // evaluated.
    QVariantList few = roiList("5", ch, 20);
    EXPECT_EQ(runManual(path, &few, g).out->errCode, TARVO_ERROR_SELECTION_INCOMPLETE);

    // Reaching past an edge, starting at a negative position, lying wholly outside and having no
    // width all end with the same code.
    for (const cv::Rect& bad : {cv::Rect(790, 10, 30, 30), cv::Rect(-5, 10, 30, 30), cv::Rect(2000, 2000, 5, 5),
                                cv::Rect(10, 10, 0, 5)}) {
        for (const QString& method : {QString("5"), QString("3")}) {
            QVariantList l = roiList(method, ch);
            // Entry 7 is patch 5, after the method and the area. The list is rebuilt for each
            // case, so exactly one rectangle is bad.
            l[7] = rectEntry(bad);
            ManualRun r = runManual(path, &l, g);
            EXPECT_EQ(r.out->errCode, TARVO_ERROR_ROI_OUT_OF_IMAGE);
            // A single bad rectangle stops the whole evaluation; no results for the other 23
            // patches are left behind.
            EXPECT_TRUE(r.out->vCIE76.empty());
        }
    }
    // The rectangles are complete and valid here, so the code can only come from the method.
    QVariantList unknown = roiList("9", ch);
    EXPECT_EQ(runManual(path, &unknown, g).out->errCode, TARVO_ERROR_INVALID_PARAM);

    QVariantList ok = roiList("5", ch);
    EXPECT_EQ(runManual(QDir::current().absoluteFilePath("no_such_chart.png"), &ok, g).out->errCode,
              TARVO_ERROR_FILE_OPEN);
    // None of these failures touched the caller's measured grid.
    EXPECT_EQ(g.d[2][3].val[0], 1.0);

    // More rectangles than patches: the extra ones are not used.
    QVariantList many = roiList("5", ch);
    for (int i = 0; i < 6; ++i)
        many << rectEntry(cv::Rect(0, 0, 3, 3));
    ManualRun r = runManual(path, &many, g);
    EXPECT_EQ(r.out->errCode, TARVO_OK);
    EXPECT_EQ(r.out->vPatchSize.size(), 24u);
}

TEST(ManualColour, CustomAreaAndStateFromThisInputOnly)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    Chart ch = renderChart(ref, 4, 6, ChartSpec());
    const QString path = writeChart(ch, "manual_colour_custom.png");
    Grids g(4, 6, ref);

    // A previous evaluation of patch images leaves the library at 1 x 2.
    QImage patch(4, 4, QImage::Format_RGB32);
    patch.fill(QColor(30, 20, 10));
    QVector<QImage> imgs(2, patch);
    QVector<cv::Scalar> refs = {cv::Scalar(10, 20, 30), cv::Scalar(40, 50, 60)};
    Color24Input pin;
    pin.setVecColorPat(imgs);
    pin.setVecStdColor(refs);
    ManualSekaAlgLib ecall(&pin);
    ecall.eCallImgBlocks();
    // The caller owns what getOutput returns.
    delete ecall.getOutput();
    // Despite its name this is shared library state, not a constant. The check confirms that the
    // small grid really was left behind, without which the 4 x 6 checks below would prove little.
    EXPECT_EQ(MACBETH_HEIGHT, 1);

    QVariantList list = roiList("5", ch);
    ManualRun r = runManual(path, &list, g);
    EXPECT_EQ(r.out->errCode, TARVO_OK);
    EXPECT_FALSE(r.out->bCustomChart);
    EXPECT_EQ(MACBETH_HEIGHT, 4);
    EXPECT_EQ(MACBETH_WIDTH, 6);
    EXPECT_EQ(r.out->vCIE76.size(), 25u);

    // A custom 3 x 6 block on the 4 x 6 table: row 3 of the reference is
    // zero and only rows 0 to 2 are compared.
    QVariantList list18 = roiList("5", ch, 18);
    // The number of patches required follows the custom size: 3 * 6 = 18 is complete here, while
    // 20 was too few for 4 x 6.
    ManualRun c = runManual(path, &list18, g, 3, 6);
    EXPECT_EQ(c.out->errCode, TARVO_OK);
    EXPECT_TRUE(c.out->bCustomChart);
    EXPECT_EQ(c.out->sbgr[3][2].val[0], 0.0);
    // 18 compared patches plus the summary; the zeroed row 3 must not count as a difference.
    EXPECT_EQ(c.out->vCIE76.size(), 19u);
    EXPECT_NEAR(c.out->labErr, 0.0, 1e-4);
}

TEST(PatchImages, EvaluatedAgainstBlueGreenRedReferences)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    QVector<QImage> imgs;
    QVector<cv::Scalar> refs;
    for (int i = 0; i < 16; ++i) {
        const cv::Scalar& c = ref[i];  // B, G, R
        // Alternates two pixel layouts with different byte order and size, so a conversion that
        // suits only one of them would swap channels in half the patches.
        QImage im(8, 6, i % 2 ? QImage::Format_RGB32 : QImage::Format_RGB888);
        // QColor takes red first, hence the reversed indices.
        im.fill(QColor(static_cast<int>(c[2]), static_cast<int>(c[1]), static_cast<int>(c[0])));
        imgs.push_back(im);
        refs.push_back(cv::Scalar(c[0], c[1], c[2], 0));  // blue, green, red, as the settings keep them
    }
    Color24Input in;
    in.setVecColorPat(imgs);
    in.setVecStdColor(refs);
    ManualSekaAlgLib alg(&in);
    alg.eCallImgBlocks();
    std::unique_ptr<Color24Output> out(alg.getOutput());
    ASSERT_TRUE(out);
    EXPECT_EQ(out->errCode, TARVO_OK);
    EXPECT_EQ(MACBETH_HEIGHT, 1);
    // Patch images form a single row as wide as the list, whatever grid size an earlier test left.
    EXPECT_EQ(MACBETH_WIDTH, 16);
    EXPECT_EQ(out->rows, 1);
    expectNoColourDifference(out.get(), std::vector<cv::Scalar>(ref.begin(), ref.begin() + 16));

    // Lists of different length: status -1, nothing measured.
    imgs.pop_back();
    Color24Input bad;
    bad.setVecColorPat(imgs);
    bad.setVecStdColor(refs);
    ManualSekaAlgLib alg2(&bad);
    alg2.eCallImgBlocks();
    std::unique_ptr<Color24Output> out2(alg2.getOutput());
    // An output object still exists after the refusal and carries the error code, with its
    // measured grid at zero.
    EXPECT_EQ(out2->errCode, TARVO_ERROR_FAILED);
    EXPECT_EQ(out2->dbgr[0][3].val[0], 0.0);
}
