// TV-line, Siemens-star and dot-pattern result pages and their result files:
// what each page sends for a record, how it refuses a record it cannot show,
// and the saved tables read back with an independent CSV reader.
#include "CsvReader.h"
#include "DotPatternOutput.h"
#include "Profile.h"
#include "ResultPages/DotPatternResult/DotPatternDistortionResult.h"
#include "ResultPages/DotPatternResult/DotPatternGridResult.h"
#include "ResultPages/DotPatternResult/DotPatternLcaResult.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/siemensstarResult/SiemensStarMtfResult.h"
#include "ResultPages/tvlineResult/CTvlineResult.h"
#include "AnalysisPage/ImgProvider.h"
#include "RecordingNotifier.h"
#include "Notifier.h"
#include "SiemensStarOutput.h"
#include "SiemensStarSetting.h"
#include "TestSupport.h"
#include "TvLineResult.h"

#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using tarvotest::readCsv;

namespace {

// A file that cannot be read is recorded as a failure and yields the rows of an empty text, so
// callers assert the table size before they index into it.
QVector<QStringList> readResultFile(const QString& path)
{
    QByteArray bytes;
    EXPECT_TRUE(tarvotest::readBytes(path, &bytes)) << path.toStdString();
    return readCsv(QString::fromUtf8(bytes));
}

// Rows of the TABLE block NUMBER: the header row first, then the data rows.
QVector<QStringList> tableRows(const QVector<QStringList>& rows, int number)
{
    QVector<QStringList> out;
    bool inside = false;
    for (const QStringList& row : rows) {
        // The size check comes first because rows in the file differ in length and row[2] is read
        // next.
        if (row.size() >= 3 && row[0] == QLatin1String("TABLE") && row[1] == QString::number(number)) {
            if (row[2].startsWith(QLatin1String("BEGIN"))) {
                inside = true;
                continue;
            }
            // A marker with this number that does not start with BEGIN closes the block, so rows
            // of later tables are not collected.
            break;
        }
        // Rows of two cells with an empty first cell are left out, which keeps the indices of the
        // data rows predictable.
        if (inside && !(row.size() == 2 && row[0].isEmpty()))
            out << row;
    }
    return out;
}

// at() does not accept an index outside the list, so the caller has to know the list is long
// enough.
QPointF pointAt(const QVariant& list, int i)
{
    return list.toList().at(i).toPointF();
}

// Writes a record to a scratch folder through ResultInterface and lets the test read the files
// back. The folder is declared first and so is removed last, after the objects that use it.
class Saving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setNotifier(&rec);
        ri.setImgPath(dir.filePath(QStringLiteral("chart.png")));
    }
    void TearDown() override { setNotifier(nullptr); }
    // Saves RECORD under the prefix "run" and reports whether it finished.
    bool save(ObjectBase* record)
    {
        // The spy must be connected before saveResult, or the signal would be missed. Requiring a
        // count of exactly 1 also rejects a save that reports its end twice.
        QSignalSpy finished(&ri, &ResultInterface::saveResultFinished);
        // The bare pointer is handed over and the test keeps ownership, so its record must outlive
        // the save.
        ri.m_result = record;
        ri.saveResult(dir.filePath(QStringLiteral("run")), false);
        return finished.count() == 1;
    }
    QTemporaryDir dir;
    RecordingNotifier rec;
    ResultInterface ri;
};

// The two lengths are set separately so that a test can make them disagree. Modulation falls by
// 0.09 a step, reaching 0.19 at the tenth value. The caller owns the record.
TvLineResult* tvRecord(int nModulation, int nFrequency)
{
    auto* r = new TvLineResult();
    std::vector<float> m, f;
    for (int i = 0; i < nModulation; ++i)
        m.push_back(1.0f - 0.09f * i);
    for (int i = 0; i < nFrequency; ++i)
        f.push_back(0.02f * (i + 1));
    r->setMoudle(m);
    r->setFreq(f);
    // Three of the eight metric lists are filled, and the rest stay empty to produce a dash. The
    // long and the tiny value show rounding to significant digits and the switch to exponent form.
    r->mtfMetric.mtf10 = {0.123456789f};
    r->mtfMetric.mtf50 = {0.5f};
    r->mtfMetric.mtf50P = {0.00001234f};
    r->setResult(QStringLiteral("600"));
    return r;
}

} // namespace

