// Slanted-edge result pages: frequency units as one table, the MTF, ESF and
// LSF series of a library run on a synthetic edge as the pages show them, the
// fit-edge picture, and the edge tables of a result file.
#include "LibraryMtf.h"
#include "SlantedEdgeRender.h"

#include "AnalysisPage/ImgProvider.h"
#include "CsvReader.h"
#include "MtfResult.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/mtfresult/EsfResult.h"
#include "ResultPages/mtfresult/FreqUnits.h"
#include "ResultPages/mtfresult/LsfResult.h"
#include "ResultPages/mtfresult/MtfCurve.h"
#include "TestSupport.h"

#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace mtftest;

namespace {

// The settings object the pages read the pixel size from.
struct PixelSetting : QObject
{
    PixelSetting(float spaceLen, int pixelType)
    {
        // Neither name is a declared property, so setProperty stores both as dynamic properties on
        // a plain QObject. The pages can then read them by name, with no class of settings needed
        // here.
        setProperty("spaceLen", spaceLen);
        setProperty("pixelType", pixelType);
    }
};

QList<QPointF> pointsOf(const QVariant& series)
{
    // A variant that holds no list gives an empty result instead of an error, so callers check the
    // size before they index into the points.
    QList<QPointF> out;
    for (const QVariant& v : series.toList())
        out << v.toPointF();
    return out;
}

// Compares the stored bytes, which is stricter than ==: 0.0 and -0.0 count as different here.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

// Each conversion returns whether it could answer and puts the figure in its last argument. The
// table checks both halves of that contract, the value on success and the untouched argument on
// refusal.
TEST(FreqUnits, ConversionsAndRefusals)
{
    struct Case
    {
        const char* what;
        std::function<bool(float&)> call;
        // The expected return value, which also decides whether the output is compared with the
        // expected figure or with its preloaded value.
        bool writes;
        float expected;
    };
    // The figures describe one sensor throughout, so forward and reverse conversions check each
    // other: a 5 um pitch is 1000 / 5 = 200 px/mm, and 200 * 25.4 = 5080 px/inch. On 3000 rows 0.5
    // cycles per pixel is 1500 line pairs or 3000 line widths. An empty picture is treated
    // unevenly: LW/PH succeeds with 0, while LP/PH refuses.
    const Case cases[] = {
        {"LW/PH", [](float& o) { return cyPxToLwph(0.5f, 3000, o); }, true, 3000.0f},
        {"LW/PH of an empty picture", [](float& o) { return cyPxToLwph(0.5f, 0, o); }, true, 0.0f},
        {"LP/PH", [](float& o) { return cyPxToLpph(0.5f, 3000, o); }, true, 1500.0f},
        {"LP/PH of an empty picture", [](float& o) { return cyPxToLpph(0.5f, 0, o); }, false, 0.0f},
        {"LP/mm", [](float& o) { return cyPxToLpmm(0.5f, 200.0f, o); }, true, 100.0f},
        {"LP/mm without density", [](float& o) { return cyPxToLpmm(0.5f, 0.0f, o); }, false, 0.0f},
        {"LP/mm, negative density", [](float& o) { return cyPxToLpmm(0.5f, -5.0f, o); }, false, 0.0f},
        {"LP/inch", [](float& o) { return cyPxToLpinch(0.5f, 5080.0f, o); }, true, 2540.0f},
        {"LP/inch without density", [](float& o) { return cyPxToLpinch(0.5f, 0.0f, o); }, false, 0.0f},
        {"from LW/PH", [](float& o) { return lwphToCyPx(3000.0f, 3000, o); }, true, 0.5f},
        {"from LW/PH, no rows", [](float& o) { return lwphToCyPx(3000.0f, 0, o); }, false, 0.0f},
        {"from LP/PH", [](float& o) { return lpphToCyPx(1500.0f, 3000, o); }, true, 0.5f},
        {"from LP/PH, no rows", [](float& o) { return lpphToCyPx(1500.0f, 0, o); }, false, 0.0f},
        {"from LP/mm", [](float& o) { return lpmmToCyPx(100.0f, 200.0f, o); }, true, 0.5f},
        {"from LP/mm, no density", [](float& o) { return lpmmToCyPx(100.0f, 0.0f, o); }, false, 0.0f},
        {"from LP/inch", [](float& o) { return lpinchToCyPx(2540.0f, 5080.0f, o); }, true, 0.5f},
        {"per inch to per mm", [](float& o) { return perInchToPerMm(5080.0f, o); }, true, 200.0f},
        {"per mm to per inch", [](float& o) { return perMmToPerInch(200.0f, o); }, true, 5080.0f},
        {"px/mm from px/inch", [](float& o) { return pixelsPerMm(5080.0f, 0, o); }, true, 200.0f},
        {"px/mm from px/mm", [](float& o) { return pixelsPerMm(200.0f, 1, o); }, true, 200.0f},
        {"px/mm from 5 um", [](float& o) { return pixelsPerMm(5.0f, 2, o); }, true, 200.0f},
        {"px/mm, unknown type", [](float& o) { return pixelsPerMm(5.0f, 3, o); }, false, 0.0f},
        {"px/inch from px/inch", [](float& o) { return pixelsPerInch(5080.0f, 0, o); }, true, 5080.0f},
        {"px/inch from px/mm", [](float& o) { return pixelsPerInch(200.0f, 1, o); }, true, 5080.0f},
        {"px/inch from 5 um", [](float& o) { return pixelsPerInch(5.0f, 2, o); }, true, 5080.0f},
        {"px/inch, unknown type", [](float& o) { return pixelsPerInch(5.0f, -1, o); }, false, 0.0f},
        {"pitch from px/inch", [](float& o) { return pixelPitchUm(5080.0f, 0, o); }, true, 5.0f},
        {"pitch from px/mm", [](float& o) { return pixelPitchUm(200.0f, 1, o); }, true, 5.0f},
        {"pitch from pitch", [](float& o) { return pixelPitchUm(5.0f, 2, o); }, true, 5.0f},
        {"pitch, unknown type", [](float& o) { return pixelPitchUm(5.0f, 7, o); }, false, 0.0f},
    };
    for (const Case& c : cases) {
        float out = -123.0f;   // the pre-loaded value a refusal must leave
        EXPECT_EQ(c.call(out), c.writes) << c.what;
        // The tolerance is relative with a floor: 5080 may be off by about 5, while figures up to
        // 1 may be off by 0.001. A refusal is compared exactly, since nothing may have been
        // written.
        if (c.writes)
            EXPECT_NEAR(out, c.expected, 1e-3f * std::max(1.0f, std::fabs(c.expected))) << c.what;
        else
            EXPECT_EQ(out, -123.0f) << c.what;
    }
}

TEST(FreqUnits, ChooserOffersThePixelFreeUnitsUntilAPixelSizeIsSet)
{
    // The position in this list is the unit number used throughout these tests: 0 for cycles per
    // pixel, 1 and 2 for the units that need a pixel size, 3 and 4 for those that need the picture
    // height.
    const QStringList all{"Cycle/Pixel", "Cycle/mm", "Cycle/inch", "LW/PH", "LP/PH"};
    EXPECT_EQ(FreqUnits::names(), all);
    EXPECT_EQ(FreqUnits::settingNames(),
              QStringList({"Cycles/pixel", "Cycles/mm", "Cycles/inch", "LW/Picture Height", "LP/Picture height"}));
    EXPECT_EQ(FreqUnits::abbreviations(), QStringList({"Cy/Pxl", "Cy/mm", "Cy/inch", "LW/PH", "LP/PH"}));
    EXPECT_EQ(FreqUnits::offeredNames(0.0), QStringList({"Cycle/Pixel", "LW/PH", "LP/PH"}));
    // The offered units map a chooser entry back to its unit number. Without a pixel size, entry 1
    // is unit 3, so an entry must not be used as a unit directly.
    EXPECT_EQ(FreqUnits::offeredUnits(0.0), QVariantList({0, 3, 4}));
    EXPECT_EQ(FreqUnits::offeredNames(5.5), all);
    // Only a pixel size of zero hides units 1 and 2; a negative one still offers all five.
    EXPECT_EQ(FreqUnits::offeredUnits(-2.0), QVariantList({0, 1, 2, 3, 4}));
    // The three name lists must keep the same order, because a unit number indexes each of them.
    for (int unit = 0; unit < FreqUnits::kCount; ++unit) {
        EXPECT_EQ(FreqUnits::unitOfName(all[unit]), unit);
        EXPECT_EQ(FreqUnits::abbreviationOf(unit), FreqUnits::abbreviations()[unit]);
    }
    EXPECT_EQ(FreqUnits::unitOfName(QStringLiteral("Cycles/pixel")), 0);
    // A number outside the table, on either side, falls back to the abbreviation of unit 0.
    EXPECT_EQ(FreqUnits::abbreviationOf(5), QStringLiteral("Cy/Pxl"));
    EXPECT_EQ(FreqUnits::abbreviationOf(-1), QStringLiteral("Cy/Pxl"));

    // The chooser entry of a remembered unit: a unit the chooser lacks shows
    // as cycles per pixel, the unit its figures then stay in.
    struct Case { int unit; double spaceLen; int entry; };
    // With no pixel size the entries close up over the two missing units, so unit 3 moves from
    // entry 3 to entry 1 and unit 4 from entry 4 to entry 2.
    const Case cases[] = {
        {0, 0.0, 0}, {1, 0.0, 0}, {2, 0.0, 0}, {3, 0.0, 1}, {4, 0.0, 2},
        {0, 5.0, 0}, {1, 5.0, 1}, {2, 5.0, 2}, {3, 5.0, 3}, {4, 5.0, 4},
        {5, 5.0, 0}, {-1, 0.0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqUnits::entryOf(c.unit, c.spaceLen), c.entry) << c.unit << " " << c.spaceLen;
}

TEST(FreqUnits, QmlConversionIsFreqInUnit)
{
    struct Case { int unit; float spaceLen; int pixelType; int rows; };
    // The rows mix answers with refusals: no pixel size, an empty picture for LP/PH, unit 5, which
    // is not in the table, and pixel type 9, which is unknown.
    const Case cases[] = {
        {0, 0.0f, 0, 0}, {1, 5.0f, 2, 3000}, {2, 200.0f, 1, 3000}, {1, 0.0f, 0, 3000},
        {3, 0.0f, 0, 3000}, {4, 0.0f, 0, 3000}, {4, 0.0f, 0, 0}, {5, 5.0f, 2, 3000}, {1, 5.0f, 9, 3000},
    };
    for (const Case& c : cases) {
        for (float f : {0.0f, 0.1249f, 0.5f}) {
            float expected = f;   // a refusal shows the figure unconverted
            freqInUnit(f, c.unit, c.spaceLen, c.pixelType, c.rows, expected);
            // Exact equality is meant: the QML entry point must return the same float, only
            // widened to double, so a second formula with other rounding would fail here.
            EXPECT_EQ(FreqUnits::convert(f, c.unit, c.spaceLen, c.pixelType, c.rows), double(expected))
                << c.unit << " " << c.pixelType << " " << c.rows;
        }
    }
}

// The page needs both a record and a setting before it converts anything, even for unit 0. The
// marker value 7 shows in each step whether the output was written.
TEST(MtfCurvePage, ConvertFreqFollowsTheRecordAndTheSetting)
{
    MtfCurve page;
    float out = 7.0f;
    page.convertFreq(0.5f, 0, &out);   // no record
    EXPECT_EQ(out, 7.0f);
    MtfResult r;
    // Height and width differ on purpose: 0.5 cycles per pixel must give 3000 LW/PH from the rows,
    // where the columns would give 4000.
    r.m_image = cv::Mat(3000, 4000, CV_8UC3, cv::Scalar::all(0));
    page.setResult(&r);
    page.convertFreq(0.5f, 0, &out);   // no setting
    EXPECT_EQ(out, 7.0f);

    PixelSetting perMm(200.0f, 1);
    PixelSetting unset(0.0f, 0);
    PixelSetting pitch(5.0f, 2);
    PixelSetting badType(5.0f, 9);
    struct Case { QObject* setting; int unit; float expected; };
    // At 200 px/mm, 0.5 cycles per pixel is 100 cycles/mm and 100 * 25.4 = 2540 cycles/inch; the 5
    // um pitch must lead to the same two figures. The rows that expect 7 are refusals: size unset,
    // type unknown or unit out of range.
    const Case cases[] = {
        {&perMm, 1, 100.0f}, {&perMm, 2, 2540.0f}, {&perMm, 3, 3000.0f}, {&perMm, 4, 1500.0f},
        {&pitch, 1, 100.0f}, {&pitch, 2, 2540.0f},
        {&unset, 1, 7.0f},   {&unset, 2, 7.0f}, {&badType, 1, 7.0f},
        {&perMm, 5, 7.0f},   {&perMm, -1, 7.0f},
    };
    for (const Case& c : cases) {
        page.setSetting(c.setting);
        out = 7.0f;
        page.convertFreq(0.5f, c.unit, &out);
        EXPECT_NEAR(out, c.expected, 0.05f) << "unit " << c.unit;
    }
    // Unit 0 passes the value through bit for bit, also for an empty picture.
    r.m_image.release();
    // The released picture has zero rows but the page still points at the same record, so the
    // calls below see the change without a new setResult.
    const float odd = 0.1234567f;
    out = 0.0f;
    page.convertFreq(odd, 0, &out);
    EXPECT_TRUE(sameBits(out, odd));
    out = 7.0f;
    page.convertFreq(0.5f, 3, &out);
    // Both height units meet zero rows here and differ: LW/PH writes 0, while LP/PH below leaves
    // the 7 in place.
    EXPECT_EQ(out, 0.0f);
    out = 7.0f;
    page.convertFreq(0.5f, 4, &out);
    EXPECT_EQ(out, 7.0f);
}

// One library run serves all tests of this fixture, so they must treat the picture and the record
// as read-only; a change made in one test would leak into the next.
class EdgePages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EdgeSpec e;
        e.sigma = kSigma;
        e.angleDeg = 5.0;
        // Red edge one pixel to the right of green and blue.
        s_img = renderEdge(e, 40.0, 200.0, 0.0, 7, 1.0, 0.0);
        // The release hands ownership to the static raw pointer, and TearDownTestSuite deletes it.
        // The ROI is 100 x 100 at (30, 30), which the tests below rely on for sizes and offsets.
        s_record = libraryMtf(s_img, cv::Rect(30, 30, 100, 100)).release();
    }
    static void TearDownTestSuite()
    {
        delete s_record;
        s_record = nullptr;
    }
    // A fatal failure here keeps the test body from running, so the tests can dereference the
    // record without checking it again.
    void SetUp() override { ASSERT_NE(s_record, nullptr); ASSERT_EQ(s_record->m_nResult, 0); }

