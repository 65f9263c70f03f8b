// Colour-chart result pages: the white-balance and colour-reproduction
// texts, the automatic run on a rendered chart photograph (twice, and with
// the operator's reference set left in place), the grey-row tone curve, the
// located-chart picture and the a*b* diagram with its statistics.
#include "../TarvoLib/ColorChartFixture.h"

#include "AnalysisPage/ImgProvider.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/sekaresult/CallSekaModel.h"
#include "ResultPages/sekaresult/ColorCheckerPlot.h"
#include "ResultPages/sekaresult/ColorPieChart.h"
#include "ResultPages/sekaresult/GammaPlot.h"
#include "SettingPage/gdcwSet/InputStdColor.h"

#include "Color24Output.h"
#include "ColorChartState.h"
#include "ImgCvt.h"
#include "ScalarGrid.h"
#include "color/ColorDifference.h"

#include "Notifier.h"
#include "RecordingNotifier.h"
#include "StatusText.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A colour record of ROWS x COLS with reference colours REF and measured
// colours MEAS (B, G, R, row by row).
std::unique_ptr<Color24Output> colourRecord(int rows, int cols, const std::vector<CvScalar>& ref,
                                            const std::vector<CvScalar>& meas)
{
    // The record takes its grid size from these two globals while it is constructed. They are put
    // back at once, or records built later in the same process would get this size.
    const int keepH = MACBETH_HEIGHT, keepW = MACBETH_WIDTH;
    MACBETH_HEIGHT = rows;
    MACBETH_WIDTH = cols;
    auto rec = std::make_unique<Color24Output>();
    MACBETH_HEIGHT = keepH;
    MACBETH_WIDTH = keepW;
    // The lists run row by row: with 6 columns, k = 8 goes to row 1, column 2. Both lists need at
    // least rows * cols entries. For a 0 x 0 record the body never runs, so there is no division
    // by zero and empty lists are fine.
    for (int k = 0; k < rows * cols; ++k) {
        rec->sbgr[k / cols][k % cols] = ref[size_t(k)];
        rec->dbgr[k / cols][k % cols] = meas[size_t(k)];
    }
    rec->saturation = 100.0f;
    return rec;
}

std::vector<CvScalar> builtInSet()
{
    // The first index picks a reference set and the second a patch, counted row by row over 4 x 6.
    // The top row is therefore 0 to 5, the grey row is 18 to 23, and 23 is row 3, column 5 of the
    // grid.
    return std::vector<CvScalar>(g_colorCheckerRef[0], g_colorCheckerRef[0] + 24);
}

CvScalar lab(const CvScalar& bgr)
{
    // Colours go in as B, G, R, the order the records hold, and come out as L*, a*, b* in val[0],
    // val[1], val[2].
    CvScalar in = bgr, out;
    ImgCvt::pixsRgb2Lab(in, out, 1);
    return out;
}

} // namespace

// Entry 0 is the mean and entry i is patch 18 + i. The last value of an entry picks the word: 1
// red, 2 green, 3 blue, 4 yellow, and anything else, such as 0 or 2.5, normal. Blue and yellow
// print the size of val[2], the others that of val[1], so patch 19 shows 3.5 from -3.46 and patch
// 20 shows 7 from -7.04.
TEST(CallSekaModel, WhiteBalanceTextNamesEachGreyPatchAndJudgesTheMean)
{
    struct Case
    {
        double meanA;
        const char* verdict;
    };
    // The limit belongs to the good side: 10.0 passes and 10.01 does not. Both print as 10 with
    // two significant digits, so the verdict must come from the unrounded value.
    for (const Case& c : {Case{10.0, "白平衡正常"}, Case{10.01, "白平衡不正常"}}) {
        Color24Output rec;
        rec.vWhiteBalance = {cvScalar(0, c.meanA, 0, 1), cvScalar(0, -3.46, 0.5, 2), cvScalar(0, 0.2, -7.04, 3),
                             cvScalar(0, 0.1, 2.0, 4), cvScalar(0, 0.01, 0.02, 0), cvScalar(0, 1, 1, 2.5),
                             cvScalar(0, 123.4, 1, 1)};
        CallSekaModel seka;
        QSignalSpy wb(&seka, &CallSekaModel::textReadywb);
        QSignalSpy cr(&seka, &CallSekaModel::textReadycr);
        seka.setResult(&rec);
        // setResult sends both texts by itself, even though this record has no colour differences.
        EXPECT_EQ(wb.count(), 1);
        EXPECT_EQ(cr.count(), 1);
        const QString expected = QStringLiteral("白平衡测试结果:\n\n综合测试偏红,色差: ") + QString::number(c.meanA, 'g', 2)
            + QStringLiteral("; ") + QString::fromUtf8(c.verdict)
            + QStringLiteral("\n\n19号偏绿,色差: 3.5\n\n20号偏蓝,色差: 7\n\n21号偏黄,色差: 2\n\n"
                             "22号正常,色差: 0.01\n\n23号正常,色差: 1\n\n24号偏红,色差: 1.2e+02\n\n");
        EXPECT_EQ(seka.getText(1), expected);
    }
}

