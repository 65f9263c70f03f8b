// Distortion and field-of-view result objects and the scalable curve item:
// texts and curves from fixture records, a failed run shown as its failure,
// the corrected photograph saved and decoded again.
#include "DistortOutput.h"
#include "FovOutput.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/distortionresult/DistortShapeDetection.h"
#include "ResultPages/distortionresult/FovResultCls.h"
#include "ResultPages/distortionresult/ScalableCurvePlot.h"
#include "AnalysisPage/ImgProvider.h"
#include "ResultPages/SharedImgProvider.h"
#include "StatusCodes.h"
#include "StatusText.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>

#include <limits>
#include <memory>

namespace {

// A fixed time, 22 May 2018 14:03:09, makes the names of saved files predictable.
QDateTime fixedClock() { return QDateTime(QDate(2018, 5, 22), QTime(14, 3, 9)); }

// A finished grid run: a corrected picture and a key-point picture, the
// coefficients and ten LGD rows at rd = 0.1 .. 1.0 of a barrel lens.
std::unique_ptr<DistortOutput> gridRecord(float tv = -2.5f)
{
    auto r = std::make_unique<DistortOutput>();
    r->distortType = tv;
    // The value 3 makes the text end in "3rd order"; with 1 nothing follows "Calc by: ".
    r->corMe = 3;
    // The first group holds k1, the second h1 and h2, and the second number of the third is
    // printed as the Arctan/Tan scale.
    r->corrCoefs = {{-0.0525f}, {-0.05f, 0.004f}, {0.91f, 1.02f}};
    for (int i = 1; i <= 10; ++i) {
        const float rd = 0.1f * i;
        // Column 0 is the radius and columns 4 to 6 are the three curves. They grow with the
        // square of rd, so the last row reads -5.0, -4.8 and -5.2 and the first a hundredth of
        // that.
        r->lgdRes.push_back({rd, 0, 0, 0, -5.0f * rd * rd, -4.8f * rd * rd, -5.2f * rd * rd});
    }
    r->dtx = 48.0f;
    r->dty = 47.5f;
    r->correctedImg = cvCreateImage(cvSize(64, 48), IPL_DEPTH_8U, 3);
    // OpenCV stores blue, green, red, so this colour must appear as QColor(230, 120, 10) on the
    // page. The second picture has another size and colour, so swapped pictures would be noticed.
    cvSet(r->correctedImg, cvScalar(10, 120, 230));
    r->traArrwImg = cvCreateImage(cvSize(32, 24), IPL_DEPTH_8U, 3);
    cvSet(r->traArrwImg, cvScalar(0, 255, 0));
    return r;
}

} // namespace

TEST(DistortionResultTexts, TypeWordFollowsTheSignAndTheTextItsFigures)
{
    struct Case { float tv; const char* word; };
    // Values very close to zero count as Normal on both sides, so rounding noise of 1e-7 is not
    // reported as a lens shape.
    const Case cases[] = {{0.5f, "Pincushion"}, {-0.5f, "Barrel"}, {1e-7f, "Normal"}, {-1e-7f, "Normal"}, {0.0f, "Normal"}};
    for (const Case& c : cases) {
        auto r = gridRecord(c.tv);
        const QString text = DistortShapeDetection::typeText(*r);
        EXPECT_TRUE(text.contains(QStringLiteral("Distortion type : %1").arg(QLatin1String(c.word)))) << c.tv;
    }
    auto r = gridRecord();
    const QString text = DistortShapeDetection::typeText(*r);
    EXPECT_TRUE(text.startsWith(QStringLiteral("SMIA TV Distortion = -2.500000%    \n")));
    EXPECT_TRUE(text.contains(QStringLiteral("k1 = -0.052500  (ru = rd + k1 * rd ^ 3)")));
    EXPECT_TRUE(text.contains(QStringLiteral("h1, h2 = -0.050000, 0.004000\n\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Arctan/Tan Scale = 1.020000\n\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Calc by: 3rd order")));
    r->corMe = 1;
    EXPECT_TRUE(DistortShapeDetection::typeText(*r).endsWith(QStringLiteral("Calc by: ")));

    const QString spacing = DistortShapeDetection::spacingText(*r);
    EXPECT_TRUE(spacing.contains(QStringLiteral("\u25b3X = 48.000000;\u25b3Y = 47.500000")));
    // The ratio is Y over X, 47.5 / 48 = 0.989583, which makes dtx the divisor and a dtx of 0 the
    // case to guard.
    EXPECT_TRUE(spacing.contains(QStringLiteral(" = 0.989583;")));
    r->dtx = 0.0f;   // no spacing: no infinite ratio
    EXPECT_FALSE(DistortShapeDetection::spacingText(*r).contains(QStringLiteral("inf")));

    // With one group left, the h1 and h2 line has to be left out instead of being read past the
    // end of the list.
    r->corrCoefs.resize(1);   // short coefficients: no figures from beyond them
    EXPECT_FALSE(DistortShapeDetection::typeText(*r).contains(QStringLiteral("h1, h2")));
}