    static constexpr double kSigma = 1.5;
    static cv::Mat s_img;
    static MtfResult* s_record;
};
cv::Mat EdgePages::s_img;
MtfResult* EdgePages::s_record = nullptr;

// Runs the page once in cycles per pixel and once in LW/PH, the two settings that work with the
// pixel size left at zero, and expects curve, table and marker to scale together.
TEST_F(EdgePages, MtfCurvesCrossHalfAtTheRecordsMtf50InEveryUnit)
{
    const double mtf50 = s_record->mtf50[1];  // green plane
    MtfCurve page;
    PixelSetting setting(0.0f, 0);
    page.setSetting(&setting);
    page.setResult(s_record);
    QSignalSpy data(&page, &MtfCurve::updateData);
    QSignalSpy roi(&page, &MtfCurve::sendRoi);
    QSignalSpy size(&page, &MtfCurve::sendImgSize);
    QSignalSpy angle(&page, &MtfCurve::sendDegress);
    for (int unit : {0, 3}) {
        page.setUnit(unit);
        page.update();
        // One cycle is two line widths, so a frequency in cycles per pixel becomes LW/PH when
        // multiplied by twice the rows.
        const double scale = unit == 0 ? 1.0 : 2.0 * s_img.rows;
        // Taking the signal off the spy leaves each round with its own data. The arguments are the
        // series, their names and the axis range as x minimum, x maximum, y minimum, y maximum.
        const QList<QVariant> args = data.takeLast();
        EXPECT_EQ(args.at(1).toList(),
                  (QVariantList{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"), QStringLiteral("Y"),
                                QStringLiteral("nqmtf")}));
        const QVariantList series = args.at(0).toList();
        ASSERT_EQ(series.size(), 5);
        // Where the green curve falls through 0.5 (the red edge is shifted,
        // which blurs the luminance).
        const QList<QPointF> y = pointsOf(series.at(1));
        ASSERT_GT(y.size(), 4);
        // The page plots only the first half of the record's curve samples.
        EXPECT_EQ(y.size(), s_record->mtfCurve[1].size() / 2);
        // The negative start value doubles as "not found": the loop ends at the first crossing,
        // and a curve that never falls through 0.5 fails the comparison below.
        double cross = -1.0;
        for (int i = 1; i < y.size() && cross < 0; ++i) {
            // The crossing is interpolated on the straight line between two samples. Points (0.2,
            // 0.6) and (0.3, 0.4) give 0.2 + 0.1 * 0.1 / 0.2 = 0.25.
            if (y[i - 1].y() >= 0.5 && y[i].y() < 0.5)
                cross = y[i - 1].x() + (y[i].x() - y[i - 1].x()) * (y[i - 1].y() - 0.5) / (y[i - 1].y() - y[i].y());
        }
        EXPECT_NEAR(cross, mtf50 * scale, 0.01 * mtf50 * scale) << "unit " << unit;
        // The table shows the record's figures in the same unit.
        const QVariantList m50 = page.property("mtf50").toList();
        ASSERT_EQ(m50.size(), 4);
        for (int p = 0; p < 4; ++p)
            EXPECT_NEAR(m50[p].toDouble(), s_record->mtf50[p] * scale, 1e-5 * scale) << "unit " << unit << " plane " << p;
        // The Nyquist marker stands at 0.5 cycles per pixel, as high as Y there + 0.1.
        const QList<QPointF> marker = pointsOf(series.at(4));
        ASSERT_EQ(marker.size(), 2);
        EXPECT_DOUBLE_EQ(marker[0].x(), 0.5 * scale);
        EXPECT_NEAR(marker[1].y(), s_record->nqmtf.last() + 0.1, 1e-6);
        const QVariantList range = args.at(2).toList();
        ASSERT_EQ(range.size(), 4);
        EXPECT_NEAR(range[0].toDouble(), 0.0, 1e-6);
        EXPECT_GT(range[3].toDouble(), 0.99);
    }
    EXPECT_EQ(page.property("nqmtf").toList().size(), 4);
    // Two updates gave two signals, so changing the unit alone does not send the ROI again.
    ASSERT_EQ(roi.count(), 2);
    // The ROI travels as a QObject pointer inside a variant; a variant of another type would yield
    // null, hence the check before its properties are read.
    auto* sent = roi.last().at(0).value<QObject*>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->property("width").toInt(), 100);
    EXPECT_EQ(size.last().at(0).toInt(), s_img.cols);
    EXPECT_NEAR(angle.last().at(0).toFloat(), 5.0f, 0.5f);
}

