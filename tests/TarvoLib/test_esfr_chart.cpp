// eSFR chart run on a hand-made chart: sub-records with their kinds and
// codes, messages and progress in order, K1 and the failing steps.
#include "chart_input_fixture.h"
#include "tvline_run.h"

#include "AlgMsgManager.h"
#include "CallAlg.h"
#include "Color24Output.h"
#include "DynamicRangeOutput.h"
#include "EsfrInput.h"
#include "EsfrResult.h"
#include "MtfResult.h"
#include "StatusCodes.h"
#include "TvLineResult.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <cmath>

namespace {

// Records everything the hub sends, as text.
struct Recorder
{
    // Messages and progress values share this one list, so a test can check their order against
    // each other and not just their texts.
    QStringList events;
    QMetaObject::Connection a, b;
    Recorder()
    {
        // The connections below need an existing hub. One created here is left in place when the
        // recorder goes, so later recorders connect to it too.
        if (!AlgMsgManager::m_pInstance)
            AlgMsgManager::m_pInstance = new AlgMsgManager(nullptr);
        // The lambda captures this and the connection has no receiver object to end it, so the
        // handle is kept for the destructor. Copying a recorder would leave the lambda writing to
        // the first one.
        a = QObject::connect(AlgMsgManager::m_pInstance, &AlgMsgManager::normalMsg,
                             [this](int model, int type, QString msg) {
                                 events << QString("%1/%2 %3").arg(model).arg(type).arg(msg);
                             });
        // Two fixed decimals turn progress into text such as "0.10", which compares exactly where
        // a double might not.
        b = QObject::connect(AlgMsgManager::m_pInstance, &AlgMsgManager::progress,
                             [this](double p) { events << QString::number(p, 'f', 2); });
    }
    ~Recorder()
    {
        // Without this, a signal sent after the test would append to a destroyed list.
        QObject::disconnect(a);
        QObject::disconnect(b);
    }
};

// Chart lines straight on the chart, seen through the division model with K.
std::vector<cv::Point2f> bentLine(double K, double cx, double cy, double yOff)
{
    std::vector<cv::Point2f> pts;
    for (double x = -600; x <= 600; x += 3) {
        const double ru = std::hypot(x, yOff);
        // This is the root of K ru rd^2 - rd + ru = 0 that tends to ru as K nears 0. With K =
        // -1e-7 and ru = 320 it gives rd of about 316.8. K and ru must not be 0, and 4 K ru^2 must
        // not exceed 1.
        const double rd = (1.0 - std::sqrt(1.0 - 4.0 * K * ru * ru)) / (2.0 * K * ru);
        const double s = rd / ru;
        pts.emplace_back(static_cast<float>(cx + x * s), static_cast<float>(cy + yOff * s));
    }
    return pts;
}

// Negative K1 pulls points towards the centre, the more so the further out they lie.
const double kK1 = -1.0e-7;

// The constructor fills a complete, valid input. Tests spoil single parts of it afterwards, before
// they start the run.
struct EsfrSetup : chartinput::EsfrChartInput
{
    EsfrSetup()
    {
        for (const cv::Rect& r : chart.wedges) {
            STvlinePatchInfo w;
            w.patchInfo = 0;
            w.type = 5;
            w.rect = r;
            wedges.push_back(w);
        }
        sfr = chart.sfr;
        // One line above and one below the centre (700, 500); a single line makes the run fail.
        // The non-zero offsets also keep ru above 0 in bentLine.
        in.setLines({ bentLine(kK1, 700, 500, -320), bentLine(kK1, 700, 500, 330) });
    }
};

struct EsfrRun : chartinput::ChartRecord<EsfrResult>
{
    // The run happens during construction, so the input must be final and any Recorder connected
    // before this object is declared.
    explicit EsfrRun(EsfrInput& in) { run(in); }
    std::vector<int> kinds() const { return chartinput::subKinds(out); }
};

} // namespace

