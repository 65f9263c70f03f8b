// Tone result pages: the OECF and dynamic-range figures of a grey-step
// record with known densities and noise, the dynamic-range and grey-chart
// files read back, the grey-chart page's charts and text, its fit pictures,
// and the white-balance look image of a colour chart.
#include "../TarvoLib/ColorChartFixture.h"
#include "CsvReader.h"
#include "ResultSaveFixture.h"
#include "ToneRecords.h"

#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/manualseka/SrcRoiOffer.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "ResultPages/DynamicRange/DrFigure2.h"
#include "ResultPages/DynamicRange/OecfResult.h"
#include "ResultPages/GrayChartResult/GrayFitPicture.h"
#include "ResultPages/GrayChartResult/GrychrtCalResShow.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/ResultSaveInterface.h"
#include "ResultPages/SharedImgProvider.h"
#include "ResultPages/sekaresult/WhiteBalErrLkIm.h"
#include "TestSupport.h"

#include "Color24Output.h"
#include "ColorChartState.h"
#include "DRMoreSetting.h"
#include "DynamicRangeOutput.h"
#include "GrayChartOutput.h"
#include "ImgCvt.h"
#include "ScalarGrid.h"

#include <QDateTime>
#include <QPainter>
#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using tarvotest::readCsv;
using tonefixture::drRecord;

namespace {

QList<QPointF> pointsOf(const QVariant& series)
{
    QList<QPointF> out;
    for (const QVariant& v : series.toList())
        out << v.toPointF();
    return out;
}

QVector<QStringList> tableRows(const QVector<QStringList>& rows, int number, int occurrence = 0)
{
    QVector<QStringList> out;
    bool inside = false;
    int seen = 0;
    for (const QStringList& row : rows) {
        if (row.size() >= 3 && row[0] == QLatin1String("TABLE") && row[1] == QString::number(number)) {
            if (row[2].startsWith(QLatin1String("BEGIN"))) {
                inside = seen++ == occurrence;
                continue;
            }
            if (inside)
                break;
            continue;
        }
        if (inside && !(row.size() == 2 && row[0].isEmpty()))
            out << row;
    }
    return out;
}

class Saving : public ResultSaveTest
{
protected:
    void SetUp() override
    {
        ResultSaveTest::SetUp();
        ri.setImgPath(dir.filePath(QStringLiteral("chart.png")));
    }
    // Saves RECORD under the prefix "run" and reads the summary file back.
    QVector<QStringList> save(ObjectBase* record)
    {
        QSignalSpy finished(&ri, &ResultInterface::saveResultFinished);
        ri.m_result = record;
        ri.saveResult(dir.filePath(QStringLiteral("run")), false);
        EXPECT_EQ(finished.count(), 1);
        QByteArray bytes;
        EXPECT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("run_summary.csv")), &bytes));
        return readCsv(QString::fromUtf8(bytes));
    }
};

} // namespace

TEST_F(Saving, DynamicRangeFileHoldsFourTablesOfZones)
{
    auto r = drRecord(12);
    const QVector<QStringList> rows = save(r.get());
    struct Expect
    {
        int number;
        QStringList header;
        const cv::Mat* data;
    };
    const Expect expect[] = {
        {0, {"zone", "Pixel", "Pixel/255", "Log(exp)", "Log(px/255)"}, &r->zonePixel},
        {1, {"zone", "(-)Log(exp)", "Y-density", "R-density", "G-density", "B-density"}, &r->zoneDensity},
        {2,
         {"zone", "Y-S/N", "R-S/N", "G-S/N", "B-S/N", "Y-SNR(dB)", "R-SNR(dB)", "G-SNR(dB)", "B-SNR(dB)"},
         &r->zoneSNR},
        {3, {"zone", "expose", "fstopNoise", "screen-refrence noise", "fstopSNR"}, &r->fstopNoise},
    };
    for (const Expect& e : expect) {
        const QVector<QStringList> t = tableRows(rows, e.number);
        ASSERT_EQ(t.size(), 13) << e.number;
        EXPECT_EQ(t[0].mid(0, e.header.size()), e.header);
        for (int z = 0; z < 12; ++z) {
            const QStringList& row = t[z + 1];
            ASSERT_GE(row.size(), e.header.size());
            EXPECT_EQ(row[0].toDouble(), z);
            for (int c = 1; c < e.header.size(); ++c)
                EXPECT_NEAR(row[c].toDouble(), e.data->at<float>(z, c - 1), 0.006) << e.number << " " << z << " " << c;
        }
    }
    // The header names the kind.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [](const QStringList& r) { return r.contains(QStringLiteral("Dynamic Range")); }));
}