TEST(DistortionResultPage, ShowsPicturesTextsAndCurves)
{
    DistortShapeDetection page;
    auto r = gridRecord();
    // The spies are attached before setResult because the page emits its signals during that call.
    // The record stays owned by the test; the page is handed a plain pointer.
    QSignalSpy pictures(&page, &DistortShapeDetection::imgReadyCross);
    QSignalSpy texts(&page, &DistortShapeDetection::textReady);
    QSignalSpy curves(&page, &DistortShapeDetection::curveDataReady);
    QSignalSpy range(&page, &DistortShapeDetection::setYRange);
    QSignalSpy corner(&page, &DistortShapeDetection::setMaxLGDVal);
    page.setResult(r.get());
    ASSERT_EQ(pictures.count(), 2);
    // The signal announces a picture, while the picture itself travels through a shared provider
    // found by name.
    EXPECT_EQ(sharedImgProvider(QStringLiteral("DistortImage1"))->image().size(), QSize(64, 48));
    EXPECT_EQ(QColor(sharedImgProvider(QStringLiteral("DistortImage1"))->image().pixel(3, 3)), QColor(230, 120, 10));
    EXPECT_EQ(sharedImgProvider(QStringLiteral("DistortImage2"))->image().size(), QSize(32, 24));
    ASSERT_EQ(texts.count(), 2);
    // The second argument tells the receiver which text it is: 1 for the first, 2 for the second.
    EXPECT_EQ(texts[0][1].toInt(), 1);
    EXPECT_EQ(texts[1][1].toInt(), 2);
    ASSERT_EQ(curves.count(), 3);
    // The second argument identifies the curve; the order 3, 5, 0 matches columns 4, 5 and 6 of
    // the rows.
    EXPECT_EQ(curves[0][1].toInt(), 3);
    EXPECT_EQ(curves[1][1].toInt(), 5);
    EXPECT_EQ(curves[2][1].toInt(), 0);
    // Points sit at each row's own radius rd.
    const QVariantList third = curves[0][0].toList();
    ASSERT_EQ(third.size(), 10);
    EXPECT_FLOAT_EQ(float(third[9].toPointF().x()), 1.0f);
    EXPECT_FLOAT_EQ(float(third[9].toPointF().y()), -5.0f);
    ASSERT_EQ(range.count(), 1);
    // The axis leaves a margin around the data. The lowest value, -5.2, is multiplied by 1.2 to
    // give -6.24. The highest, -0.048, is negative too, so it is divided by 1.2 to give -0.04,
    // which moves it up, away from the curve.
    EXPECT_FLOAT_EQ(range[0][0].toFloat(), -5.2f * 1.2f);
    EXPECT_FLOAT_EQ(range[0][1].toFloat(), -4.8f * 0.01f / 1.2f);   // the largest value, -4.8 * 0.1^2
    ASSERT_EQ(corner.count(), 1);
    // The corner figures come from the last row, at rd = 1.0, as texts with one decimal.
    EXPECT_EQ(corner[0][0].toList(), QVariantList({"-5.0", "-4.8", "-5.2"}));
    EXPECT_EQ(corner[0][1].toInt(), 1);   // negative third-order corner: legend at the bottom
}

