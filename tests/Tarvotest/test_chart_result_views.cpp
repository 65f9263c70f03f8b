// eSFR and SFRplus result views and files: what each view sends for a
// chart record, in the chosen frequency unit, and the saved summary and
// sub-result files read back.
#include "BorrowedSubRecords.h"
#include "SlantedEdgeRender.h"

#include "CallAlg.h"
#include "Color24Output.h"
#include "CsvReader.h"
#include "DynamicRangeOutput.h"
#include "EsfrResult.h"
#include "MtfInput.h"
#include "MtfResult.h"
#include "Notifier.h"
#include "RecordingNotifier.h"
#include "ResultPages/ResultInterface.h"
#include "ResultPages/SFRplusResult/SFRplus_GrayStep.h"
#include "ResultPages/SFRplusResult/SFRplus_Uniform.h"
#include "ResultPages/SFRplusResult/SFRplus_colorReduction.h"
#include "ResultPages/SFRplusResult/SFRplus_sfr.h"
#include "ResultPages/SFRplusResult/SFRplus_summary.h"
#include "ResultPages/esfrResult/EsfrGrayStepDeal.h"
#include "ResultPages/esfrResult/EsfrReColorDeal.h"
#include "ResultPages/esfrResult/EsfrSfrResultDeal.h"
#include "ResultPages/esfrResult/EsfrTvlineResultDeal.h"
#include "SFRSetting.h"
#include "SFRplusOutput.h"
#include "TestSupport.h"
#include "TvLineResult.h"

#include <QDir>
#include <QPointF>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// An edge sub-result whose Y readings are MTF30 / MTF50 on a picture of ROWS rows.
std::unique_ptr<MtfResult> edge(float mtf30, float mtf50, int rows, cv::Rect roi)
{
    // The four readings stand for R, G, B and Y, the order in which the SFRplus page names its
    // curves. Only the last is non-zero, so a view that read another channel would show 0 and fail
    // its check.
    auto e = std::make_unique<MtfResult>();
    e->m_method = 1;
    e->mtf30 = {0.0f, 0.0f, 0.0f, mtf30};
    e->mtf50 = {0.0f, 0.0f, 0.0f, mtf50};
    e->nqmtf = {0.0f, 0.0f, 0.0f, 0.05f};
    // Only the row count matters, as the height used for LW/PH and LP/PH. The picture is 8 columns
    // wide, so the regions given by the callers mostly lie outside it and must not be used to crop
    // it.
    e->m_image = cv::Mat(rows, 8, CV_8UC3, cv::Scalar::all(0));
    e->roi = roi;
    return e;
}

// Six grey steps whose log output falls along a straight line of slope gamma. For gamma 0.6 and r
// = 2 the density is 0.6, so column 2 of zonePixel holds -0.6, column 3 holds -0.36, and the four
// last SNR columns hold 40 - 6 = 34.
std::unique_ptr<DynamicRangeOutput> greySteps(float gamma)
{
    auto d = std::make_unique<DynamicRangeOutput>();
    d->m_method = 3;
    const int n = 6;
    // The cells are written with at<float>, which needs a single-channel float matrix. Columns not
    // filled in the loop stay 0.
    d->zonePixel = cv::Mat::zeros(n, 4, CV_32FC1);
    d->zoneDensity = cv::Mat::zeros(n, 5, CV_32FC1);
    d->zoneSNR = cv::Mat::zeros(n, 8, CV_32FC1);
    for (int r = 0; r < n; ++r) {
        const float density = 0.2f * (r + 1);
        d->zonePixel.at<float>(r, 2) = -density;
        d->zonePixel.at<float>(r, 3) = -gamma * density;
        d->zoneDensity.at<float>(r, 0) = density;
        for (int k = 4; k < 8; ++k)
            d->zoneSNR.at<float>(r, k) = 40.0f - 10.0f * density;
    }
    // The gamma is stored apart from the points, so it has to be the same number that shaped
    // column 3 above.
    d->gamma = gamma;
    return d;
}

} // namespace