TEST(MtfCurvePage, EmptyCurvesGiveOnlyTheMarkerAndGuardShortLists)
{
    MtfResult r;
    r.nqmtf = {0.2f, 0.2f, 0.2f, 0.3f};
    MtfCurve page;
    PixelSetting setting(0.0f, 0);
    page.setSetting(&setting);
    page.setResult(&r);
    QSignalSpy data(&page, &MtfCurve::updateData);
    page.update();
    ASSERT_EQ(data.count(), 1);
    EXPECT_EQ(data.at(0).at(0).toList().size(), 1);
    const QVariantList range = data.at(0).at(2).toList();
    // Without curve points the x minimum reads FLT_MAX and the x maximum FLT_MIN. The marker does
    // not widen the range.
    EXPECT_EQ(range[0].toFloat(), FLT_MAX);
    EXPECT_EQ(range[1].toFloat(), FLT_MIN);
    // A curve longer than its frequency list is cut at the frequencies.
    r.mtfCurve = {QVector<float>(10, 0.5f)};
    // Half of the ten samples would be five points, but only two frequencies exist, so two points
    // remain. The record is changed in place, and the page picks that up at its next update.
    r.freq = {0.0f, 0.1f};
    page.update();
    EXPECT_EQ(data.last().at(0).toList().at(0).toList().size(), 2);
    // No record: nothing at all.
    MtfCurve none;
    QSignalSpy nothing(&none, &MtfCurve::updateData);
    none.update();
    EXPECT_EQ(nothing.count(), 0);
    EXPECT_TRUE(none.property("mtf50").toList().isEmpty());
}