// Rows of the local-distortion table beyond the measured radius are not
// computed (NaN): no curve point, no part of the axis range, "-" as the
// corner figure and an empty cell in the result file.
TEST(DistortionResultPage, RowsNotComputedShowAsDashes)
{
    DistortShapeDetection page;
    auto r = gridRecord();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rows 7 to 9, at rd 0.8 to 1.0, keep their radius and lose all figures, which leaves seven
    // points for each curve.
    for (size_t i = 7; i < r->lgdRes.size(); ++i)
        r->lgdRes[i] = {r->lgdRes[i][0], nan, nan, nan, nan, nan, nan};
    QSignalSpy curves(&page, &DistortShapeDetection::curveDataReady);
    QSignalSpy range(&page, &DistortShapeDetection::setYRange);
    QSignalSpy corner(&page, &DistortShapeDetection::setMaxLGDVal);
    page.setResult(r.get());
    ASSERT_EQ(curves.count(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(curves[c][0].toList().size(), 7) << c;
    ASSERT_EQ(range.count(), 1);
    // The lowest computed value is now at rd = 0.7: -5.2 * 0.49 = -2.548, widened to about -3.058.
    // A NaN taking part in the comparison could spoil this limit.
    EXPECT_FLOAT_EQ(range[0][0].toFloat(), -5.2f * 0.49f * 1.2f);
    ASSERT_EQ(corner.count(), 1);
    // The corner shows dashes because its own row was not computed; the figures at rd = 0.7 do not
    // stand in for it.
    EXPECT_EQ(corner[0][0].toList(), QVariantList({"-", "-", "-"}));
    EXPECT_EQ(ResultSaveInterface::numberCell(nan), QString());
}

TEST(DistortionResultPage, FailedRunShowsItsFailureAndNoFigures)
{
    DistortShapeDetection page;
    auto r = gridRecord();
    // The record still holds its pictures and figures, so the page must look at the error code
    // before it shows any of them.
    r->reErrCode = TARVO_ERROR_FAILED;
    QSignalSpy pictures(&page, &DistortShapeDetection::imgReadyCross);
    QSignalSpy texts(&page, &DistortShapeDetection::textReady);
    QSignalSpy curves(&page, &DistortShapeDetection::curveDataReady);
    page.setResult(r.get());
    EXPECT_EQ(pictures.count(), 0);
    EXPECT_EQ(curves.count(), 0);
    // Both texts are still sent, so those of an earlier run do not stay on the page beside the
    // failure.
    ASSERT_EQ(texts.count(), 2);
    EXPECT_TRUE(texts[0][0].toString().contains(errorText(TARVO_ERROR_FAILED)));
    EXPECT_FALSE(texts[0][0].toString().contains(QStringLiteral("SMIA")));

    // A record of another kind is refused outright.
    FovOutput other;
    page.setResult(&other);
    page.setResult(nullptr);
    // Neither the foreign record nor the null pointer sends a text; the count stays at the two
    // from the failed run.
    EXPECT_EQ(texts.count(), 2);
}

TEST(DistortionResultPage, CorrectionOnlyRunShowsTheCorrectedPicture)
{
    DistortShapeDetection page;
    QSignalSpy pictures(&page, &DistortShapeDetection::imgReadyCross);
    QSignalSpy texts(&page, &DistortShapeDetection::textReady);
    auto r = gridRecord();
    // This entry uses just the corrected picture of the record and announces it as number 1,
    // without texts.
    page.setExParaCorRes(r.get());
    ASSERT_EQ(pictures.count(), 1);
    EXPECT_EQ(pictures[0][0].toInt(), 1);
    EXPECT_EQ(texts.count(), 0);
    // cvReleaseImage also sets the pointer to null, so the second call finds no picture and sends
    // no signal.
    cvReleaseImage(&r->correctedImg);
    page.setExParaCorRes(r.get());
    EXPECT_EQ(pictures.count(), 1);
}

TEST(DistortionResultPage, SavesTheCorrectedPictureAsJpeg)
{
    RecordingNotifier rec;
    // Notifier and clock are process-wide. Both are reset at the end, since rec is a local object
    // and must not be used after the test returns.
    setNotifier(&rec);
    ResultSaveInterface::setClock(&fixedClock);
    QTemporaryDir dir;
    DistortShapeDetection page;
    EXPECT_FALSE(page.saveResultPic(dir.path(), 1));   // nothing shown yet
    auto r = gridRecord();
    page.setResult(r.get());
    // Picture 0 cannot be saved even with a result on the page, and the attempt must leave no file
    // behind.
    EXPECT_FALSE(page.saveResultPic(dir.path(), 0));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The folder is passed as a file URL here, so saveResultPic has to turn it into a local path.
    ASSERT_TRUE(page.saveResultPic(QUrl::fromLocalFile(dir.path()).toString(), 1));
    const QString name = QStringLiteral("Zentak_distort_correction_result_18_05_22_14_03_09.jpg");
    const QImage saved(QDir(dir.path()).filePath(name));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(64, 48));
    // JPEG is lossy, so the colour may differ by up to 4. A red of 230 also shows that red and
    // blue were not swapped on the way to the file.
    EXPECT_NEAR(qRed(saved.pixel(30, 20)), 230, 4);
    EXPECT_TRUE(rec.messages.isEmpty());

    // A folder that does not exist: the operator is told, nothing is written.
    QSignalSpy failed(&page, &DistortShapeDetection::saveFailed);
    EXPECT_FALSE(page.saveResultPic(dir.filePath(QStringLiteral("missing")), 1));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_FALSE(rec.messages.isEmpty());
    ResultSaveInterface::setClock(nullptr);
    setNotifier(nullptr);
}

TEST(FieldOfViewResult, AnglesInDegreesWithOneDecimal)
{
    struct Case { float rad; const char* text; };
    // Radians times 180 / pi, rounded to one decimal: 2.0 gives 114.59, shown as 114.6.
    const Case cases[] = {{1.5707963f, "90.0"}, {0.0f, "0.0"}, {2.0f, "114.6"}};
    for (const Case& c : cases)
        EXPECT_EQ(FovResultCls::degreeText(c.rad), QLatin1String(c.text)) << c.rad;

    FovResultCls page;
    QSignalSpy ready(&page, &FovResultCls::resultReady);
    QSignalSpy failed(&page, &FovResultCls::resultFailed);
    FovOutput fov;
    fov.m_method = 12;
    fov.diagonalFov = 2.0f;
    fov.horizontalFov = 1.5707963f;
    fov.verticalFov = 0.0f;
    page.setResult(&fov);
    ASSERT_EQ(ready.count(), 1);
    // The signal carries the diagonal, horizontal and vertical angle in that order; three
    // different values would expose a mix-up.
    EXPECT_EQ(ready[0][0].toString(), QStringLiteral("114.6"));
    EXPECT_EQ(ready[0][1].toString(), QStringLiteral("90.0"));
    EXPECT_EQ(ready[0][2].toString(), QStringLiteral("0.0"));
    fov.m_nResult = TARVO_ERROR_FAILED;
    page.setResult(&fov);
    DistortOutput other;
    page.setResult(&other);
    EXPECT_EQ(ready.count(), 1);
    // One failure comes from the error code and one from the foreign record. Unlike the distortion
    // page, this one reports a record of the wrong kind.
    EXPECT_EQ(failed.count(), 2);
}

TEST(ScalableCurve, MapsValuesAndPaintsTheLinesItHas)
{
    ScalableCurvePlot plot;
    // A new item maps the unit ranges.
    EXPECT_FLOAT_EQ(plot.xAxis_value_to_pos(0.5f), 0.5f);
    plot.setItemWidth(100);
    plot.setXAxisMin(0);
    plot.setxAxisMax(10);
    plot.setYAxisMin(-1);
    plot.setYAxisMax(1);
    plot.setYAxisHeight(50);
    // On a width of 100 for the range 0 to 10, the value 5 lands at 5 / 10 * 100 = 50. Item y
    // grows downwards, so the largest value maps to 0 and the smallest to the full height.
    EXPECT_FLOAT_EQ(plot.xAxis_value_to_pos(5), 50.0f);
    EXPECT_FLOAT_EQ(plot.yAxis_value_to_pos(1), 0.0f);
    EXPECT_FLOAT_EQ(plot.yAxis_value_to_pos(-1), 50.0f);
    // Position 19 corresponds to 1.9, which is cut to 1 and not rounded to 2.
    EXPECT_EQ(plot.xAxis_pos_to_point(19), 1);
    QSignalSpy width(&plot, &ScalableCurvePlot::xAxisWidthChanged);
    plot.setXAxisWidth(7);
    plot.setXAxisWidth(7);
    // The setter signals even when the width stays the same, so two equal calls give two signals.
    EXPECT_EQ(width.count(), 2);

    // The last entry is not a number; the line is still added and counted.
    plot.add_line_data({"0", "1", "-1", "x"}, QStringLiteral("#FF0000"));
    plot.add_line_data({}, QStringLiteral("#00FF00"));
    plot.add_line_data({"0.5", "0.5", "0.5"}, QStringLiteral("#0000FF"));  // a line that would show
    // Valid indices are 0 to 2 here, so -1 and 3 are ignored and all three lines stay, the empty
    // one included.
    plot.remove_line_data(-1);
    plot.remove_line_data(3);
    EXPECT_EQ(plot.lineCount(), 3);

    // Painting stops at the empty second line: red is drawn, blue never.
    QImage canvas(100, 50, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    plot.paint(&painter);
    painter.end();
    int red = 0;
    int blue = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor c(canvas.pixel(x, y));
            // White has all channels high, so a low limit on the other channels keeps the
            // background out of both counts. The limits are loose enough to accept slightly
            // blended line edges.
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            blue += c.blue() > 200 && c.red() < 80;
        }
    EXPECT_GT(red, 20);
    // The blue line at 0.5 would lie at y = 12.5, well inside the canvas, so its absence shows
    // that painting stopped and not that it was clipped.
    EXPECT_EQ(blue, 0);
    plot.clear_data();
    EXPECT_EQ(plot.lineCount(), 0);
}