TEST(EsfrChart, CompleteRunInStepOrder)
{
    EsfrSetup s;
    // A picture left by an earlier run would otherwise satisfy the exists check at the end.
    QFile::remove("eSFR.jpg");
    Recorder rec;
    EsfrRun r(s.in);
    ASSERT_EQ(r.code, TARVO_OK);
    ASSERT_NE(r.out, nullptr);
    EXPECT_EQ(r.out->m_method, METHOD_ESFR);
    EXPECT_EQ(r.out->m_nResult, TARVO_OK);
    // Two wedges measured (the flat area has none), three edges, colour, grey.
    EXPECT_EQ(r.kinds(), (std::vector<int>{ 0, 0, 1, 1, 1, 4, 3 }));
    // The indices and casts from here on rely on the order of kinds just checked: 0 and 1 are
    // wedges, 2 to 4 edges, 5 colour and 6 grey steps.
    for (int i = 0; i < 2; ++i) {
        const auto* tv = static_cast<TvLineResult*>(r.out->subResults[i]);
        const cv::Rect& w = s.chart.wedges[i];
        EXPECT_EQ(cv::Rect(tv->nReserve1, tv->nReserve2, tv->nReserve3, tv->nReserve4), w);
        EXPECT_FALSE(tv->result.isEmpty());
    }
    for (int i = 2; i < 5; ++i) {
        const auto* mtf = static_cast<MtfResult*>(r.out->subResults[i]);
        EXPECT_EQ(mtf->roi, s.chart.sfr[i - 2]);
        ASSERT_EQ(mtf->mtf50.size(), 4);
        for (int p = 0; p < 4; ++p)  // point-sampled edges blurred by sigma 1
            EXPECT_NEAR(mtf->mtf50[p], 0.18739, 0.01 * 0.18739) << "edge " << i << " plane " << p;
    }
    const auto* colour = static_cast<Color24Output*>(r.out->subResults[5]);
    EXPECT_EQ(colour->errCode, 0);
    const auto* dr = static_cast<DynamicRangeOutput*>(r.out->subResults[6]);
    EXPECT_EQ(dr->zonePixel.rows, 20);
    // A grey-step run on its own points this at its input's density list; inside the chart run the
    // sub-record must carry no such pointer.
    EXPECT_EQ(dr->inputDensity, nullptr);

    EXPECT_NEAR(r.out->getK1(), kK1, 0.03 * std::fabs(kK1));
    EXPECT_EQ(r.out->getDistortion5(), cv::Point2f(0, 0));
    // The result keeps its own copy of the photograph.
    EXPECT_NE(r.out->m_image.data, s.chart.image.data);
    // Different buffers with a largest pixel difference of 0 show a true copy, not a shared or
    // altered image.
    EXPECT_EQ(cv::norm(r.out->m_image, s.chart.image, cv::NORM_INF), 0.0);
    EXPECT_TRUE(QFile::exists("eSFR.jpg"));

    // The third wedge is announced although it yields no sub-record, so there are three messages
    // for two results.
    const QStringList expected = { "9/0 start analysis",
                                   "0.10",
                                   "9/0 start tvline analysis...",
                                   "9/0 Processing  1 tvline patch....",
                                   "9/0 Processing  2 tvline patch....",
                                   "9/0 Processing  3 tvline patch....",
                                   "0.20",
                                   "0.40",
                                   "0.60",
                                   "0.80",
                                   "9/0 analysis finished!!" };
    EXPECT_EQ(rec.events, expected);
}

TEST(EsfrChart, PatchesInTheirReferenceColoursGiveNoDifference)
{
    EsfrSetup s;
    EsfrRun r(s.in);
    ASSERT_EQ(r.code, TARVO_OK);
    expectNoColourDifference(chartinput::colourRecord(r.out->subResults),
                                         chartinput::referencesBgr(s.chart));
}

TEST(EsfrChart, EmptyWedgeAndEdgeListsAddNothing)
{
    EsfrSetup s;
    // Clearing after construction still reaches the run. An empty list is valid and skips its
    // step, unlike the null wedge list among the failing cases.
    s.wedges.clear();
    s.sfr.clear();
    EsfrRun r(s.in);
    EXPECT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.kinds(), (std::vector<int>{ 4, 3 }));
}