TEST_F(EdgePages, EsfShowsTheEdgeProfileReadingsAndFitEdge)
{
    EsfResult page;
    EsfResult second;   // a second page shares the one provider
    // The provider is looked up by name, so this is the object the page must publish its picture
    // to; the test later reads the picture from it.
    ImgProvider* provider = sharedImgProvider(QStringLiteral("imgProvider3"));
    QSignalSpy data(&page, &EsfResult::updateData);
    QSignalSpy fit(&page, &EsfResult::updateFitEdge);
    QSignalSpy roiInfo(&page, &EsfResult::sendRoiInfo);
    QSignalSpy changed(&page, &ResultBase::resultChanged);
    page.setResult(s_record);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(page.property("rise").toFloat(), s_record->rise);
    // The red edge lies one pixel from green: the record keeps the shift in
    // quarter-pixel ESF samples, the page shows it in pixels (as the rise),
    // and the crossing spread and its share of the centre distance with it;
    // B-G none.
    EXPECT_NEAR(s_record->rgXShift, 4.0f, 0.2f);
    // The shift of about 4 quarter-pixel samples times 0.25 is 1 pixel.
    EXPECT_NEAR(page.property("rgCrShift").toFloat(), 1.0f, 0.05f);
    EXPECT_NEAR(page.property("rgXShift").toFloat(), 1.0f, 0.05f);
    EXPECT_NEAR(page.property("lcaCr").toFloat(), 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(page.property("lcaCrPre").toFloat(), s_record->lcaCrPre * 0.25f);
    EXPECT_FLOAT_EQ(page.property("rgCrShiftPre").toFloat(), s_record->rgCrShiftPre * 0.25f);
    EXPECT_NEAR(page.property("bgCrShift").toFloat(), 0.0f, 0.05f);
    page.update();
    ASSERT_EQ(data.count(), 1);
    // The axis range is fixed rather than fitted to the data: positions -6 to 10, with a margin of
    // 0.2 below 0 and above 1 for the level.
    EXPECT_EQ(data.at(0).at(2).toList(), (QVariantList{-6.0f, 10.0f, -0.2f, 1.2f}));
    const QList<QPointF> y = pointsOf(data.at(0).at(0).toList().at(3));
    ASSERT_EQ(y.size(), s_record->esfCurve[3].size());
    EXPECT_LT(y.first().y(), 0.1);
    EXPECT_GT(y.last().y(), 0.9);
    ASSERT_EQ(roiInfo.count(), 1);
    EXPECT_EQ(roiInfo.at(0).at(0).toInt(), 100);
    ASSERT_EQ(fit.count(), 1);
    // The picture is read only after update(), whose updateFitEdge signal was checked just above.
    const QImage img = provider->image();
    ASSERT_EQ(img.size(), QSize(100, 100));
    // One red pixel per row, near the edge's column in the ROI.
    for (int row : {0, 50, 99}) {
        int reds = 0;
        int at = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, row) == qRgb(255, 0, 0)) {
                ++reds;
                at = x;
            }
        }
        EXPECT_EQ(reds, 1) << row;
        // The edge turns about (80, 80) in the picture, and the ROI starts at 30. Row 50 lies
        // level with that centre and gives column 50; row 0 gives 50 - 50 * tan(5 degrees), about
        // 45.6.
        const double expected = 80.0 + (row + 30 - 80) * std::tan(5.0 * M_PI / 180.0) - 30.0;
        EXPECT_NEAR(at, expected, 1.5) << row;
    }
}

