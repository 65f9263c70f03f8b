// Result-page bases: the calling order of ResultBase, the grey-step chart
// series and the colour-reproduction lists, from small records with known
// values.
#include "Color24Output.h"
#include "DynamicRangeOutput.h"
#include "MtfResult.h"
#include "ResultPages/ColorReductionBase.h"
#include "ResultPages/GrayStepBase.h"
#include "ResultPages/ResultBase.h"

#include <QPointF>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A page that records when its dealData ran and what it saw.
class ProbePage : public ResultBase
{
public:
    // Shared log: the hook below and a test's own signal handler both append here, so one list
    // shows their relative order.
    QStringList events;
    // Reads m_result at call time, so the entry tells whether the new pointer was already stored
    // when the hook ran.
    void dealData() override { events << (m_result ? QStringLiteral("deal") : QStringLiteral("deal-null")); }
};

// Unpacks one series from the signal's nested variant lists. A variant that holds no list gives an
// empty result, which the size checks of the callers then catch.
QList<QPointF> pointsOf(const QVariant& series)
{
    QList<QPointF> out;
    for (const QVariant& v : series.toList())
        out << v.toPointF();
    return out;
}

} // namespace

TEST(ResultBase, PropertiesStartNullAndEveryWriteNotifies)
{
    ProbePage page;
    EXPECT_EQ(page.property("result").value<QObject*>(), nullptr);
    EXPECT_EQ(page.property("patchAnalysier").value<QObject*>(), nullptr);
    QObject a, b;
    QSignalSpy profile(&page, &ResultBase::profileChanged);
    QSignalSpy setting(&page, &ResultBase::settingChanged);
    QSignalSpy vantor(&page, &ResultBase::patchAnalysierChanged);
    page.setprofile(&a);
    // The same pointer again still has to notify: two writes give the count of 2 below, so the
    // setter must not skip equal values.
    page.setprofile(&a);
    // Goes through the property system instead of the setter. The variant is built as a plain
    // QObject pointer, the type the property is read back as above.
    page.setProperty("setting", QVariant::fromValue<QObject*>(&b));
    page.setPatchAnalysier(&b);
    EXPECT_EQ(profile.count(), 2);
    EXPECT_EQ(setting.count(), 1);
    EXPECT_EQ(vantor.count(), 1);
    EXPECT_EQ(page.profile(), &a);
    EXPECT_EQ(page.setting(), &b);
    EXPECT_EQ(page.patchAnalysier(), &b);
}

TEST(ResultBase, ResultRunsDealDataBeforeResultChangedEveryTime)
{
    ProbePage page;
    // Runs inside setResult, since sender and handler share a thread, so "changed" lands in the
    // log at the moment of the signal.
    QObject::connect(&page, &ResultBase::resultChanged, [&] { page.events << QStringLiteral("changed"); });
    MtfResult record;
    page.setProperty("result", QVariant::fromValue<QObject*>(&record));
    page.setResult(&record);
    page.setResult(nullptr);
    // Three writes give three pairs. The repeated record is dealt with again, and a null record
    // still reaches dealData, so a page's override has to cope with a null m_result.
    EXPECT_EQ(page.events, (QStringList{"deal", "changed", "deal", "changed", "deal-null", "changed"}));
    EXPECT_EQ(page.result(), nullptr);
    // The slot alone runs the page's work without storing or announcing.
    page.events.clear();
    // Found by name as a slot of the base and dispatched virtually to the probe. The last write
    // stored null, hence "deal-null", and no "changed" follows.
    QMetaObject::invokeMethod(&page, "dealData");
    EXPECT_EQ(page.events, QStringList{"deal-null"});

    ResultBase plain;
    QSignalSpy changed(&plain, &ResultBase::resultChanged);
    plain.setResult(&record);
    EXPECT_EQ(changed.count(), 1);
}