TEST(CallSekaModel, ColourTextAndTheTextChoice)
{
    Color24Output rec;
    rec.lErr = 1.234f;
    rec.aErr = 2.0f;
    rec.bErr = 3.456f;
    // Only two of these four values may show up: val[0] is the total colour difference, 5.68, and
    // val[2] the total chroma difference, 4.32. The 9 and the 8 are there to expose a wrong index.
    rec.vCIE76 = {cvScalar(5.678, 9, 4.321, 8)};
    CallSekaModel seka;
    seka.setResult(&rec);
    const QString cr = QStringLiteral("明度还原误差 ∆L* = 1.23\n\n色度还原误差 ∆a* = 2.00  (洋红到绿色)\n\n"
                                      "            ∆b* = 3.46  (黄色到蓝色)\n\n总色度还原误差  ∆C* = 4.32\n\n"
                                      "总色彩还原误差  ∆E* = 5.68");
    // Only choice 1 selects the white-balance text; other numbers, negative ones included, fall
    // back to the colour text.
    for (int t : {0, 2, -1})
        EXPECT_EQ(seka.getText(t), cr);
    // One white-balance entry: the head and the mean line only.
    rec.vWhiteBalance = {cvScalar(0, 1, 1, 0)};
    seka.setResult(&rec);
    EXPECT_EQ(seka.getText(1), QStringLiteral("白平衡测试结果:\n\n综合测试正常,色差: 1; 白平衡正常\n\n"));

    // A run that measured nothing: texts without figures, no failure.
    Color24Output empty;
    seka.setResult(&empty);
    EXPECT_EQ(seka.getText(1), QStringLiteral("白平衡测试结果:\n\n"));
    // With vCIE76 empty there is no first entry to read, so a dash takes the place of the number.
    EXPECT_TRUE(seka.getText(0).endsWith(QStringLiteral("∆E* = -")));
}

namespace {

// The operator's reference set (the built-in chart colours) and a
// photograph of that chart as a camera would give it.
struct AutoRun : ::testing::Test
{
    QTemporaryDir dir;
    QString photo;
    void SetUp() override
    {
        // The reference tables are static and outlive a single test. They are released and the
        // size set to zero first, so that the built-in set is laid out afresh whatever ran before.
        InputStdColor::freeTables();
        InputStdColor::m_rows = InputStdColor::m_cols = 0;
        InputStdColor::setGlobalInitialColor(0);
        colorfixture::ChartSpec spec;
        spec.image = cv::Size(900, 640);
        spec.centre = cv::Point2f(450, 320);
        spec.patch = 80;
        spec.gap = 16;
        // Blur and noise keep the measured colours from matching the reference exactly, which is
        // why the run is judged by a mean difference below 2 and not by zero.
        spec.blurSigma = 1.0;
        spec.noiseSigma = 1.5;
        std::vector<cv::Scalar> colours;
        for (const CvScalar& c : builtInSet())
            colours.emplace_back(c.val[0], c.val[1], c.val[2]);
        const colorfixture::Chart ch = colorfixture::renderChart(colours, 4, 6, spec);
        photo = dir.filePath(QStringLiteral("colour_chart.png"));
        // This QImage only wraps the rendered pixels, so ch must live until the save is done. The
        // step is passed because rows may be padded, and BGR888 matches OpenCV's channel order.
        // PNG then stores the colours without loss.
        QImage q(ch.image.data, ch.image.cols, ch.image.rows, int(ch.image.step), QImage::Format_BGR888);
        ASSERT_TRUE(q.save(photo));
    }
    // The test below that frees the tables itself still reaches this call, so freeTables has to
    // accept tables that are already gone.
    void TearDown() override { InputStdColor::freeTables(); }
};

} // namespace