TEST(TvlineResultPage, CurveRangeFollowsTheFrequencyList)
{
    // The range does not simply end at the last frequency. With no modulation and two frequencies
    // it ends at the first, 0.02, not at 0.04, while three frequencies give the third, 0.06.
    struct Case { int n, nf; float xmax; };
    // Frequencies are 0.02 * (i + 1).
    const Case cases[] = {{10, 13, 0.26f}, {10, 11, 0.22f}, {0, 3, 0.06f}, {0, 2, 0.02f}, {10, 10, 0.20f}};
    for (const Case& c : cases) {
        std::unique_ptr<TvLineResult> r(tvRecord(c.n, c.nf));
        CTvlineResult page;
        QSignalSpy curve(&page, &CTvlineResult::sendMCurve);
        page.setResult(r.get());
        // A curve is sent even when there are no modulation values; its point list is then empty
        // but its ranges are still usable.
        ASSERT_EQ(curve.count(), 1) << c.n << " " << c.nf;
        const QVariantList points = curve[0][0].toList();
        const QVariantList ranges = curve[0][2].toList();
        ASSERT_EQ(points.size(), c.n);
        ASSERT_EQ(ranges.size(), 4);
        EXPECT_FLOAT_EQ(ranges[1].toFloat(), c.xmax) << c.n << " " << c.nf;
        EXPECT_FLOAT_EQ(ranges[3].toFloat(), 1.0f);
        if (c.n > 0) {
            // Point 9 pairs the tenth frequency, 0.02 * 10 = 0.2, with the tenth modulation, 1 -
            // 0.09 * 9 = 0.19.
            EXPECT_NEAR(points[9].toPointF().x(), 0.2, 1e-6);
            EXPECT_NEAR(points[9].toPointF().y(), 0.19, 1e-6);
        }
    }
}

TEST(TvlineResultPage, MetricsAndResolution)
{
    std::unique_ptr<TvLineResult> r(tvRecord(10, 13));
    CTvlineResult page;
    QSignalSpy metrics(&page, &CTvlineResult::signalMtfMetric);
    QSignalSpy resolution(&page, &CTvlineResult::signalLimitResolution);
    page.setResult(r.get());
    ASSERT_EQ(metrics.count(), 1);
    // Position decides the meaning: mtf10 comes first, mtf50 seventh and mtf50P last. Three
    // significant digits turn 0.123456789 into 0.123 and 0.00001234 into 1.23e-05.
    EXPECT_EQ(metrics[0][0].toStringList(),
              QStringList({"0.123", "-", "-", "-", "-", "-", "0.5", "1.23e-05"}));
    ASSERT_EQ(resolution.count(), 1);
    EXPECT_EQ(resolution[0][0].toString(), QStringLiteral("600"));
}

TEST(TvlineResultPage, RefusesWhatItCannotDraw)
{
    // More modulation values than frequencies: no curve, the texts still go.
    std::unique_ptr<TvLineResult> r(tvRecord(10, 4));
    CTvlineResult page;
    QSignalSpy curve(&page, &CTvlineResult::sendMCurve);
    QSignalSpy metrics(&page, &CTvlineResult::signalMtfMetric);
    page.setResult(r.get());
    EXPECT_EQ(curve.count(), 0);
    EXPECT_EQ(metrics.count(), 1);
    // No record, or a record of another kind: nothing at all.
    SiemensStarOutput other;
    page.setResult(&other);
    page.setResult(nullptr);
    // The counts are those of the first record, so neither call sent anything.
    EXPECT_EQ(curve.count(), 0);
    EXPECT_EQ(metrics.count(), 1);
}