// The line drawn on the thumbnail follows the rendered edge (the place where
// the level is half way, pixel centres at whole coordinates) to within half
// a pixel, for edges along the columns and along the rows, either polarity,
// at fractional places.
TEST(EsfPage, FitEdgeLineLiesOnTheRenderedEdge)
{
    struct Case
    {
        bool horizontal;
        bool darkFirst;
        double angle, at;
    };
    const Case cases[] = {
        {false, true, 5.0, 80.0},  {false, false, -4.0, 80.3}, {false, true, 8.0, 79.6},
        {true, true, 5.0, 80.0},   {true, false, -6.0, 80.4},  {true, true, 4.0, 79.7},
    };
    const cv::Rect roi(30, 30, 100, 100);
    for (const Case& c : cases) {
        EdgeSpec e;
        e.sigma = 1.2;
        e.angleDeg = c.angle;
        e.horizontal = c.horizontal;
        e.darkLeft = c.darkFirst;
        (c.horizontal ? e.cy : e.cx) = c.at;
        const std::unique_ptr<MtfResult> rec = libraryMtf(renderEdge(e), roi);
        ASSERT_TRUE(rec && rec->m_nResult == 0) << c.angle;
        const QImage img = EsfResult::fitEdgeImage(*rec);
        ASSERT_EQ(img.size(), QSize(roi.width, roi.height));
        const double tanA = std::tan(c.angle * M_PI / 180.0);
        double worst = 0.0;
        for (int k = 0; k < 100; ++k) {
            // The red pixel of row k (of column k for an edge along the rows).
            int found = -1, reds = 0;
            for (int m = 0; m < 100; ++m) {
                // The scan runs across the edge: along a row for an edge that follows the columns,
                // along a column for one that follows the rows.
                const QPoint p = c.horizontal ? QPoint(k, m) : QPoint(m, k);
                if (img.pixel(p) == qRgb(255, 0, 0)) {
                    found = m;
                    ++reds;
                }
            }
            ASSERT_EQ(reds, 1) << "case " << c.angle << " line " << k;
            // The true edge in ROI coordinates: k is moved into the picture, the slope applied
            // from the centre, and the ROI origin taken off again. For the edge at 80.3, the line
            // level with its centre expects 50.3.
            const double edge = c.horizontal ? e.cy + (k + roi.x - e.cx) * tanA - roi.y
                                             : e.cx + (k + roi.y - e.cy) * tanA - roi.x;
            worst = std::max(worst, std::fabs(found - edge));
        }
        // Half a pixel of rounding and a little for the fit itself.
        EXPECT_LE(worst, 0.6) << (c.horizontal ? "rows " : "columns ") << c.angle << " at " << c.at;
    }
}