// One model makes both runs, so the second starts from whatever globals the first left behind. The
// two plots hang on analysisFinished and draw inside that signal, so their pictures are ready when
// sekaTriggerOpen returns.
TEST_F(AutoRun, TwoRunsOnAPhotographKeepTheReferenceSetAndDrawBothPictures)
{
    CallSekaModel seka;
    GammaPlot gamma;
    ColorCheckerPlot checker;
    QObject::connect(&seka, &CallSekaModel::analysisFinished, &gamma, &GammaPlot::setResult);
    QObject::connect(&seka, &CallSekaModel::analysisFinished, &checker, &ColorCheckerPlot::setResult);
    QSignalSpy done(&seka, &CallSekaModel::analysisFinished);
    QSignalSpy texts(&seka, &CallSekaModel::textReadycr);
    // The address is kept to notice a table that was freed and built again, even with the same
    // colours in it.
    CvScalar** before = InputStdColor::colorstd;
    for (int run = 0; run < 2; ++run) {
        seka.sekaTriggerOpen(photo);
        // The count is read straight after the call with no event loop, so the run must be
        // complete by then. The spy covers both runs, hence run + 1.
        ASSERT_EQ(done.count(), run + 1);
        EXPECT_EQ(texts.count(), run + 1);
        auto* rec = qobject_cast<Color24Output*>(done.last().at(0).value<QObject*>());
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->errCode, 0) << rec->errText.toStdString();
        EXPECT_EQ(rec->rows, 4);
        EXPECT_EQ(rec->cols, 6);
        // The chart shows its own colours: the mean difference is small.
        ASSERT_FALSE(rec->vCIE76.empty());
        EXPECT_LT(rec->vCIE76[0].val[0], 2.0);
        EXPECT_TRUE(seka.getText(0).contains(QStringLiteral("∆E* = ")));
        EXPECT_FALSE(seka.getText(1).contains(QStringLiteral("不正常")));
        // The operator's set and its tables are where they were.
        EXPECT_EQ(InputStdColor::colorstd, before);
        ASSERT_NE(g_pColorSrgb, nullptr);
        // An equal pointer does not prove equal content, so the last patch is also compared with
        // its built-in value.
        EXPECT_DOUBLE_EQ(InputStdColor::colorstd[3][5].val[2], g_colorCheckerRef[0][23].val[2]);
        EXPECT_EQ(g_curImgPath, photo);

        // Located-chart picture: the upper half of the first patch shows its
        // reference colour, the lower half the camera's.
        const QImage pic = sharedImgProvider(QStringLiteral("Color24Image1"))->image();
        ASSERT_EQ(pic.size(), QSize(620, 316));
        const CvScalar p = cvGet2D(rec->pChecker->points, 0, 0);
        // Width and height are scaled separately because 620 x 316 does not have the proportions
        // of the 900 x 640 photograph.
        const double sx = 620.0 / 900, sy = 316.0 / 640;
        const int s = int(rec->pChecker->size * 1.2);
        // A chart point is enlarged 1.2 times, shifted by 200 and 100, and then shrunk to the
        // picture. A point at (400, 300) gives X = 280 and Y = 260, which is pixel (192, 128). The
        // two samples are taken half of s above and below it.
        const double X = 1.2 * p.val[0] - 200, Y = 1.2 * p.val[1] - 100;
        const QColor upper = pic.pixelColor(int(X * sx), int((Y - s / 2.0) * sy));
        EXPECT_EQ(upper.blue(), int(g_colorCheckerRef[0][0].val[0]));
        EXPECT_EQ(upper.red(), int(g_colorCheckerRef[0][0].val[2]));
        const QColor lower = pic.pixelColor(int(X * sx), int((Y + s / 2.0) * sy));
        const CvScalar m = cvGet2D(rec->pChecker->values, 0, 0);
        // One step of tolerance is left because the measured colour has a fraction and the pixel
        // does not. The reference colour above is compared exactly, as a whole number.
        EXPECT_NEAR(lower.red(), m.val[2], 1.0);
        // This is the size of GammaPlot's own picture, as the diagonal test below also expects.
        EXPECT_EQ(sharedImgProvider(QStringLiteral("Color24Image2"))->image().size(), QSize(452, 518));
    }
    // Without any reference set the built-in one is used.
    InputStdColor::freeTables();
    seka.sekaTriggerOpen(photo);
    auto* rec = qobject_cast<Color24Output*>(done.last().at(0).value<QObject*>());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->errCode, 0);
    // Falling back on the built-in colours must stay inside the run: it may not leave a table
    // behind that would look like the operator's choice.
    EXPECT_EQ(InputStdColor::colorstd, nullptr);
}