// A wedge sits between two edges in one record. For each unit setting the view has to skip the
// wedge, keep the edges in list order and convert the cycles-per-pixel reading.
TEST(EsfrViews, EdgeReadingsFollowTheUnitOfTheSetting)
{
    auto a = edge(0.3f, 0.25f, 3000, cv::Rect(10, 20, 30, 40));
    auto b = edge(0.2f, 0.1f, 3000, cv::Rect(50, 60, 30, 40));
    EsfrResult record;
    auto tv = std::make_unique<TvLineResult>();
    record.subResults = {a.get(), tv.get(), b.get()};
    // The record gets plain pointers while the unique_ptrs keep ownership. Destruction runs
    // backwards, so keep goes first, then tv, and the record after them; the guard therefore has
    // to do its work before the record's destructor runs.
    const BorrowedSubRecords<EsfrResult> keep{record};
    struct Case { int unit; float spaceLen; int pixelType; double mtf50; };
    // Both pixel-size cases are chosen to meet at the same figure: 1000 / 5 um and 5080 / 25.4
    // each give 200 pixels per mm, and 0.25 x 200 = 50. The last case has a valid pitch too, but
    // unit 0 must ignore it.
    const Case cases[] = {
        {3, 0.0f, 0, 1500.0},        // LW/PH: 0.25 x 2 x 3000
        {4, 0.0f, 0, 750.0},         // LP/PH
        {1, 5.0f, 2, 50.0},          // 5 um pitch: 200 pixels per mm
        {1, 5080.0f, 0, 50.0},       // 5080 pixels per inch: 200 per mm
        {1, 0.0f, 0, 0.25},          // no pixel size: cycles per pixel kept
        {1, 5.0f, 7, 0.25},          // unknown pixel-size unit: kept
        {0, 5.0f, 2, 0.25},
    };
    for (const Case& c : cases) {
        SFRSetting setting;
        // Properties are set by name, so a renamed property would not stop the build; setProperty
        // would merely return false here.
        setting.setProperty("unit", c.unit);
        setting.setProperty("spaceLen", c.spaceLen);
        setting.setProperty("pixelType", c.pixelType);
        EsfrSfrResultDeal deal;
        deal.setSetting(&setting);
        deal.setResult(&record);
        // A spy records only what is sent after it is made, so it has to exist before
        // updateResult.
        QSignalSpy shown(&deal, &EsfrSfrResultDeal::showResult);
        deal.updateResult();
        ASSERT_EQ(shown.count(), 1);
        const QVariantList list = shown[0][0].toList();
        ASSERT_EQ(list.size(), 2) << c.unit;
        const QVariantMap first = list[0].toMap();
        // The tolerance is relative because the expected values run from 0.25 to 1500: it allows
        // 0.015 at 1500 but only 0.0000025 at 0.25.
        EXPECT_NEAR(first["mtf50"].toDouble(), c.mtf50, c.mtf50 * 1e-5) << c.unit << " " << c.pixelType;
        EXPECT_EQ(first["x"].toInt(), 10);
        EXPECT_EQ(first["height"].toInt(), 40);
        EXPECT_EQ(list[1].toMap()["x"].toInt(), 50);
    }
}