TEST_F(Saving, GreyChartFileHoldsItsTablesInOrderAndTheSummaryLines)
{
    GrayChartOutput g;
    g.m_method = 5;
    g.LogExpAnaLeLu = cv::Mat(3, 7, CV_32FC1, cv::Scalar(0.5f));
    g.Slope = cv::Mat(2, 5, CV_32FC1, cv::Scalar(1.25f));
    g.SnSNR = cv::Mat(3, 8, CV_32FC1, cv::Scalar(40.0f));
    g.gamma = 0.4545454f;
    g.sos = 100.0f;
    g.sat = 80.0f;
    g.dynamicRange[3] = 7.5;
    g.exposeError = 1.0f / 3.0f;
    g.setVisualPatch(12);
    const QVector<QStringList> rows = save(&g);
    const QVector<QStringList> t0 = tableRows(rows, 0), t1 = tableRows(rows, 1), t2 = tableRows(rows, 2);
    ASSERT_EQ(t0.size(), 4);
    EXPECT_EQ(t0[0].mid(0, 5), (QStringList{"zone", "pixel", "Pixel/255", "log(expose)", "log(Pixel/255)"}));
    ASSERT_EQ(t1.size(), 3);
    EXPECT_EQ(t1[0][1], QStringLiteral("-log(expose)"));
    EXPECT_EQ(t1[1][1], QStringLiteral("1.25"));
    ASSERT_EQ(t2.size(), 4);
    EXPECT_EQ(t2[0][8], QStringLiteral("b-SNR"));
    QByteArray bytes;
    ASSERT_TRUE(tarvotest::readBytes(dir.filePath(QStringLiteral("run_summary.csv")), &bytes));
    const QString text = QString::fromUtf8(bytes).remove(QLatin1Char('\r'));
    for (const char* line : {"\ngammma:,0.454545\n", "\nsos:,100\n sat:,80\n", "\nDynamic range:,7.5\n",
                             "\nexpose error:,0.333333\n", "\nvisual patch:,12\n"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(text.contains(QStringLiteral("Gray Chart")));
    EXPECT_FALSE(text.contains(QStringLiteral("unkown")));

    // A table without rows keeps its header.
    g.Slope = cv::Mat();
    const QVector<QStringList> again = save(&g);
    const QVector<QStringList> empty = tableRows(again, 1);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0][0], QStringLiteral("zone"));
}