TEST_F(AutoRun, APhotographWithoutAChartSaysWhyAndShowsNoFigures)
{
    const QString blank = dir.filePath(QStringLiteral("blank.png"));
    QImage grey(400, 300, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    ASSERT_TRUE(grey.save(blank));
    // Resources linked in from a static library may not register themselves. Without this call the
    // translation files might not be found and load would fail.
    Q_INIT_RESOURCE(tarvotest_translations);
    // The reason in the operator's language: English, then Chinese.
    const struct
    {
        const char* qm;
        const char* reason;
    } languages[] = {
        {":/translations/en.qm", "No candidate patches were found in the photograph."},
        {":/translations/zh.qm", "照片中没有找到候选色块。"},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.qm);
        QTranslator language;
        ASSERT_TRUE(language.load(QString::fromLatin1(l.qm)));
        // The translator has to be in place before the run, because the texts are looked up while
        // the failure is reported.
        QCoreApplication::installTranslator(&language);
        RecordingNotifier rec;
        // The recorder is installed only around the run and is local to this pass of the loop, so
        // the global pointer is cleared straight after the run.
        setNotifier(&rec);
        CallSekaModel seka;
        ColorCheckerPlot checker;
        GammaPlot gamma;
        QObject::connect(&seka, &CallSekaModel::analysisFinished, &checker, &ColorCheckerPlot::setResult);
        QObject::connect(&seka, &CallSekaModel::analysisFinished, &gamma, &GammaPlot::setResult);
        QSignalSpy pic(&checker, &ColorCheckerPlot::imgReady);
        QSignalSpy finished(&seka, &CallSekaModel::analysisFinished);
        QSignalSpy failed(&seka, &CallSekaModel::analysisFailed);
        seka.sekaTriggerOpen(blank);
        setNotifier(nullptr);
        // No figures of a chart that is not there: no record handed on, no picture, no texts.
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(pic.count(), 0);
        EXPECT_TRUE(seka.getText(0).isEmpty());
        EXPECT_TRUE(seka.getText(1).isEmpty());
        // The operator reads the status text and the run's own reason.
        ASSERT_EQ(failed.count(), 1);
        const QString why = failed.first().at(0).toString();
        // errorText is looked up again here, so it gives the same language as the message only
        // while the translator is still installed. The message is the status text, a line break
        // and the reason.
        EXPECT_TRUE(why.startsWith(errorText(TARVO_ERROR_CHART_NOT_FOUND))) << why.toStdString();
        EXPECT_TRUE(why.endsWith(QStringLiteral("\n") + QString::fromUtf8(l.reason))) << why.toStdString();
        ASSERT_EQ(rec.messages.size(), 1);
        EXPECT_EQ(rec.messages.first().kind, Notifier::Critical);
        // The dialog and the analysisFailed signal must carry the same words, and the operator
        // sees just one message.
        EXPECT_EQ(rec.messages.first().text, why);
        // Removed at the end of each pass, so the next language does not meet this one and no
        // translator outlives its check.
        QCoreApplication::removeTranslator(&language);
    }
}