// One mixed record is given to three views, and each has to find its own kind among the
// sub-results. The checks on the bare record at the end reuse the same views and spies.
TEST(EsfrViews, WedgesGreyStepsAndColour)
{
    EsfrResult record;
    auto tv = std::make_unique<TvLineResult>();
    tv->m_method = 0;
    // The wedge's width is expected back from nReserve3. The four values differ, so taking the
    // width from a neighbouring field would not give 70.
    tv->nReserve1 = 5;
    tv->nReserve2 = 6;
    tv->nReserve3 = 70;
    tv->nReserve4 = 80;
    tv->setResult(QString());
    // The two entries differ only in gamma, which is how the check on updateGammaVal tells which
    // of them was used.
    auto early = greySteps(0.45f);
    auto late = greySteps(0.6f);
    auto colour = std::make_unique<Color24Output>();
    colour->m_method = 4;
    record.subResults = {tv.get(), early.get(), colour.get(), late.get()};
    const BorrowedSubRecords<EsfrResult> keep{record};

    EsfrTvlineResultDeal wedges;
    wedges.setResult(&record);
    QSignalSpy added(&wedges, &EsfrTvlineResultDeal::addResult);
    wedges.updateResult();
    ASSERT_EQ(added.count(), 1);
    const QVariantMap w = added[0][0].toList().value(0).toMap();
    EXPECT_EQ(w["width"].toInt(), 70);
    EXPECT_EQ(w["linePair"].toString(), QString());   // an empty text stays empty

    // The later grey-step entry is used; the OECF comes before its fitted
    // line, the gamma after both, then the SNR chart.
    EsfrGrayStepDeal steps;
    steps.setResult(&record);
    QStringList order;
    // These connections have no receiver object, so the lambdas run directly inside the emit and
    // the list shows the true sending order. They hold order by reference, so it must still exist
    // at any later updateResult.
    QObject::connect(&steps, &EsfrGrayStepDeal::updateData, [&](int i, QVariantList, QVariantList, QVariantList) {
        order << QStringLiteral("data%1").arg(i);
    });
    QObject::connect(&steps, &EsfrGrayStepDeal::updateGammaCurve, [&] { order << QStringLiteral("curve"); });
    QSignalSpy gamma(&steps, &EsfrGrayStepDeal::updateGammaVal);
    steps.updateResult();
    EXPECT_EQ(order, QStringList({"data0", "curve", "data1"}));
    ASSERT_EQ(gamma.count(), 1);
    EXPECT_FLOAT_EQ(gamma[0][0].toFloat(), 0.6f);

    EsfrReColorDeal colours;
    colours.setResult(&record);
    QSignalSpy summary(&colours, &EsfrReColorDeal::showSumary);
    QSignalSpy result(&colours, &EsfrReColorDeal::showResult);
    colours.updateResult();
    EXPECT_EQ(summary.count(), 1);
    ASSERT_EQ(result.count(), 1);
    // The view hands on the sub-result itself, not a copy, so the pointers must be equal.
    EXPECT_EQ(result[0][0].value<QObject*>(), colour.get());

    // No grey steps and no colour: nothing is sent.
    EsfrResult bare;
    steps.setResult(&bare);
    colours.setResult(&bare);
    steps.updateResult();
    colours.updateResult();
    // Spies keep counting across runs, so a count still at 1 means the bare record added nothing.
    EXPECT_EQ(gamma.count(), 1);
    EXPECT_EQ(result.count(), 1);
}

namespace {

// An SFRplus record with three edges, each followed by a wedge. The member order matters: keep
// needs out to exist when it is built, and on destruction keep goes first, then the owned
// sub-results, then the chart, and out last.
struct PlusRecord
{
    SFRplusOutput out;
    cv::Mat chart = cv::Mat(3000, 4000, CV_8UC3, cv::Scalar(120, 120, 120));
    std::vector<std::unique_ptr<ObjectBase>> owned;
    BorrowedSubRecords<SFRplusOutput> keep{out};