TEST(EsfPage, FitEdgeLineRowsColumnsAndRefusals)
{
    MtfResult r;
    r.m_image = cv::Mat(40, 40, CV_8UC3, cv::Scalar::all(128));
    r.roi = cv::Rect(5, 5, 20, 30);
    // With slope 0 the position is the same on every row, which makes the line a straight column.
    r.edgeLineA = 0.0f;
    r.edgeLineB = 11.5f;   // edge position 11.5 is column 10.5; ties round to even: column 10
    QImage img = EsfResult::fitEdgeImage(r);
    ASSERT_EQ(img.size(), QSize(20, 30));
    for (int y = 0; y < 30; ++y) {
        EXPECT_EQ(img.pixel(10, y), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(11, y), qRgb(128, 128, 128));
    }
    // Position 25 would be column 24, but the ROI is only 20 wide, so the picture comes back
    // without a line rather than empty.
    r.edgeLineB = 25.0f;   // outside the ROI: no line
    img = EsfResult::fitEdgeImage(r);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(img.pixel(x, y), qRgb(128, 128, 128));
    // A run on the turned ROI: its edge position 5 is its column 4, row
    // 30 - 1 - 4 of the ROI.
    r.bRotated = true;
    r.edgeLineB = 5.0f;
    img = EsfResult::fitEdgeImage(r);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(img.pixel(x, 25), qRgb(255, 0, 0));
    // A ROI off the picture, or a picture of another type, draws nothing.
    r.roi = cv::Rect(30, 30, 20, 20);
    // This ROI would reach to 50 in a picture of 40, so no part of it is drawn, not even the piece
    // that overlaps.
    EXPECT_TRUE(EsfResult::fitEdgeImage(r).isNull());
    r.roi = cv::Rect(5, 5, 20, 30);
    // The ROI is valid again, so the single-channel picture is the only reason left to refuse.
    r.m_image = cv::Mat(40, 40, CV_8UC1, cv::Scalar::all(0));
    EXPECT_TRUE(EsfResult::fitEdgeImage(r).isNull());

    EsfResult page;
    QSignalSpy fit(&page, &EsfResult::updateFitEdge);
    page.setResult(&r);
    page.update();
    // An empty picture is not announced, so update() stays silent about the fit edge.
    EXPECT_EQ(fit.count(), 0);
}