// Measured and reference colours are the same list, so each grey maps onto itself and the curve
// has to run along the diagonal.
TEST(GammaPlot, GreyRowReproducedExactlyFollowsTheDiagonal)
{
    std::vector<CvScalar> ref = builtInSet();
    auto rec = colourRecord(4, 6, ref, ref);
    GammaPlot plot;
    QSignalSpy ready(&plot, &GammaPlot::imgReady);
    plot.setResult(rec.get());
    ASSERT_EQ(ready.count(), 1);
    const QImage img = plot.picture();
    ASSERT_EQ(img.size(), QSize(452, 518));
    EXPECT_EQ(img.pixelColor(5, 500), QColor(0, 0, 0));          // strip, first grey
    EXPECT_EQ(img.pixelColor(440, 500), QColor(255, 255, 255));  // strip, last grey
    EXPECT_EQ(img.pixelColor(400, 400), QColor(245, 245, 245));  // darker half
    EXPECT_EQ(img.pixelColor(60, 60), QColor(255, 255, 255));    // brighter half
    // Each segment in the colour of top-row patch k, within two pixels of
    // the diagonal point of its reference luminance.
    auto lum = [](const CvScalar& c) { return 0.299 * c.val[2] + 0.587 * c.val[1] + 0.114 * c.val[0]; };
    // The greys are sorted from dark to bright so that neighbours in the list are the two ends of
    // a curve segment, whichever way the chart row runs.
    std::vector<double> greys;
    for (int j = 0; j < 6; ++j)
        greys.push_back(lum(ref[size_t(18 + j)]));
    std::sort(greys.begin(), greys.end());
    for (int k = 0; k < 5; ++k) {
        const double mid = (greys[size_t(k)] + greys[size_t(k) + 1]) / 2;
        // Luminance is laid out at 1.4588 pixels per step from the origin (42, 418), with y
        // growing downwards: 0 lands on the origin and 255 on (413, 46).
        const int x = int(1.4588 * mid) + 42;
        const int y = int(418 - 1.4588 * mid);
        const QColor want(int(ref[size_t(k)].val[2]), int(ref[size_t(k)].val[1]), int(ref[size_t(k)].val[0]));
        bool found = false;
        // The fit and the cut to whole pixels can move the line slightly, so a few rows around the
        // expected one are searched for the exact segment colour.
        for (int dy = -3; dy <= 3 && !found; ++dy)
            found = img.pixelColor(x, y + dy) == want;
        EXPECT_TRUE(found) << "segment " << k;
    }
}

// The points follow a quadratic cut to whole numbers, for example 5 + 55 + 24.2 = 84.2, stored as
// 84 at x = 110. A cubic can follow that closely, so an error up to 1 covers the cut. The
// coefficients are doubles in rising powers of x.
TEST(GammaPlot, CubicFitThroughEveryPair)
{
    std::vector<cv::Point> pts;
    for (int x : {10, 60, 110, 160, 210, 250})
        pts.emplace_back(x, int(5 + 0.5 * x + 0.002 * x * x));
    cv::Mat A;
    ASSERT_TRUE(GammaPlot::polynomial_curve_fit(pts, 3, A));
    for (const cv::Point& p : pts) {
        const double f = A.at<double>(0) + A.at<double>(1) * p.x + A.at<double>(2) * p.x * p.x
            + A.at<double>(3) * p.x * p.x * p.x;
        EXPECT_NEAR(f, p.y, 1.0);
    }
    // Four points at one x do not determine a cubic, so the fit must report failure instead of
    // returning coefficients.
    std::vector<cv::Point> same{{5, 5}, {5, 6}, {5, 7}, {5, 8}};
    EXPECT_FALSE(GammaPlot::polynomial_curve_fit(same, 3, A));
}