    PlusRecord()
    {
        out.srcImg = &chart;
        // The summary prints err3rd as the third-order k1, while the fields k1 and k2 fill the
        // fifth-order pair. The small negative k2 shows that rounding to two places keeps the
        // sign: -0.00.
        out.err3rd = -0.034f;
        out.k1 = 0.012f;
        out.k2 = -0.004f;
        out.smiaTvDistortion = 0.0002f;
        // The first angle shows the trimming to 75.12; the other two show that no zeros are padded
        // on, giving 62.5 and 40.
        out.fieldView = {75.123456f, 62.5f, 40.0f};
        // MTF30 and x tell the edges apart: 0.20, 0.21, 0.22 at x = 0, 100, 200. Because of the
        // wedges, edge i is sub-result 2 * i.
        for (int i = 0; i < 3; ++i) {
            auto e = edge(0.2f + 0.01f * i, 0.25f, 3000, cv::Rect(100 * i, 50, 40, 60));
            for (int c = 0; c < 4; ++c) {
                // The curves are longer than what a page may draw: 70 ESF values against 60 axis
                // positions, and 65 MTF values whose frequencies run on to 1.0.
                QVector<float> esf, mtf;
                for (int k = 0; k < 70; ++k)
                    esf.append(float(k));
                for (int k = 0; k < 65; ++k)
                    mtf.append(1.0f - k / 64.0f);
                e->esfCurve.append(esf);
                e->mtfCurve.append(mtf);
            }
            for (int k = 0; k < 60; ++k)
                e->esfAxis.append(0.25f * k);
            for (int k = 0; k < 65; ++k)
                e->freq.append(k / 64.0f);
            // The plain pointer is taken before the move, since e is null afterwards.
            out.subResults.push_back(e.get());
            owned.push_back(std::move(e));
            auto tv = std::make_unique<TvLineResult>();
            out.subResults.push_back(tv.get());
            owned.push_back(std::move(tv));
        }
    }
};

} // namespace

TEST(SfrplusViews, SummaryTextLeavesTheRecordAsItIs)
{
    PlusRecord p;
    EXPECT_EQ(SFRplus_summary::infoText(p.out),
              QStringLiteral("4000 * 3000 pxls(W * H);\nDistortion:3rd order: k1 = -0.03 (ru = rd + k1 * rd ^ 3); "
                             "5th:[0.01, -0.00];\nSMIA TV DISTORTION = 0.00% (Pincushion) 5th Order; "
                             "FOV( Diag, H, V): 75.12, 62.5, 40 degress"));
    struct Case { float d; const char* word; };
    // The size of the distortion decides between Normal and a named shape, and its sign decides
    // which shape. The limit for Normal lies somewhere between 0.00005 and 0.0002.
    const Case cases[] = {{0.00005f, "(Normal)"}, {0.0002f, "(Pincushion)"}, {-0.0002f, "(Barrel)"}};
    for (const Case& c : cases) {
        p.out.smiaTvDistortion = c.d;
        EXPECT_TRUE(SFRplus_summary::infoText(p.out).contains(QLatin1String(c.word))) << c.d;
    }
    // With no angles stored the text must put dashes in the three places instead of reading from
    // the empty list.
    p.out.fieldView.clear();
    EXPECT_TRUE(SFRplus_summary::infoText(p.out).contains(QStringLiteral("V): -,-,- degress")));

    SFRSetting setting;
    setting.setProperty("unit", 3);
    SFRplus_summary page;
    page.setSetting(&setting);
    page.setResult(&p.out);
    QSignalSpy rois(&page, &SFRplus_summary::sendImgSfrRois);
    QSignalSpy info(&page, &SFRplus_summary::sendSummaryInfo);
    page.drawImage();
    ASSERT_EQ(rois.count(), 1);
    EXPECT_EQ(rois[0][0].toList().size(), 3);
    EXPECT_NEAR(rois[0][2].toList()[0].toDouble(), 1500.0, 1e-2);   // 0.25 x 2 x 3000
    EXPECT_EQ(info.count(), 1);
    // The text shows two decimals, so a page that rounded the fields in place would leave 0.01
    // here and fail.
    EXPECT_FLOAT_EQ(p.out.k1, 0.012f);   // the measured coefficients stay
    EXPECT_FLOAT_EQ(p.out.k2, -0.004f);
}