TEST(OecfResult, OecfSeriesSkipsZonesWithoutALevelAndTheGammaCurveSpansThem)
{
    auto r = drRecord(12);
    r->zonePixel.at<float>(5, 1) = 1001.0f;
    OecfResult page;
    QSignalSpy data(&page, &OecfResult::updateData);
    QSignalSpy curve(&page, &OecfResult::updateGammaCurve);
    QSignalSpy shown(&page, &OecfResult::showResult);
    page.setResult(r.get());
    page.dealResult();
    ASSERT_EQ(data.count(), 2);
    ASSERT_EQ(curve.count(), 1);
    ASSERT_EQ(shown.count(), 1);
    const QList<QPointF> oecf = pointsOf(data[0].at(1).toList()[0]);
    EXPECT_EQ(oecf.size(), 11);
    const QVariantList range = data[0].at(3).toList();
    EXPECT_FLOAT_EQ(range[0].toFloat(), -(0.05f + 0.15f * 11));
    EXPECT_FLOAT_EQ(range[1].toFloat(), -0.05f);
    EXPECT_LT(range[3].toFloat(), 1.0f);   // 1001 left out of the range
    // 21 points from the smallest to the largest log exposure, on the fitted line.
    const QList<QPointF> g = pointsOf(curve[0].at(0));
    ASSERT_EQ(g.size(), 21);
    EXPECT_FLOAT_EQ(float(g.first().x()), range[0].toFloat());
    EXPECT_FLOAT_EQ(float(g.last().x()), range[1].toFloat());
    for (const QPointF& p : g)
        EXPECT_NEAR(p.y(), std::pow(10.0, 0.45 * p.x() - 0.02), 1e-5);
    EXPECT_EQ(curve[0].at(2).toList(), range);
    // The S/N chart keeps every zone, the one without a level too.
    EXPECT_EQ(pointsOf(data[1].at(1).toList()[0]).size(), 12);
    EXPECT_FLOAT_EQ(page.gamma(), 0.45f);

    // One zone only: no curve (zero extent), still the point.
    auto one = drRecord(1);
    page.setResult(one.get());
    page.dealResult();
    EXPECT_TRUE(curve.last().at(0).toList().isEmpty());
}