TEST(ColorPieChart, MarkersLandAtTheirLabPositionsInTheRecordsOwnView)
{
    const std::vector<CvScalar> ref = builtInSet();
    std::vector<CvScalar> meas = ref;
    // Red is capped at 255, so patches already above 235 shift by less than 20.
    for (CvScalar& m : meas)
        m.val[2] = std::min(255.0, m.val[2] + 20);   // a redder camera
    auto rec = colourRecord(4, 6, ref, meas);
    ColorPieChart pie;
    QSignalSpy ready(&pie, &ColorPieChart::imgReady);
    QSignalSpy ticks(&pie, &ColorPieChart::axisScaleInfo);
    const int keepH = g_iMacbethHeight;
    pie.setResult(rec.get(), 4);
    EXPECT_EQ(g_iMacbethHeight, keepH);   // nothing written outside
    ASSERT_EQ(ready.count(), 1);

    // The expected view is worked out from reference and measured colours together, because both
    // ends of a marker have to fit inside it.
    double aMin = 1e9, aMax = -1e9, bMin = 1e9, bMax = -1e9;
    for (int k = 0; k < 24; ++k)
        for (const CvScalar& c : {ref[size_t(k)], meas[size_t(k)]}) {
            const CvScalar l = lab(c);
            aMin = std::min(aMin, l.val[1]);
            aMax = std::max(aMax, l.val[1]);
            bMin = std::min(bMin, l.val[2]);
            bMax = std::max(bMax, l.val[2]);
        }
    // The view leaves 20 units around the outermost colours but stays within -128 to 127: a
    // smallest a* of -115 would ask for -135 and get -128. Top holds the larger b*, since the
    // picture's y axis points down.
    EXPECT_DOUBLE_EQ(pie.viewLeft(), std::max(aMin - 20, -128.0));
    EXPECT_DOUBLE_EQ(pie.viewRight(), std::min(aMax + 20, 127.0));
    EXPECT_DOUBLE_EQ(pie.viewTop(), std::min(bMax + 20, 127.0));
    EXPECT_DOUBLE_EQ(pie.viewBottom(), std::max(bMin - 20, -128.0));

    ASSERT_EQ(pie.markers().size(), 24u);
    const cv::Mat& canvas = pie.canvas();
    ASSERT_EQ(canvas.size(), cv::Size(490, 560));
    for (const ColorPieChart::Marker& m : pie.markers()) {
        // Marker numbers start at 1 and the colour lists at 0.
        const int k = m.number - 1;
        const CvScalar li = lab(ref[size_t(k)]), lc = lab(meas[size_t(k)]);
        // Maps a* and b* linearly onto the 490 x 560 canvas. In a view from -60 to 90, a* = 15
        // gives 75 * 490 / 150 = 245. Vertically, bottom is smaller than top, so both differences
        // are negative and y still comes out positive.
        auto px = [&](const CvScalar& l) {
            return cv::Point(int((l.val[1] - pie.viewLeft()) * 490 / (pie.viewRight() - pie.viewLeft())),
                             int((l.val[2] - pie.viewTop()) * 560 / (pie.viewBottom() - pie.viewTop())));
        };
        EXPECT_EQ(m.ideal, px(li)) << k;
        EXPECT_EQ(m.camera, px(lc)) << k;
    }
    // Patch 1's square shows its reference colour and its circle the
    // camera's, where no later marker overlaps.
    const ColorPieChart::Marker& first = pie.markers()[0];
    // The sample is taken 6 pixels up and left of the centre, still inside the square. at() takes
    // the row first, hence y before x.
    const cv::Vec3b sq = canvas.at<cv::Vec3b>(first.ideal.y - 6, first.ideal.x - 6);
    EXPECT_EQ(sq, cv::Vec3b(uchar(ref[0].val[0]), uchar(ref[0].val[1]), uchar(ref[0].val[2])));

    // Ticks every 20 units of the view, as JSON.
    const QString hor = ticks.last().at(0).toString();
    EXPECT_TRUE(hor.startsWith(QStringLiteral("[{\"pos\":"))) << hor.toStdString();
}

TEST(ColorPieChart, StatisticsOfAMeasurementEqualToTheReferenceAreZero)
{
    const std::vector<CvScalar> ref = builtInSet();
    auto rec = colourRecord(4, 6, ref, ref);
    rec->saturation = 100.0f;
    ColorPieChart pie;
    QSignalSpy info(&pie, &ColorPieChart::colorErrInfo);
    pie.setResult(rec.get(), 4);
    ASSERT_EQ(info.count(), 1);
    // The ranges in the text come from the grid: 24 patches give (1 - 24), and the white balance
    // uses the grey row without its two ends, so six columns give zones 2-5. The whole text is
    // compared, spaces and line breaks included.
    EXPECT_EQ(info.last().at(0).toString(),
              QStringLiteral("\nMean camera chroma (saturation) = 100.00 %    \n"
                             "Color errors: △C*ab chroma corr: mean = 0.00 ;  max = 0.0    \n"
                             "(1 - 24)  △C*ab uncorr: mean = 0.00 ;  max = 0.0    \n"
                             "△E*ab: mean = 0.00 ;  max = 0.0    \n"
                             "W Bal(Zones 2-5) △C = 0.0    \n"
                             "sRGB (D65)    "));
    // The same for the eSFR and SFRplus kinds: one colour order everywhere.
    for (int kind : {9, 10}) {
        // Each setResult sends the statistics again, so last() belongs to the kind just set.
        pie.setResult(rec.get(), kind);
        EXPECT_TRUE(info.last().at(0).toString().contains(QStringLiteral("△E*ab: mean = 0.00 ;  max = 0.0")));
        for (const ColorPieChart::Marker& m : pie.markers())
            EXPECT_EQ(m.ideal, m.camera);
    }
}