TEST_F(Saving, TvlineTableAndSummaryLines)
{
    std::unique_ptr<TvLineResult> r(tvRecord(3, 5));
    ASSERT_TRUE(save(r.get()));
    const auto rows = readResultFile(dir.filePath(QStringLiteral("run_summary.csv")));
    const auto table = tableRows(rows, 0);
    // A header and three rows: the table is as long as the modulation list, and the two extra
    // frequencies are not listed.
    ASSERT_EQ(table.size(), 4);
    EXPECT_EQ(table[0].mid(0, 3), QStringList({"index", "Freq", "mtf"}));
    EXPECT_EQ(table[1].mid(0, 3), QStringList({"1.00", "0.0200", "1.00"}));
    // The third row holds 0.02 * 3 and 1 - 0.09 * 2. The index column counts from 1.
    EXPECT_EQ(table[3].mid(0, 3), QStringList({"3.00", "0.0600", "0.8200"}));
    // The summary lines lie outside the table, so they are searched for as whole lines. Rejoining
    // the cells with commas restores their text.
    QStringList lines;
    for (const QStringList& row : rows)
        lines << row.join(QLatin1Char(','));
    // The file keeps six significant digits where the page shows three, so 0.123456789 becomes
    // 0.123457.
    EXPECT_TRUE(lines.contains(QStringLiteral("mtf10(Cycle/pixel):,0.123457,mtf10P(Cycle/pixel):,-")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("mtf50(Cycle/pixel):,0.5,mtf50P(Cycle/pixel):,1.234e-05")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TVLine Result,600")));
}

namespace {

// A star of N segments sampled at 6 radii; segment s falls linearly from
// PEAK[s] at the first radius.
SiemensStarOutput* starRecord(int n, int nFreq = 6)
{
    // All segments get the same row, starting at 0.8 and falling by 0.15 a step. With nFreq 0 the
    // segments still exist but their rows are empty.
    auto* r = new SiemensStarOutput();
    for (int j = 0; j < nFreq; ++j) {
        r->m_freq.push_back(100.0f * (j + 1));
        r->m_radius.push_back(200 - 30 * j);
    }
    for (int s = 0; s < n; ++s) {
        // The angle is the middle of the segment in radians, hence the added half.
        r->m_angle.push_back(float(2.0 * M_PI * (s + 0.5) / n));
        std::vector<float> row;
        for (int j = 0; j < nFreq; ++j)
            row.push_back(0.8f - 0.15f * j);   // 0.8 0.65 0.5 0.35 0.2 0.05
        r->m_mtf.push_back(row);
    }
    return r;
}

} // namespace

TEST(SiemensStarResultPage, LevelCrossingRule)
{
    const std::vector<float> f{1, 2, 3, 4, 5};
    struct Case { std::vector<float> curve; float level; float expect; };
    // A result of -1 means no crossing. In the first row 0.5 lies halfway between 0.7 at 2 and 0.3
    // at 3, giving 2.5. In the fourth the pair is 0.9 at 1 and 0.1 at 3, giving 2. The last row
    // has frequencies but no curve, so the rule must not index by the frequency list.
    const Case cases[] = {
        {{0.9f, 0.7f, 0.3f, 0.1f, 0.0f}, 0.5f, 2.5f},      // between 0.7 and 0.3
        {{0.4f, 0.3f, 0.2f, 0.1f, 0.0f}, 0.5f, -1.0f},     // starts below: never above
        {{0.9f, 0.8f, 0.7f, 0.6f, 0.55f}, 0.1f, -1.0f},    // never falls below
        {{0.9f, 0.5f, 0.1f, 0.0f, 0.0f}, 0.5f, 2.0f},      // the equal value is skipped: 0.9 -> 0.1
        {{}, 0.5f, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SiemensStarMtfResult::levelCrossing(c.curve, f, c.level), c.expect, 1e-5) << c.level;
}

TEST(SiemensStarResultPage, TwelveSegmentsDrawEightAndListTwelve)
{
    std::unique_ptr<SiemensStarOutput> r(starRecord(12));
    Profile profile;
    SiemensStarSetting setting;
    // The page compares the segment count of the setting with the record, so both have to say 12
    // for anything to be drawn.
    setting.setNSegment(12);
    SiemensStarMtfResult page;
    page.setprofile(&profile);
    page.setSetting(&setting);
    QSignalSpy chart(&page, &SiemensStarMtfResult::sendChartData);
    QSignalSpy table(&page, &SiemensStarMtfResult::sendMtfData);
    QSignalSpy done(&page, &ResultBase::dealDataFinished);
    page.setResult(r.get());
    ASSERT_EQ(chart.count(), 1);
    // Eight curves are drawn, while the table below still carries all twelve segments.
    EXPECT_EQ(chart[0][0].toList().size(), 8);
    EXPECT_EQ(chart[0][1].toList().size(), 8);
    // The record holds radians and the page sends degrees: 360 * 0.5 / 12 = 15.
    EXPECT_NEAR(chart[0][1].toList()[0].toFloat(), 15.0f, 1e-3);   // (0.5 / 12) of a turn
    const QVariantList range = chart[0][2].toList();
    EXPECT_EQ(range, QVariantList({0.0f, 600.0f, 0.0f, 1.2f}));
    EXPECT_EQ(pointAt(chart[0][0].toList()[7], 2), QPointF(300.0f, 0.5f));
    ASSERT_EQ(table.count(), 1);
    const QVariantList data = table[0][0].toList();
    ASSERT_EQ(data.size(), 12);
    EXPECT_EQ(table[0][1].toList().size(), 12);
    // 0.8 0.65 0.5 0.35 0.2 0.05 over 100..600: 0.5 is met exactly at 300 and
    // skipped, so MTF50 lies between 200 (0.65) and 400 (0.35); MTF50P is
    // where the curve falls below 0.4.
    const QVariantList six = data[11].toList();
    ASSERT_EQ(six.size(), 6);
    EXPECT_NEAR(six[0].toFloat(), 300.0f, 1e-3);
    // Level 0.4 lies between 0.5 at 300 and 0.35 at 400: 300 + 100 * 0.1 / 0.15 = 366.667.
    EXPECT_NEAR(six[1].toFloat(), 366.667f, 1e-2);
    // Level 0.2 is interpolated between 400 and 600: 400 + 200 * 0.15 / 0.3 = 500.
    EXPECT_NEAR(six[2].toFloat(), 500.0f, 1e-2);   // 0.2 skipped: 0.35 -> 0.05
    // Level 0.1 lies between 0.2 at 500 and 0.05 at 600: 500 + 100 * 0.1 / 0.15 = 566.667.
    EXPECT_NEAR(six[4].toFloat(), 566.667f, 1e-2);
    EXPECT_EQ(done.count(), 1);
}

TEST(SiemensStarResultPage, MismatchedRecordsAreNotDrawn)
{
    Profile profile;
    SiemensStarSetting setting;
    setting.setNSegment(8);
    SiemensStarMtfResult page;
    page.setprofile(&profile);
    page.setSetting(&setting);
    QSignalSpy chart(&page, &SiemensStarMtfResult::sendChartData);
    QSignalSpy done(&page, &ResultBase::dealDataFinished);

    // The setting expects eight segments and this record has six.
    std::unique_ptr<SiemensStarOutput> wrongCount(starRecord(6));
    page.setResult(wrongCount.get());
    std::unique_ptr<SiemensStarOutput> shortRow(starRecord(8));
    // One row now has five values for six frequencies, so a page that checked the segment count
    // alone would read past its end.
    shortRow->m_mtf[3].pop_back();
    page.setResult(shortRow.get());
    std::unique_ptr<SiemensStarOutput> noFreq(starRecord(8, 0));
    page.setResult(noFreq.get());
    page.setResult(nullptr);
    EXPECT_EQ(chart.count(), 0);
    // A refused record does not announce that processing finished either, so a listener cannot
    // take the finished signal as a reply to every setResult.
    EXPECT_EQ(done.count(), 0);

    // This page got neither a profile nor a setting, so even a well-formed record is not drawn.
    SiemensStarMtfResult noSetting;
    QSignalSpy none(&noSetting, &SiemensStarMtfResult::sendChartData);
    std::unique_ptr<SiemensStarOutput> ok(starRecord(8));
    noSetting.setResult(ok.get());
    EXPECT_EQ(none.count(), 0);
}

TEST_F(Saving, SiemensStarTable)
{
    std::unique_ptr<SiemensStarOutput> r(starRecord(8));
    ASSERT_TRUE(save(r.get()));
    const auto table = tableRows(readResultFile(dir.filePath(QStringLiteral("run_summary.csv"))), 0);
    // A header and one row per radius, six here. The columns are the three leading ones plus eight
    // segments, which puts seg 8 at index 10.
    ASSERT_EQ(table.size(), 7);
    ASSERT_GE(table[0].size(), 11);
    EXPECT_EQ(table[0].mid(0, 4), QStringList({"N", "Radius", "f(LP/PH)", "seg 1"}));
    EXPECT_EQ(table[0][10], QStringLiteral("seg 8"));
    // N counts from 0, unlike the index column of the TV-line table.
    EXPECT_EQ(table[1].mid(0, 4), QStringList({"0.0000", "200.00", "100.00", "0.8000"}));
    // The last row traces back to the record as 200 - 30 * 5 = 50, 100 * 6 = 600 and 0.8 - 0.15 *
    // 5 = 0.05.
    EXPECT_EQ(table[6].mid(0, 4), QStringList({"5.00", "50.00", "600.00", "0.0500"}));
}

namespace {

// A 400 x 300 picture with a 3 x 3 lattice of dots: measured centres pushed
// outwards by 2 % of their ideal distance from the centre (200, 150); the
// centre dot sits on the centre.
DotPatternOutput* dotRecord()
{
    auto* r = new DotPatternOutput();
    r->m_image = cv::Mat(300, 400, CV_8UC3, cv::Scalar(200, 200, 200));
    std::vector<SDotInfo> dots;
    // Rows are the outer loop, so dot 0 is the upper left, dot 4 the centre and dot 8 the lower
    // right. Tests below rely on these indices.
    for (int gy = -1; gy <= 1; ++gy)
        for (int gx = -1; gx <= 1; ++gx) {
            SDotInfo d;
            d.index = int(dots.size());
            d.placed = true;
            d.idealCenter = cv::Point(200 + 100 * gx, 150 + 100 * gy);
            // 102 for an ideal 100 gives the 2 % in whole pixels, so integer points do not round
            // it away.
            d.channelCenter[1] = cv::Point(200 + 102 * gx, 150 + 102 * gy);
            d.channelCenter[0] = d.channelCenter[1];
            d.channelCenter[2] = d.channelCenter[1];
            d.greenRadius = float(std::hypot(102.0 * gx, 102.0 * gy));
            d.rgShift = 0.3f * gx;
            d.bgShift = -0.4f * gy;
            d.rbShift = 0.1f;
            // The half-pixel offsets make the three radii differ, so a swapped channel would show
            // in the saved table.
            d.channelRadius[0] = d.greenRadius + 0.5f;
            d.channelRadius[1] = d.greenRadius;
            d.channelRadius[2] = d.greenRadius - 0.5f;
            dots.push_back(d);
        }
    // The dot stays in the list with its values. Code that needs grid positions has to test the
    // flag, while lists of measured values still count nine dots.
    dots[0].placed = false;   // not placed on the grid
    r->setDotVec(dots);
    SDotDistortion coef;
    coef.coef0 = 0.5;
    coef.coef1 = 1.0;
    coef.coef2 = -2.0;
    coef.coef3 = 4.0;
    r->setDotDistortion(coef);
    return r;
}

} // namespace

TEST(DotPatternResultPages, LcaAxisFollowsTheLargestShift)
{
    std::unique_ptr<DotPatternOutput> r(dotRecord());
    DotPatternLcaResult page;
    QSignalSpy lca(&page, &DotPatternLcaResult::sendLcaCurve);
    page.setResult(r.get());
    ASSERT_EQ(lca.count(), 1);
    const QVariantList curves = lca[0][0].toList();
    ASSERT_EQ(curves.size(), 3);
    // All nine dots count here, including the one not placed on the grid.
    EXPECT_EQ(curves[0].toList().size(), 9);
    // Every shift lies within -0.4 .. 0.3: the axis runs from -1 to 1;
    // H = sqrt(300*300/4 + 400*400/4) = 250.
    EXPECT_EQ(lca[0][1].toList(), QVariantList({0, 250, -1.0f, 1.0f}));
    EXPECT_EQ(lca[0][2].toList(), QVariantList({"rg curve", "rb curve", "bg curve"}));

    auto dots = r->dotVec();
    // The axis is symmetric and follows the largest magnitude, so the negative shift of -2.5
    // widens both ends, to 2.5 + 1 = 3.5.
    dots[4].rbShift = -2.5f;
    r->setDotVec(dots);
    page.setResult(r.get());
    EXPECT_EQ(lca[1][1].toList(), QVariantList({0, 250, -3.5f, 3.5f}));
}

TEST(DotPatternResultPages, DistortionCurveAndPoints)
{
    std::unique_ptr<DotPatternOutput> r(dotRecord());
    DotPatternDistortionResult page;
    QSignalSpy fit(&page, &DotPatternDistortionResult::sendFitCurve);
    QSignalSpy pts(&page, &DotPatternDistortionResult::sendDistortionPts);
    QSignalSpy param(&page, &DotPatternDistortionResult::sendDistortionParam);
    page.setResult(r.get());
    ASSERT_EQ(fit.count(), 1);
    const QVariantList curve = fit[0][0].toList();
    ASSERT_EQ(curve.size(), 51);   // r = 0, 5, ..., 250
    // The radius enters the polynomial as a fraction of H. At 250 that fraction is 1, so the value
    // is the plain sum of the coefficients.
    EXPECT_EQ(curve[50].toPointF(), QPointF(250, 3.5));   // 0.5 + 1 - 2 + 4
    EXPECT_EQ(param[0][0].toList(), QVariantList({0.5, 1.0, -2.0, 4.0}));
    // Eight placed dots off the centre, but dot 0 is not placed: 7 points,
    // each about +2 % (whole-pixel centres).
    ASSERT_EQ(pts.count(), 1);
    const QVariantList points = pts[0][0].toList();
    // Nine dots less dot 0 and the centre dot. The centre has an ideal distance of 0, for which a
    // percentage is undefined.
    ASSERT_EQ(points.size(), 7);
    for (const QVariant& p : points)
        EXPECT_NEAR(p.toPointF().y(), 2.0, 0.01);
    const QVariantList ranges = fit[0][1].toList();
    EXPECT_EQ(ranges[0].toInt(), 0);
    EXPECT_EQ(ranges[1].toInt(), 250);

    // A record without a picture draws nothing.
    r->m_image.release();
    page.setResult(r.get());
    EXPECT_EQ(fit.count(), 1);
}

TEST(DotPatternResultPages, GridIsDrawnOnACopy)
{
    std::unique_ptr<DotPatternOutput> r(dotRecord());
    // clone() copies the pixels. A plain cv::Mat assignment would share them with the record, and
    // the comparison below would then pass even if the page had drawn on it.
    const cv::Mat before = r->m_image.clone();
    DotPatternGridResult page;
    DotPatternGridResult second;   // a second page shares the one provider
    EXPECT_EQ(page.provider(), second.provider());
    QSignalSpy updated(&page, &DotPatternGridResult::updateImg);
    page.setResult(r.get());
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(cv::norm(before, r->m_image, cv::NORM_INF), 0.0);   // the record is untouched
    const QImage shown = page.provider()->image();
    ASSERT_EQ(shown.size(), QSize(400, 300));
    // Dot 8 was measured at 200 + 102 and 150 + 102. The mark must sit there and not at the ideal
    // position (300, 250).
    EXPECT_EQ(QColor(shown.pixel(302, 252)), QColor(0, 255, 0));   // measured centre of dot 8
    EXPECT_EQ(QColor(shown.pixel(20, 20)), QColor(200, 200, 200));
    // A null record leaves the shown picture as it is and sends no update.
    page.setResult(nullptr);
    EXPECT_EQ(updated.count(), 1);
}

TEST_F(Saving, DotPatternTables)
{
    std::unique_ptr<DotPatternOutput> r(dotRecord());
    ASSERT_TRUE(save(r.get()));
    const auto rows = readResultFile(dir.filePath(QStringLiteral("run_summary.csv")));
    const auto radial = tableRows(rows, 0);
    const auto centres = tableRows(rows, 1);
    ASSERT_EQ(radial.size(), 1 + 1 + 9);   // title, header, nine dots
    ASSERT_EQ(centres.size(), 1 + 1 + 9);
    EXPECT_EQ(radial[0][0], QStringLiteral("Radial Distances (radius in pixels)"));
    EXPECT_EQ(radial[1].mid(0, 3), QStringList({"Red", "Green", "Blue"}));
    EXPECT_EQ(centres[0][0], QStringLiteral("Dot Center Coordinates"));
    // With the title and the header in front, dot k is at row k + 2, so row 10 is dot 8.
    EXPECT_EQ(centres[10].mid(0, 2), QStringList({"302.00", "252.00"}));
    // Row 6 is dot 4. Its green radius is 0, so the half-pixel offsets appear alone and a negative
    // radius is written as it is.
    EXPECT_EQ(radial[6].mid(0, 3), QStringList({"0.5000", "0.0000", "-0.5000"}));   // the centre dot
}