// GoogleTest builds a new fixture object for each test, so a test may resize or release the
// record's tables without affecting the others.
class GreyStepChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five zones: x (log exposure) -2.0 .. -0.4 step 0.4; the third zone is
        // black (log10 of 0), the last sits exactly on the accepted limit.
        record.zonePixel = cv::Mat::zeros(5, 4, CV_32F);
        const float xs[5] = {-2.0f, -1.6f, -1.2f, -0.8f, -0.4f};
        const float ys[5] = {-1.0f, -0.8f, -1000.5f, -0.4f, 1000.0f};
        for (int r = 0; r < 5; ++r) {
            // Column 2 is the x and column 3 the y that oecfChart plots; columns 0 and 1 stay
            // zero.
            record.zonePixel.at<float>(r, 2) = xs[r];
            record.zonePixel.at<float>(r, 3) = ys[r];
        }
        // Line coefficients chosen apart from the zone values: x = -2.0 gives y = -0.9, so the
        // drawn line must come from these fields and not from a new fit.
        record.gamma = 0.5f;
        record.gammaOffset = 0.1f;
        record.zoneDensity = cv::Mat::zeros(3, 5, CV_32F);
        record.zoneSNR = cv::Mat::zeros(3, 8, CV_32F);
        for (int r = 0; r < 3; ++r) {
            // Densities are stored positive; the chart negates them to get x.
            record.zoneDensity.at<float>(r, 0) = 0.5f * float(r + 1);   // x = -0.5, -1.0, -1.5
            for (int k = 0; k < 4; ++k)
                record.zoneSNR.at<float>(r, 4 + k) = float(10 * k + r);   // column k: 10k + row
        }
    }
    DynamicRangeOutput record;
    GrayStepBase page;
};

TEST_F(GreyStepChart, OecfKeepsRowsWithinLimitsAndDrawsTheFittedLineInTwentieths)
{
    QSignalSpy data(&page, &GrayStepBase::updateData);
    QSignalSpy gamma(&page, &GrayStepBase::updateGammaVal);
    page.oecfChart(&record);
    ASSERT_EQ(data.count(), 1);
    ASSERT_EQ(gamma.count(), 1);
    EXPECT_FLOAT_EQ(gamma.at(0).at(0).toFloat(), 0.5f);
    // Payload order: chart number, list of series, series names, then the ranges as x min, x max,
    // y min, y max.
    const QList<QVariant> args = data.at(0);
    EXPECT_EQ(args.at(0).toInt(), 0);
    EXPECT_EQ(args.at(2).toList(), (QVariantList{"oecf", "gamma curve"}));
    const QVariantList series = args.at(1).toList();
    ASSERT_EQ(series.size(), 2);
    const QList<QPointF> oecf = pointsOf(series.at(0));
    // Row order kept; the row at 1000.5 is left out, the one at 1000 is used.
    ASSERT_EQ(oecf.size(), 4);
    // Index 2 is table row 3, because row 2 was dropped and the later rows moved up.
    EXPECT_FLOAT_EQ(float(oecf[2].x()), -0.8f);
    EXPECT_FLOAT_EQ(float(oecf[3].y()), 1000.0f);
    const QVariantList ranges = args.at(3).toList();
    ASSERT_EQ(ranges.size(), 4);
    EXPECT_FLOAT_EQ(ranges[0].toFloat(), -2.0f);
    EXPECT_FLOAT_EQ(ranges[1].toFloat(), -0.4f);
    // The minimum is -1.0 and not -1000.5: a dropped row must not stretch the axis either.
    EXPECT_FLOAT_EQ(ranges[2].toFloat(), -1.0f);
    EXPECT_FLOAT_EQ(ranges[3].toFloat(), 1000.0f);
    const QList<QPointF> line = pointsOf(series.at(1));
    // Twenty steps with both ends included make 21 points. At i = 5, x = -2.0 + 1.6 * 5 / 20 =
    // -1.6 and y = 0.5 * -1.6 + 0.1 = -0.7.
    ASSERT_EQ(line.size(), 21);
    for (int i = 0; i < line.size(); ++i) {
        EXPECT_NEAR(line[i].x(), -2.0 + 1.6 * i / 20.0, 1e-5);
        EXPECT_NEAR(line[i].y(), 0.5 * line[i].x() + 0.1, 1e-5);
    }
}

TEST_F(GreyStepChart, OecfWithoutExtentOrZonesDrawsNoLineAndNeverLoops)
{
    QSignalSpy data(&page, &GrayStepBase::updateData);
    // One usable zone: the x extent is zero, the line stays empty.
    record.zonePixel = cv::Mat::zeros(1, 4, CV_32F);
    page.oecfChart(&record);
    ASSERT_EQ(data.count(), 1);
    // The signal still goes out with its one measured point. With equal x ends a twentieth of the
    // extent is 0, and a walk along x by that step would not advance.
    EXPECT_TRUE(data.at(0).at(1).toList().at(1).toList().isEmpty());
    // No usable zone at all, or no table: nothing is emitted.
    record.zonePixel.at<float>(0, 3) = -2000.0f;
    page.oecfChart(&record);
    record.zonePixel.release();
    page.oecfChart(&record);
    page.oecfChart(nullptr);
    // Still the count from the first call, so the three calls after it emitted nothing.
    EXPECT_EQ(data.count(), 1);
}