// Only the middle of three patches is off, so each mean is that patch's error divided by 3 and
// each maximum is the error itself. With three columns the row without its ends is just patch 2,
// hence zones 2-2.
TEST(ColorPieChart, OneRowStatisticsCoverEveryPatchAndTheSummaryListHasSixteenTexts)
{
    // Three patches in one row; the middle one measured off by a known amount.
    const std::vector<CvScalar> ref{cvScalar(60, 120, 180, 0), cvScalar(128, 128, 128, 0), cvScalar(200, 90, 40, 0)};
    std::vector<CvScalar> meas = ref;
    meas[1] = cvScalar(118, 128, 140, 0);
    auto rec = colourRecord(1, 3, ref, meas);
    rec->saturation = 100.0f;
    for (int slot = 0; slot < 4; ++slot) {
        // Formulas and lists are in the same slot order and must stay so. Slot 2 is CIEDE2000,
        // whose mean and maximum are read back below at index 8 and 9.
        const LabPairFormula f[4] = {cie76Pair, cie94Pair, ciede2000Pair, cmcPair};
        std::vector<CvScalar>* lists[4] = {&rec->vCIE76, &rec->vCIE94, &rec->vCIEDE2000, &rec->vCMC};
        runClrDifFormula(slot, f[slot], rec->sbgr, rec->dbgr, 1, 3, 1, 1, nullptr, *lists[slot]);
    }
    ColorPieChart pie;
    QSignalSpy info(&pie, &ColorPieChart::colorErrInfo);
    QSignalSpy pub(&pie, &ColorPieChart::colorErrInfoPub);
    pie.setResult(rec.get(), 9);
    const CvScalar l1 = lab(ref[1]), l2 = lab(meas[1]);
    // The chroma difference uses a* and b* only; the total difference below adds the lightness
    // part.
    const double dC = std::hypot(l1.val[1] - l2.val[1], l1.val[2] - l2.val[2]);
    const double dE = std::sqrt(dC * dC + (l1.val[0] - l2.val[0]) * (l1.val[0] - l2.val[0]));
    const QString text = info.last().at(0).toString();
    EXPECT_TRUE(text.contains(QString::asprintf("(1 - 3)  \u25B3C*ab uncorr: mean = %.2f ;  max = %.1f", dC / 3, dC)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::asprintf("\u25B3E*ab: mean = %.2f ;  max = %.1f", dE / 3, dE)));
    EXPECT_TRUE(text.contains(QString::asprintf("W Bal(Zones 2-2) \u25B3C = %.1f", dC)));

    pie.needClrDifInfoPub();
    ASSERT_EQ(pub.count(), 1);
    const QVariantList list = pub.last().at(0).toList();
    ASSERT_EQ(list.size(), 16);
    double e00 = 0, c00 = 0;
    ciede2000Pair(l1, l2, e00, c00);
    EXPECT_EQ(list[8].toString(), QString::number(e00 / 3, 'f', 1));   // CIEDE2000 mean
    EXPECT_EQ(list[9].toString(), QString::number(e00, 'f', 1));       // CIEDE2000 max

    // The record may go: the statistics come from the copies.
    rec.reset();
    // Zoom 1 makes the page send its statistics again, now that the record is gone, and the text
    // must not have changed.
    pie.setScaleInfo({QStringList{"245", "280"}, QStringList{"1"}});
    EXPECT_EQ(info.last().at(0).toString(), text);
}