TEST(LsfPage, QuarterPixelSamplesAboutThePeak)
{
    MtfResult r;
    QVector<float> nine;
    for (int i = 0; i < 9; ++i)
        nine << float(i);
    // One odd and one even length: nine samples are cut to eight, and eight stay eight.
    r.lsfCurve = {nine, nine.mid(0, 8)};
    LsfResult page;
    QSignalSpy data(&page, &LsfResult::updateData);
    page.update();   // no record yet
    EXPECT_EQ(data.count(), 0);
    page.setResult(&r);
    page.update();
    ASSERT_EQ(data.count(), 1);
    const QVariantList series = data.at(0).at(0).toList();
    const QList<QPointF> a = pointsOf(series.at(0));
    ASSERT_EQ(a.size(), 8);
    // Position 0 belongs to index 4, half the length, and the step is 0.25: index 0 is at -1.0 and
    // index 7 at 0.75. The place in the list decides this, not the highest value, which here comes
    // last.
    EXPECT_DOUBLE_EQ(a.first().x(), -1.0);
    EXPECT_DOUBLE_EQ(a.last().x(), 0.75);
    const QList<QPointF> b = pointsOf(series.at(1));
    ASSERT_EQ(b.size(), 8);
    EXPECT_DOUBLE_EQ(b[4].x(), 0.0);
    EXPECT_DOUBLE_EQ(b[4].y(), 4.0);
    const QVariantList range = data.at(0).at(2).toList();
    // The y maximum is 7, not 8, because the dropped ninth sample does not count towards the range
    // either.
    EXPECT_EQ(range, (QVariantList{-6.0f, 10.0f, 0.0f, 7.0f}));

    r.lsfCurve = {{}, {}, {}, {}};
    page.update();
    EXPECT_EQ(data.last().at(2).toList(), (QVariantList{-6.0f, 10.0f, FLT_MAX, FLT_MIN}));
}