// Qualities of the fixture record: 2.1 and 3.4 measured, 0 (the ratio stays
// above the level down to the darkest zone, density 1.7) and -1 (not
// computed). f-stops are log2 of the ratio: 3.3219 per decade, 6.02 dB each.
TEST(DrFigure2, QualitiesInStopsAndDecibelsDarkestBoundAndNotComputed)
{
    auto r = drRecord(12);
    DRMoreSetting setting;
    setting.densities = QVector<float>(12, 0.5f);
    setting.densities[1] = 1.6f;   // the chart's table is not what the record measured
    DrFigure2 page;
    page.setSetting(&setting);
    page.setResult(r.get());
    struct Case
    {
        int unit;
        QStringList texts;
    };
    const Case cases[] = {
        {0, {QStringLiteral("6.98"), QStringLiteral("11.29"), QStringLiteral(">=5.6"), QStringLiteral("-")}},
        {1, {QStringLiteral("42.00"), QStringLiteral("67.99"), QStringLiteral(">=34.0"), QStringLiteral("-")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.qualityTexts(c.unit), c.texts) << c.unit;

    // Every figure not computed (a chart too dark for the f-stop noise):
    // no number at all, in either unit.
    r->drQuality = {-1.0f, -1.0f, -1.0f, -1.0f};
    for (int unit : {0, 1})
        EXPECT_EQ(page.qualityTexts(unit), (QStringList{"-", "-", "-", "-"})) << unit;

    // Without zone table the bound comes from the chart's darkest density;
    // without either there is no bound to show.
    r->drQuality = {0.0f, 0.0f, 0.0f, 0.0f};
    r->zoneDensity = cv::Mat();
    EXPECT_EQ(page.qualityTexts(0)[0], QStringLiteral(">=5.3"));
    setting.densities.clear();
    EXPECT_EQ(page.qualityTexts(0), (QStringList{"-", "-", "-", "-"}));

    // A record without four qualities sends nothing.
    r->drQuality = {1.0f, 2.0f};
    EXPECT_TRUE(page.qualityTexts(0).isEmpty());
}

TEST(DrFigure2, ChartsRangesAndSensitivities)
{
    auto r = drRecord(12);
    r->zoneDensity.at<float>(3, 1) = 1001.0f;   // Y of zone 3: y = -1001
    DRMoreSetting setting;
    setting.densities = QVector<float>(12, 0.5f);
    DrFigure2 page;
    page.setSetting(&setting);
    page.setResult(r.get());
    QSignalSpy data(&page, &DrFigure2::updateData);
    QSignalSpy quality(&page, &DrFigure2::updateQuality);
    QSignalSpy sens(&page, &DrFigure2::showSensity);
    page.createChart();
    ASSERT_EQ(data.count(), 3);
    const QVariantList d0 = data[0].at(1).toList();
    EXPECT_EQ(pointsOf(d0[0]).size(), 11);   // only the Y series loses zone 3
    EXPECT_EQ(pointsOf(d0[1]).size(), 12);
    // Scene noise: row 0 left out; S/N 100/(i+1) for i = 1 .. 11.
    const QList<QPointF> noise = pointsOf(data[1].at(1).toList()[0]);
    ASSERT_EQ(noise.size(), 11);
    EXPECT_FLOAT_EQ(float(noise[0].y()), 50.0f);
    EXPECT_EQ(data[1].at(3).toList()[3].toFloat(), 50.0f);
    // Pixel SNR: names in column order, Y first; the x axis ends at 0.
    EXPECT_EQ(data[2].at(2).toList(), (QVariantList{"Y", "R", "G", "B"}));
    EXPECT_FLOAT_EQ(float(pointsOf(data[2].at(1).toList()[0])[0].y()), r->zoneSNR.at<float>(0, 4));
    EXPECT_EQ(data[2].at(3).toList()[1].toInt(), 0);
    ASSERT_EQ(quality.count(), 1);   // in dB, as the chooser starts
    ASSERT_EQ(sens.count(), 1);
    r->sensitivitySat = 0;
    page.createChart();
    EXPECT_EQ(sens.count(), 1);

    // Scene-noise y ranges.
    struct Case { float lo, hi, wantLo, wantHi; };
    for (const Case& c : {Case{-20, 150, -10, 150}, Case{10, 300, 10, 200}, Case{250, 300, 200, 400}}) {
        for (int i = 1; i < 12; ++i)
            r->fstopNoise.at<float>(i, 3) = c.lo + (c.hi - c.lo) * (i - 1) / 10.0f;
        page.createChart();
        const QVariantList range = data.last().at(0).toInt() == 2 ? data[data.count() - 2].at(3).toList()
                                                                  : data.last().at(3).toList();
        EXPECT_FLOAT_EQ(range[2].toFloat(), c.wantLo);
        EXPECT_FLOAT_EQ(range[3].toFloat(), c.wantHi);
    }
}

namespace {

std::unique_ptr<GrayChartOutput> greyRecord(int rows, const std::vector<float>& slopeKeys)
{
    auto g = std::make_unique<GrayChartOutput>();
    g->m_method = 5;
    g->rows = rows;
    const int n = int(slopeKeys.size()) + 1;
    g->DensityPixLev = cv::Mat(n, 13, CV_32FC1, cv::Scalar(0));
    g->SnSNR = cv::Mat(n, 8, CV_32FC1, cv::Scalar(30));
    g->Slope = cv::Mat(n - 1, 5, CV_32FC1, cv::Scalar(0.5f));
    for (int i = 0; i < n; ++i) {
        g->DensityPixLev.at<float>(i, 0) = 0.1f + 0.2f * float((i * 7) % n);
        for (int k = 1; k < 5; ++k)
            g->DensityPixLev.at<float>(i, k) = 0.45f * g->DensityPixLev.at<float>(i, 0);
    }
    for (size_t i = 0; i < slopeKeys.size(); ++i)
        g->Slope.at<float>(int(i), 0) = slopeKeys[i];
    g->gamma = 0.45f;
    g->sos = 100.0f;
    g->sat = 80.0f;
    g->dynamicRange[3] = 9.876;
    return g;
}

} // namespace

TEST(GrychrtCalResShow, TwoRowChartsAreSortedAndNearDuplicateSlopeKeysSpread)
{
    SrcRoiOffer::m_method = 3;
    auto g = greyRecord(2, {0.50f, 0.105f, 0.30f, 0.10f});
    GrychrtCalResShow page;
    QSignalSpy data(&page, &GrychrtCalResShow::updateData);
    QSignalSpy text(&page, &GrychrtCalResShow::updateTextInfo);
    page.setResult(g.get());
    ASSERT_EQ(data.count(), 3);
    const cv::Mat& s = page.slopeTable();
    EXPECT_FLOAT_EQ(s.at<float>(0, 0), 0.10f);
    EXPECT_FLOAT_EQ(s.at<float>(1, 0), 0.20f);   // (0.10 + 0.30) / 2
    EXPECT_FLOAT_EQ(s.at<float>(2, 0), 0.30f);
    EXPECT_FLOAT_EQ(s.at<float>(3, 0), 0.50f);
    // The record itself is not reordered.
    EXPECT_FLOAT_EQ(g->Slope.at<float>(0, 0), 0.50f);
    // Density chart x: -D ascending after the sort is descending in x.
    const cv::Mat& d = page.densityTable();
    for (int i = 0; i + 1 < d.rows; ++i)
        EXPECT_LE(d.at<float>(i, 0), d.at<float>(i + 1, 0));
    ASSERT_EQ(text.count(), 1);
    EXPECT_TRUE(text[0].at(0).toString().startsWith(
        QStringLiteral("Gamma=0.450=1/2.22\n\nStd Output Sensitivity(Ssos)=100.00\n\nISO Sensitivity(Ssat)=80.00\n\n"
                       "Dynamic Range=9.88\n\n")));

    // A near-duplicate pair at the last two rows stays.
    auto tail = greyRecord(2, {0.10f, 0.30f, 0.50f, 0.505f});
    page.setResult(tail.get());
    EXPECT_FLOAT_EQ(page.slopeTable().at<float>(3, 0), 0.505f);

    // One row: charted in record order, nothing sorted.
    auto single = greyRecord(1, {0.50f, 0.105f, 0.30f, 0.10f});
    single->DensityPixLev.at<float>(2, 1) = 1001.0f;   // y = -1001 in the density chart
    data.clear();
    page.setResult(single.get());
    EXPECT_FLOAT_EQ(page.slopeTable().at<float>(0, 0), 0.50f);
    const QList<QPointF> y = pointsOf(data[0].at(1).toList()[0]);
    EXPECT_EQ(y.size(), single->DensityPixLev.rows - 1);
    EXPECT_GT(data[0].at(3).toList()[2].toFloat(), -1000.0f);
}

// A step pair of equal density has no slope (-1 in every channel of the
// record): the local-contrast chart leaves it out instead of plunging to -1.
TEST(GrychrtCalResShow, LocalContrastChartLeavesOutStepsWithoutASlope)
{
    SrcRoiOffer::m_method = 3;
    auto g = greyRecord(2, {0.50f, 0.10f, 0.30f, 0.70f});
    for (int k = 1; k < 5; ++k)
        g->Slope.at<float>(3, k) = -1.0f;   // the densest pair: equal densities
    g->Slope.at<float>(1, 2) = -1.0f;       // one channel alone at -1 is a value
    GrychrtCalResShow page;
    QSignalSpy data(&page, &GrychrtCalResShow::updateData);
    page.setResult(g.get());
    ASSERT_EQ(page.slopeTable().rows, 3);
    ASSERT_GE(data.count(), 2);
    const QVariantList series = data[1].at(1).toList();
    ASSERT_EQ(series.size(), 4);
    for (int k = 0; k < 4; ++k) {
        const QList<QPointF> pts = pointsOf(series[k]);
        ASSERT_EQ(pts.size(), 3);
        for (const QPointF& p : pts)
            EXPECT_GT(p.x(), -0.65) << "the pair at density 0.70 has no slope";
    }
    bool kept = false;
    for (const QPointF& p : pointsOf(series[1]))
        kept = kept || p.y() == -1.0;
    EXPECT_TRUE(kept) << "a single channel at -1 is a slope";
    // The record itself keeps every row.
    EXPECT_EQ(g->Slope.rows, 4);
}

TEST(GrychrtCalResShow, SelectionSortMovesTheFirstMinimum)
{
    cv::Mat t = (cv::Mat_<float>(3, 2) << 1, 10, 1, 11, 0, 12);
    GrychrtCalResShow::sortRowsByColumn(t, 0);
    EXPECT_FLOAT_EQ(t.at<float>(0, 1), 12);
    EXPECT_FLOAT_EQ(t.at<float>(1, 1), 11);
    EXPECT_FLOAT_EQ(t.at<float>(2, 1), 10);
}


TEST(GrayFitPicture, PicturesOfTheGreyRowAndTheirRefusals)
{
    tonefixture::placeCaptureChart(1.04);
    GrayChartOutput g;
    g.gamma = 0.45f;
    g.exposeError = 0.25f;
    g.density = {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
    g.DensityPixLev = cv::Mat(6, 13, CV_32FC1, cv::Scalar(0.3f));
    for (float D : g.density)
        g.fitCurve.emplace_back(-0.45f * D, -0.45f * D - 0.01f, std::pow(10.0f, -0.45f * D));
    GrayFitPicture maker(&g);
    QImage p1, p2;
    maker.genPNPFstSndFitPic(g_pSrcRoiOffer->m_srcImg, g_vecRoiRects, 6, p1);
    maker.genLNPLEFstSndFitPic(6, p2);
    EXPECT_EQ(p1.size(), QSize(440, 271));
    EXPECT_EQ(p2.size(), QSize(312, 242));
    // D_max 1.5: top 3, axis to 1.5, grid at x 281, 187, 93, 0 of the canvas
    // (30 pixels of labels to its left); the outer two solid black.
    EXPECT_EQ(p2.pixelColor(30 + 0, 100), QColor(0, 0, 0));
    EXPECT_EQ(p2.pixelColor(30 + 281, 100), QColor(0, 0, 0));

    // Nothing to draw: pictures that say why, of the same sizes.
    g.density = {0.0f, 0.0f};
    maker.genLNPLEFstSndFitPic(6, p2);
    EXPECT_EQ(p2.size(), QSize(312, 242));
    EXPECT_EQ(p2.pixelColor(30 + 281, 100), QColor(255, 255, 255));
    maker.genPNPFstSndFitPic(g_pSrcRoiOffer->m_srcImg, QVector<QRect>{QRect(0, 0, 5, 5)}, 6, p1);
    EXPECT_EQ(p1.size(), QSize(440, 271));

    // The page sends both pictures for a colour chart's grey row, no chart.
    SrcRoiOffer::m_method = 5;
    g.density = {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
    GrychrtCalResShow page;
    QSignalSpy img(&page, &GrychrtCalResShow::imgReady);
    QSignalSpy data(&page, &GrychrtCalResShow::updateData);
    page.setResult(&g);
    ASSERT_EQ(img.count(), 2);
    EXPECT_EQ(img[0].at(0).toInt(), 1);
    EXPECT_EQ(img[1].at(0).toInt(), 2);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(sharedImgProvider(QStringLiteral("GrychrtImg1"))->image().size(), QSize(312, 242));
    SrcRoiOffer::m_method = 3;
}

TEST(WhiteBalErrLkIm, SaturationCurveAndPatchEdges)
{
    struct Case { double in, out; };
    for (const Case& c : {Case{0.01, 0.04}, Case{0.02, 0.0807}, Case{0.05, 0.1898}, Case{0.1, 0.3382},
                          Case{0.5, 0.8801}, Case{1.0, 1.0}}) {
        CvScalar hsv = cvScalar(30, c.in, 100, 7);
        exaggerateSat(hsv);
        EXPECT_NEAR(hsv.val[1], c.out, 6e-4) << c.in;
        EXPECT_EQ(hsv.val[3], 0);
    }
    // 12 pixels of the patch, 8 of the gap, then a third level: cx + 18.
    QImage img(100, 40, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    QPainter p(&img);
    p.fillRect(QRect(50, 0, 12, 40), QColor(120, 120, 120));
    p.fillRect(QRect(62, 0, 8, 40), QColor(30, 30, 30));
    p.fillRect(QRect(70, 0, 30, 40), QColor(220, 220, 220));
    p.end();
    int h = img.height(), w = img.width(), edge = -1;
    findPatchEdge(img, QRect(40, 10, 21, 21), &h, &w, 2, 20, &edge);   // centre x 50
    EXPECT_EQ(edge, 68);
    QImage flat(80, 60, QImage::Format_RGB32);
    flat.fill(QColor(90, 90, 90));
    h = 60;
    w = 80;
    const QRect r(30, 20, 10, 10);
    const int want[5] = {0, 0, 80, 60, 0};
    for (int dir = 1; dir <= 4; ++dir) {
        findPatchEdge(flat, r, &h, &w, dir, 20, &edge);
        EXPECT_EQ(edge, want[dir]) << dir;
    }
}

TEST(WhiteBalErrLkIm, LookImageTextsAndTheListsItStores)
{
    tonefixture::placeCaptureChart(1.04);
    const int keepH = MACBETH_HEIGHT, keepW = MACBETH_WIDTH;
    MACBETH_HEIGHT = 4;
    MACBETH_WIDTH = 6;
    Color24Output rec;
    MACBETH_HEIGHT = keepH;
    MACBETH_WIDTH = keepW;
    for (int k = 0; k < 24; ++k) {
        rec.sbgr[k / 6][k % 6] = g_colorCheckerRef[0][k];
        rec.dbgr[k / 6][k % 6] = g_colorCheckerRef[0][k];
    }
    rec.dbgr[3][1] = cvScalar(200, 205, 195, 0);   // a greenish grey patch 20
    rec.exposeError = 0.125f;
    rec.vCIE76.assign(25, cvScalarAll(0));
    rec.vCIE76[19].val[1] = 1.234;
    ResultSaveInterface::setClock([] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 2)); });
    WhiteBalErrLkIm look;
    QSignalSpy img(&look, &WhiteBalErrLkIm::imgReady);
    QSignalSpy txt(&look, &WhiteBalErrLkIm::txtReady1);
    look.setResult(&rec);
    ResultSaveInterface::setClock(nullptr);
    ASSERT_EQ(img.count(), 2);
    ASSERT_EQ(txt.count(), 4);
    QList<int> order;
    for (const QList<QVariant>& s : txt)
        order << s.at(1).toInt();
    EXPECT_EQ(order, (QList<int>{0, 1, 3, 4}));
    EXPECT_EQ(txt[1].at(0).toString(), QStringLiteral("05-03-2026 09:07:02  sRGB  Exposure error = 0.13 f-stops\n"));
    const QStringList text3 = txt[2].at(0).toString().trimmed().split(QStringLiteral("  "));
    ASSERT_EQ(text3.size(), 6);
    EXPECT_TRUE(text3[0].startsWith(QStringLiteral("1.2[")));
    EXPECT_EQ(text3[1], QStringLiteral("0.0[%1]").arg(rec.vReserve1[1], 0, 'f', 3));
    // Equal colours: no temperature error.
    const QStringList text4 = txt[3].at(0).toString().trimmed().split(QStringLiteral("  "));
    ASSERT_EQ(text4.size(), 6);
    EXPECT_EQ(text4[0], QStringLiteral("0[0.0]"));
    EXPECT_NE(text4[1], QStringLiteral("0[0.0]"));
    ASSERT_EQ(rec.vReserve1.size(), 6u);
    ASSERT_EQ(rec.vReserve2.size(), 6u);
    ASSERT_EQ(rec.vReserve3.size(), 6u);
    EXPECT_EQ(rec.vReserve2[0], 0.0f);
    EXPECT_NE(rec.vReserve2[1], 0.0f);

    // Picture 1: the photograph with each patch in its reference colour and
    // the inner square (right 30 %, bottom 70 %) unchanged.
    const QImage p1 = look.picture1();
    ASSERT_EQ(p1.size(), g_pSrcRoiOffer->m_srcImg.size());
    const QRect r0 = g_vecRoiRects[1];
    const QColor inner = p1.pixelColor(r0.right() - 1, r0.bottom() - 1);
    EXPECT_EQ(inner, QColor(int(g_colorCheckerRef[0][0].val[2]), int(g_colorCheckerRef[0][0].val[1]),
                            int(g_colorCheckerRef[0][0].val[0])));
    EXPECT_FALSE(look.picture2().isNull());
    EXPECT_LT(look.picture2().height(), p1.height());
}