// The first list holds the pixel to zoom about and the second the factor. Factors are measured
// against the full view, so the starting edges are kept to check both the zoomed view and the way
// back.
TEST(ColorPieChart, ZoomMovesTheViewAboutThePointAndRefusesFactorsBelowOne)
{
    const std::vector<CvScalar> ref = builtInSet();
    auto rec = colourRecord(4, 6, ref, ref);
    ColorPieChart pie;
    QSignalSpy ready(&pie, &ColorPieChart::imgReady);
    QSignalSpy ticks(&pie, &ColorPieChart::axisScaleInfo);
    QSignalSpy info(&pie, &ColorPieChart::colorErrInfo);
    pie.setResult(rec.get(), 4);
    const double l = pie.viewLeft(), r = pie.viewRight(), t = pie.viewTop(), b = pie.viewBottom();
    // Zoom 4 about the centre pixel: a quarter of the width about its centre.
    pie.setScaleInfo({QStringList{"245", "280"}, QStringList{"4"}});
    EXPECT_EQ(ready.count(), 2);
    EXPECT_EQ(info.count(), 1);   // no statistics away from zoom 1
    // Pixel (245, 280) is the middle of the 490 x 560 canvas, hence the factor 0.5. For a view
    // from -60 to 90 the centre is 15 and the new left edge 15 - 75 / 4 = -3.75, a quarter of the
    // old distance.
    const double ac = l + (r - l) * 0.5, bc = t + (b - t) * 0.5;
    EXPECT_NEAR(pie.viewLeft(), ac - (ac - l) / 4, 1e-9);
    EXPECT_NEAR(pie.viewBottom(), bc - (bc - b) / 4, 1e-9);
    EXPECT_FLOAT_EQ(pie.scale(), 4.0f);
    // Below 1, or no number: refused, nothing drawn.
    pie.setScaleInfo({QStringList{"245", "280"}, QStringList{"0.5"}});
    pie.setScaleInfo({QStringList{"x", "280"}, QStringList{"2"}});
    // Both counts and scale must be as before: a refused request may not leave half of its values
    // behind.
    EXPECT_EQ(ready.count(), 2);
    EXPECT_FLOAT_EQ(pie.scale(), 4.0f);
    // Zoom 50: a view narrower than 20 on both axes sends "[]" for its ticks.
    pie.setScaleInfo({QStringList{"245", "280"}, QStringList{"50"}});
    // The full view is at most 255 units wide, so zoom 50 leaves 5.1 at the most, less than one
    // tick step.
    EXPECT_EQ(ticks.last().at(0).toString(), QStringLiteral("[]"));
    EXPECT_EQ(ticks.last().at(1).toString(), QStringLiteral("[]"));
    // Back out near a corner: inside the full view again, zoom 1 with statistics.
    pie.setScaleInfo({QStringList{"0", "0"}, QStringList{"1"}});
    // Zooming about a corner could push the view past its limits, so it has to come back to
    // exactly the starting edges.
    EXPECT_NEAR(pie.viewLeft(), l, 1e-9);
    EXPECT_NEAR(pie.viewTop(), t, 1e-9);
    EXPECT_NEAR(pie.viewRight(), r, 1e-9);
    // The two sends are the first drawing and this return to zoom 1.
    EXPECT_EQ(info.count(), 2);
}

// Without patches there is no smallest or largest colour to build a view from, so the page falls
// back on the full a* and b* range and draws no markers.
TEST(ColorPieChart, ARecordWithoutPatchesShowsTheWholePlane)
{
    auto rec = colourRecord(0, 0, {}, {});
    ColorPieChart pie;
    pie.setResult(rec.get(), 4);
    EXPECT_DOUBLE_EQ(pie.viewLeft(), -128);
    EXPECT_DOUBLE_EQ(pie.viewRight(), 127);
    EXPECT_TRUE(pie.markers().empty());
    // The custom size limits the patches drawn.
    auto full = colourRecord(4, 6, builtInSet(), builtInSet());
    pie.setResult(full.get(), 4);
    pie.setCustomPara(true, 2, 3);
    // The custom size is checked after a redraw at zoom 1, where 2 rows of 3 patches leave 6 of
    // the 24 markers.
    pie.setScaleInfo({QStringList{"245", "280"}, QStringList{"1"}});
    EXPECT_EQ(pie.markers().size(), 6u);
}

// With Y = 1 the input is X = 0.64 / 0.33 = 1.94 and Z = 0.03 / 0.33 = 0.09. That is far brighter
// than sRGB red can be, with a linear red of about 4.7, so the result has to be brought down to
// 255. Unlike the records, the result holds red in val[0].
TEST(ColorPieChart, GamutOutlineColoursOfThePrimaries)
{
    // The red primary's chromaticity (0.64, 0.33) at Y = 1 gives full red.
    const CvScalar red = ColorPieChart::xyzToSrgb(0.64f / 0.33f, 1.0f, (1 - 0.64f - 0.33f) / 0.33f);
    EXPECT_NEAR(red.val[0], 255, 1.5);
    EXPECT_LT(red.val[1], 3);
    EXPECT_LT(red.val[2], 3);
}