// drawChart announces the number of edges and shows the first one, sending the ESF, then the MTF,
// then the readings. updateChart(i) sends them again for another edge, so the second entry of each
// later spy belongs to edge 2.
TEST(SfrplusViews, EdgeChooserCurvesAndReadings)
{
    PlusRecord p;
    SFRplus_sfr page;
    page.setResult(&p.out);
    QSignalSpy patches(&page, &SFRplus_sfr::sfrPatchlist);
    QSignalSpy data(&page, &SFRplus_sfr::updateData);
    QSignalSpy readings(&page, &SFRplus_sfr::updataMtfResult);
    QSignalSpy roi(&page, &SFRplus_sfr::updateImgRoi);
    page.drawChart();
    ASSERT_EQ(patches.count(), 1);
    EXPECT_EQ(patches[0][0].toInt(), 3);
    ASSERT_EQ(data.count(), 2);
    // ESF cut to the 60 sample positions; MTF to the first half (32 of 65).
    EXPECT_EQ(data[0][1].toList()[0].toList().size(), 60);
    EXPECT_EQ(data[1][1].toList()[0].toList().size(), 32);
    EXPECT_EQ(data[1][2].toList(), QVariantList({"R", "G", "B", "Y"}));
    // The index counts edges only: 2 means the third edge, which is the fifth sub-result of the
    // record.
    page.updateChart(2);
    ASSERT_EQ(readings.count(), 2);
    EXPECT_FLOAT_EQ(readings[1][0].toFloat(), 0.22f);
    EXPECT_EQ(readings[1][3].toInt(), 3000);
    EXPECT_EQ(roi[1][0].value<QObject*>()->property("x").toInt(), 200);
    page.updateChart(-1);   // the chooser between two lists
    // Valid numbers are 0 to 2, so 3 is one past the end; like -1 it must send nothing.
    page.updateChart(3);
    EXPECT_EQ(readings.count(), 2);

    // A record without edges keeps what the window shows.
    SFRplusOutput empty;
    page.setResult(&empty);
    page.drawChart();
    EXPECT_EQ(patches.count(), 1);
}