namespace {
// A constant time keeps the output the same from run to run, which a byte-for-byte comparison
// needs.
QDateTime fixedClock() { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); }
}

TEST(EdgeTables, SummaryFileMatchesGoldenFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ResultSaveInterface::setClock(&fixedClock);
    MtfResult r;
    r.m_method = 1;
    r.m_image = cv::Mat(3000, 2, CV_8UC3, cv::Scalar::all(0));
    // Positions: 10.01 is left out, the two ends are kept, gaps are allowed.
    r.esfAxis = {-6.5f, -6.0f, 0.0f, 10.0f, 10.01f, 2.0f};
    // One value per axis position for each of the four curves. They differ only at position -6,
    // from 0.01 to 0.04, so curves written in the wrong order would show in the comparison.
    r.esfCurve = {{0, 0.01f, 0.5f, 1, 1, 0.75f}, {0, 0.02f, 0.5f, 1, 1, 0.75f}, {0, 0.03f, 0.5f, 1, 1, 0.75f},
                  {0, 0.04f, 0.5f, 1, 1, 0.75f}};
    r.freq = {0.0f, 0.25f, 0.5f, 1.0f, 0.1f};
    r.mtfCurve = {{1, 0.5f, 0.1f, 0, 0}, {1, 0.5f, 0.1f, 0, 0}, {1, 0.5f, 0.1f, 0, 0}, {1, 0.6f, 0.2f, 0, 0}};
    ResultInterface ri;
    ri.setImgPath(QStringLiteral("/nonexistent/edge.png"));
    ri.setResult(&r);
    QSignalSpy done(&ri, &ResultInterface::saveResultFinished);
    ri.saveResult(dir.filePath(QStringLiteral("edge")), false);
    // The clock is static and would outlast this test. It is reset before the next ASSERT, since a
    // failing one returns at once and would leave the fixed time in place.
    ResultSaveInterface::setClock(nullptr);
    // No event loop runs in between, so the save must have finished and announced itself before
    // saveResult returned.
    ASSERT_EQ(done.count(), 1);
    QByteArray written, golden;
    ASSERT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("edge_summary.csv")), &written));
    ASSERT_TRUE(tarvotest::readBytes(tarvotest::fixturePath(QStringLiteral("Tarvotest/golden/summary_sfr.csv")), &golden));
    EXPECT_EQ(written, golden);
    // Read back: the frequency 0.25 on 3000 rows is 1500 LW/PH.
    const auto csv = tarvotest::readCsv(QString::fromUtf8(written));
    bool found = false;
    // The size check skips rows too short to hold both figures. The match is on text, so the
    // number of decimals, four for the frequency and two for LW/PH, is checked as well.
    for (const QStringList& row : csv)
        found = found || (row.size() > 2 && row[0] == QLatin1String("0.2500") && row[1] == QLatin1String("1500.00"));
    EXPECT_TRUE(found);
}