TEST_F(GreyStepChart, SnrSeriesFollowTheColumnsYRGBAndEndTheXRangeAtZero)
{
    QSignalSpy data(&page, &GrayStepBase::updateData);
    page.snrChart(&record);
    ASSERT_EQ(data.count(), 1);
    const QList<QVariant> args = data.at(0);
    EXPECT_EQ(args.at(0).toInt(), 1);
    EXPECT_EQ(args.at(2).toList(), (QVariantList{"Y", "R", "G", "B"}));
    const QVariantList series = args.at(1).toList();
    ASSERT_EQ(series.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const QList<QPointF> pts = pointsOf(series.at(k));
        ASSERT_EQ(pts.size(), 3);
        for (int r = 0; r < 3; ++r) {
            EXPECT_FLOAT_EQ(float(pts[r].x()), -0.5f * float(r + 1));
            EXPECT_FLOAT_EQ(float(pts[r].y()), float(10 * k + r));
        }
    }
    const QVariantList ranges = args.at(3).toList();
    EXPECT_FLOAT_EQ(ranges[0].toFloat(), -1.5f);
    // The upper x end is an integer 0, not the largest data value, which would be -0.5.
    EXPECT_EQ(ranges[1].type(), QVariant::Int);
    EXPECT_EQ(ranges[1].toInt(), 0);
    EXPECT_FLOAT_EQ(ranges[2].toFloat(), 0.0f);
    // Largest value over the four columns: k = 3, r = 2 gives 10 * 3 + 2 = 32.
    EXPECT_FLOAT_EQ(ranges[3].toFloat(), 32.0f);
}

TEST_F(GreyStepChart, SnrReadsOnlyRowsBothTablesHold)
{
    QSignalSpy data(&page, &GrayStepBase::updateData);
    // rowRange shares the old pixels; clone gives the shortened table its own memory before it
    // replaces the longer one.
    record.zoneDensity = record.zoneDensity.rowRange(0, 2).clone();
    page.snrChart(&record);
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(1).toList().at(0).toList().size(), 2);
    // No rows but still eight columns: the common row count is 0, and the call must end without a
    // signal.
    record.zoneSNR = cv::Mat(0, 8, CV_32F);
    page.snrChart(&record);
    EXPECT_EQ(data.count(), 1);
}

TEST(ColorReduction, ListsFollowThePatchesRowByRowInStoredOrder)
{
    Color24Output record;
    // The record's own tables (4 x 6); the page reads the rows x cols it names.
    ASSERT_GE(record.rows, 2);
    ASSERT_GE(record.cols, 3);
    // Shrinks the named size, not the tables, so rows are still six entries apart in memory. List
    // index 3 must be patch [1][0], as 1 * 3 + 0 = 3, and not [0][3].
    record.rows = 2;
    record.cols = 3;
    record.sbgr[1][0] = cvScalar(52.4, 50.6, 115.0, 0);
    record.dbgr[1][0] = cvScalar(10.2, 20.7, 255.0, 0);
    record.errLab[1][0] = cvScalar(1.234, -0.5, 2, 0);
    ColorReductionBase page;
    EXPECT_EQ(page.m_pColorResult, nullptr);
    QSignalSpy spy(&page, &ColorReductionBase::showSumary);
    page.drawImg(&record);
    ASSERT_EQ(spy.count(), 1);
    const QList<QVariant> a = spy.at(0);
    EXPECT_EQ(a.at(0).toList(), (QVariantList{1, 2, 3, 4, 5, 6}));
    // Channels are printed in stored order without a swap, each rounded to the nearest integer:
    // 52.4 to 52, 50.6 to 51.
    EXPECT_EQ(a.at(1).toList().at(3).toString(), QStringLiteral("52,51,115"));
    EXPECT_EQ(a.at(2).toList().at(3).toString(), QStringLiteral("10,21,255"));
    EXPECT_EQ(a.at(3).toList().at(3).toString(), QStringLiteral("1.23,-0.50,2.00"));
    EXPECT_EQ(a.at(3).toList().at(0).toString(), QStringLiteral("0.00,0.00,0.00"));

    Color24Output empty;
    empty.rows = 0;
    page.drawImg(&empty);
    ASSERT_EQ(spy.count(), 2);
    // With no patches the signal is still emitted, carrying empty lists, unlike the grey-step
    // charts, which stay silent.
    EXPECT_TRUE(spy.at(1).at(0).toList().isEmpty());
}