TEST(EsfrChart, FailingStepsEndWithTheirCode)
{
    // One channel: nothing measured, progress 0.1 only.
    {
        EsfrSetup s;
        cv::Mat grey;
        cv::cvtColor(s.chart.image, grey, cv::COLOR_BGR2GRAY);
        s.in.m_image = grey;
        Recorder rec;
        EsfrRun r(s.in);
        EXPECT_EQ(r.code, TARVO_ERROR_FAILED);
        EXPECT_TRUE(r.out->subResults.isEmpty());
        EXPECT_EQ(rec.events, (QStringList{ "9/0 start analysis", "0.10", "9/0 start tvline analysis..." }));
    }
    // Grey step failing: its code after progress 0.6; no K1.
    {
        EsfrSetup s;
        // One density fewer than grey patches breaks their pairing, and only the grey step
        // notices.
        s.in.density.pop_back();
        Recorder rec;
        EsfrRun r(s.in);
        EXPECT_EQ(r.code, TARVO_ERROR_INVALID_PARAM);
        EXPECT_EQ(r.out->m_nResult, r.code);  // never read as a success
        // Sub-records of the steps completed before the failure stay in the result; only kind 3 is
        // missing.
        EXPECT_EQ(r.kinds(), (std::vector<int>{ 0, 0, 1, 1, 1, 4 }));
        EXPECT_EQ(r.out->getK1(), 0.0);
        EXPECT_EQ(rec.events.last(), QString("0.60"));
    }
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(EsfrSetup&);
        TARVORETURN code;
        std::vector<int> kinds;
    } cases[] = {
        { "15 colour patches", [](EsfrSetup& s) { s.colour.pop_back(); }, TARVO_ERROR_INVALID_PARAM, { 0, 0, 1, 1, 1 } },
        { "15 reference colours", [](EsfrSetup& s) { s.in.stdColors.removeLast(); }, TARVO_ERROR_INVALID_PARAM,
          { 0, 0, 1, 1, 1 } },
        { "one chart line", [](EsfrSetup& s) { s.in.setLines({ s.in.getLines()[0] }); }, TARVO_ERROR_INVALID_PARAM,
          { 0, 0, 1, 1, 1, 4, 3 } },
        { "a line on one spot",
          [](EsfrSetup& s) {
              auto lines = s.in.getLines();
              // Five equal points pass as a line but determine no circle, so K1 has no finite
              // value. The run then ends as failed, not as invalid input, after all sub-records
              // are in.
              lines[0].assign(5, cv::Point2f(100, 100));
              s.in.setLines(lines);
          },
          TARVO_ERROR_FAILED, { 0, 0, 1, 1, 1, 4, 3 } },
        { "grey step off the image", [](EsfrSetup& s) { s.grey[4] = cv::Rect(1390, 990, 30, 30); },
          TARVO_ERROR_INVALID_PARAM, { 0, 0, 1, 1, 1, 4 } },
        { "no wedge list", [](EsfrSetup& s) { s.in.pTvlinePatches = nullptr; }, TARVO_ERROR_INVALID_PARAM, {} },
    };
    for (const Case& c : cases) {
        // A fresh setup for each case keeps one case's damage out of the next.
        EsfrSetup s;
        c.spoil(s);
        EsfrRun r(s.in);
        EXPECT_EQ(r.code, c.code) << c.what;
        ASSERT_NE(r.out, nullptr) << c.what;
        EXPECT_EQ(r.out->m_nResult, r.code) << c.what;
        EXPECT_EQ(r.kinds(), c.kinds) << c.what;
    }
}

TEST(EsfrChart, EdgeOffTheImageIsDroppedLikeAFailedEdge)
{
    EsfrSetup s;
    // The rectangle reaches to (1450, 1050), past the image border. This costs only its own
    // sub-record, whereas a grey step off the image ends the run.
    s.sfr[0] = cv::Rect(1350, 950, 100, 100);
    EsfrRun r(s.in);
    EXPECT_EQ(r.code, TARVO_OK);
    EXPECT_EQ(r.kinds(), (std::vector<int>{ 0, 0, 1, 1, 4, 3 }));
}

// The chart's wedges, blurred as a lens would, read the row frequencies and
// TV lines that the same wedge reads on its own and that were drawn.
TEST(EsfrChart, BlurredWedgesReadLikeASingleWedge)
{
    const double sigma = 2.0;
    EsfrSetup s;
    cv::Mat blurred;
    // With size (0, 0) OpenCV derives the kernel size from sigma.
    cv::GaussianBlur(s.chart.image, blurred, cv::Size(0, 0), sigma);
    s.in.m_image = blurred;
    EsfrRun r(s.in);
    ASSERT_EQ(r.code, TARVO_OK);

    // The drawn wedge: frequency 0.04 at row 12 rising to 0.16 at row 150.
    auto drawn = [](double y) { return 0.04 + 0.12 * (y - 12) / 138.0; };
    cv::Mat single;
    cv::GaussianBlur(wedgetest::LineWedge().render(), single, cv::Size(0, 0), sigma);
    // The chart's height is passed because TV lines scale with picture height; only then do the
    // two results compare.
    const TvLineRun alone = runTvLine(single, 5, 0, s.chart.image.rows);
    ASSERT_EQ(alone.code, TARVO_OK);
    const double aloneTv = alone.out->result.toDouble();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto* tv = static_cast<TvLineResult*>(r.out->subResults[i]);
        ASSERT_EQ(tv->m_method, 0);
        // The first entry of freq belongs to row wsl + 8. With wsl = 12, for example, row 25 is
        // read from freq[5].
        const int dtSt = tv->wsl + 8;
        for (int y = dtSt; y <= tv->lmt; ++y)
            ASSERT_NEAR(tv->freq[size_t(y - dtSt)], drawn(y), 0.01 * drawn(y)) << "row " << y;
        // One cycle is two TV lines, so a frequency of 0.1 per pixel over 1000 rows would make
        // 200. The frequency is taken at row lmt, where the wedge's reading ends.
        const double truth = 2.0 * s.chart.image.rows * drawn(tv->lmt);
        EXPECT_NEAR(tv->result.toDouble(), truth, 0.02 * truth);
        EXPECT_NEAR(tv->result.toDouble(), aloneTv, 0.01 * aloneTv);
    }
}