TEST(SfrplusViews, UniformityProfilesTakeFirstMiddleAndLast)
{
    struct Case { int n; std::vector<int> chosen; };
    // The middle is n / 2 in whole numbers and repeats are dropped: 4 gives 0, 2, 3, while 2 gives
    // 0, 1, 1 and so just 0, 1. Zero patches give an empty choice.
    const Case cases[] = {{5, {0, 2, 4}}, {4, {0, 2, 3}}, {2, {0, 1}}, {1, {0}}, {7, {0, 3, 6}}, {0, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(SFRplus_Uniform::chosen(c.n), c.chosen) << c.n;

    SFRplusOutput out;
    cv::Mat chart(1000, 2000, CV_8UC3);
    out.srcImg = &chart;
    for (int r = 0; r < 5; ++r) {
        out.uniformAvg.emplace_back();
        out.vReserve.emplace_back();
        for (int c = 0; c < 7; ++c) {
            // Row and column are stored as the first two values, so a sent value tells which cell
            // it came from.
            out.uniformAvg.back().push_back(cv::Scalar(r, c, 0.5, 0.25));
            // The odd width of 41 fixes how the centre is found: half of it is taken as 20, not
            // 20.5, and the expected position 0.06 depends on that.
            out.vReserve.back().push_back(cv::Rect(100 + 250 * c, 50 + 200 * r, 41, 40));
        }
    }
    SFRplus_Uniform page;
    page.setResult(&out);
    QSignalSpy sent(&page, &SFRplus_Uniform::sendData);
    page.drawCharts();
    ASSERT_EQ(sent.count(), 1);
    const QVariantList h = sent[0][0].toList();
    const QVariantList v = sent[0][1].toList();
    const QVariantList hx = sent[0][2].toList();
    // Five rows give the horizontal profiles 0, 2, 4, and seven columns the vertical ones 0, 3, 6.
    // Entry 1 is therefore row 2 in h and column 3 in v.
    ASSERT_EQ(h.size(), 3);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(h[1].toList()[6].toList(), QVariantList({2.0, 6.0, 0.5, 0.25}));   // row 2, column 6
    EXPECT_FLOAT_EQ(hx[0].toList()[0].toFloat(), 0.06f);                         // (100 + 20) / 2000
    EXPECT_EQ(v[1].toList().size(), 5);                                          // column 3, every row

    out.vReserve.pop_back();   // rectangles that do not match the grid
    page.drawCharts();
    // A second message is still expected, but with an empty list, because values and positions no
    // longer pair up.
    EXPECT_TRUE(sent[1][0].toList().isEmpty());
}

TEST(ChartResultFiles, SummaryHoldsHeaderAndExifAndSubResultsGetNumberedFiles)
{
    RecordingNotifier rec;
    // The notifier is a global pointer to a local object, so it is cleared at the end of the test
    // before rec goes away.
    setNotifier(&rec);
    QTemporaryDir dir;
    // A real edge measurement, so its table has content.
    mtftest::EdgeSpec spec;
    spec.sigma = 1.2;
    spec.width = 160;
    spec.height = 120;
    spec.cx = 80;
    spec.cy = 60;
    MtfInput in;
    in.m_method = 1;
    in.m_image = mtftest::renderEdge(spec);
    // The region is centred on the edge: 40 + 80 / 2 = 80 and 20 + 80 / 2 = 60.
    in.roi = cv::Rect(40, 20, 80, 80);
    in.overSample = 4;
    in.fScale = 1.0f;
    ObjectBase* o = nullptr;
    CallAlg(&in, &o);
    // CallAlg hands its result back through the pointer, and the test takes ownership of it here.
    std::unique_ptr<ObjectBase> edgeRecord(o);
    ASSERT_EQ(edgeRecord->m_nResult, 0);
    auto failed = std::make_unique<MtfResult>();
    failed->m_method = 1;
    failed->m_nResult = -1;
    auto colour = std::make_unique<Color24Output>();
    colour->m_method = 4;

    // The kind only labels the test's files and expectations; it is never put on the record, so
    // the ESFR or SFRplus in the summary has to come from the record itself. The sub-results are
    // owned outside the loop and lent to both records.
    for (int kind : {9, 10}) {
        SCOPED_TRACE(kind);
        EsfrResult esfr;
        SFRplusOutput plus;
        const BorrowedSubRecords<EsfrResult> keepEsfr{esfr};
        const BorrowedSubRecords<SFRplusOutput> keepPlus{plus};
        ObjectBase* record = nullptr;
        if (kind == 9) {
            esfr.subResults = {colour.get(), failed.get(), edgeRecord.get()};
            record = &esfr;
        } else {
            plus.subResults = {colour.get(), failed.get(), edgeRecord.get()};
            record = &plus;
        }
        ResultInterface ri;
        ri.setImgPath(dir.filePath(QStringLiteral("chart.png")));
        ri.m_result = record;
        QSignalSpy finished(&ri, &ResultInterface::saveResultFinished);
        const QString prefix = dir.filePath(QStringLiteral("k%1").arg(kind));
        ri.saveResult(prefix, false);
        // No event loop runs in between, so saving has to be finished, files included, when
        // saveResult returns.
        ASSERT_EQ(finished.count(), 1);
        QByteArray summary;
        ASSERT_TRUE(tarvotest::readBytes(prefix + QStringLiteral("_summary.csv"), &summary));
        EXPECT_TRUE(summary.startsWith(kind == 9 ? "Tarvotest" : "Tarvotest"));
        EXPECT_TRUE(summary.contains(kind == 9 ? ",ESFR," : ",SFRplus,")) << summary.left(80).constData();
        // Measurement tables belong in the numbered sub-result files, as the last check of the
        // loop confirms for the edge.
        EXPECT_FALSE(summary.contains("TABLE"));
        EXPECT_TRUE(summary.contains("Exif data"));
        // The failed second entry gets no file; the third keeps its number.
        EXPECT_FALSE(QFile::exists(prefix + QStringLiteral("_2__SFR.csv")));
        QByteArray edgeFile;
        ASSERT_TRUE(tarvotest::readBytes(prefix + QStringLiteral("_3__SFR.csv"), &edgeFile));
        EXPECT_TRUE(edgeFile.contains("TABLE,0,BEGIN"));
    }
    setNotifier(nullptr);
}
