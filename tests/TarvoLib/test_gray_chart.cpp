// Grey-chart analysis (kind 5): patch measurement, densities, gamma, fits,
// flare, sensitivities, SNR and dynamic range, on synthetic grey charts of
// known densities through a linear camera and through gamma 0.45.
#include "CallAlg.h"
#include "GrayChartInput.h"
#include "GrayChartOutput.h"
#include "RoiEntryFixture.h"
#include "TestSupport.h"
#include "ToneChartFixture.h"
#include "graychart/GrayChartAlg.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>
#include <opencv2/imgcodecs.hpp>
#include <cmath>
#include <memory>

using namespace tonefixture;

namespace {

using Pts = std::vector<cv::Point_<float> >;

// The record is held in a unique_ptr, so it is freed with the run and a GreyRun can be moved but
// not copied.
struct GreyRun
{
    std::unique_ptr<GrayChartOutput> out;
    TARVORETURN hr = 0;
};

// The lux, aperture and time defaults matter: the expected ISO speeds in the linear-camera test
// are worked out from 240 lux, f/8 and 0.8 s.
struct GreyJob
{
    QString path;
    std::vector<cv::Rect> patches;
    std::vector<float> density;
    int rows = 1;
    int picType = 1;
    int flare = 0;
    float lux = 240.0f, aperture = 8.0f, time = 0.8f;
};

// Builds the input record from a job and runs it through the library's entry point. The order of
// roiList counts: two leading entries, then the patches, then the optional flare entry. A patch
// therefore sits two places later in the list than in job.patches.
GreyRun runGrey(const GreyJob& job)
{
    GrayChartInput in;
    in.m_method = METHOD_GRAYCHART;
    in.imgPath = job.path;
    in.autoManualType = 1;
    in.roiList << QVariant(QStringList{"3"}) << rectEntry(cv::Rect(0, 0, 10, 10));
    for (const cv::Rect& r : job.patches)
        in.roiList << rectEntry(r);
    if (job.flare)
        in.roiList << rectEntry(cv::Rect(0, 0, 5, 5));
    // The input takes a plain pointer to non-const floats, so a local copy supplies them. It must
    // outlive the CallAlg call below.
    std::vector<float> dens = job.density;
    in.density = dens.data();
    in.rows = job.rows;
    // Densities are spread over the rows by integer division: 12 densities in 2 rows give 6
    // columns. With a count that rows does not divide, the remainder would be dropped.
    in.cols = static_cast<int>(dens.size()) / job.rows;
    in.picType = job.picType;
    in.ifCalFlare = job.flare;
    in.setSentity(job.lux, job.aperture, job.time);
    ObjectBase* out = nullptr;
    GreyRun r;
    r.hr = CallAlg(&in, &out);
    // Ownership of the record passes to the run here. The cast is unchecked, so it relies on the
    // method set above yielding a GrayChartOutput; a null pointer simply leaves r.out empty.
    r.out.reset(static_cast<GrayChartOutput*>(out));
    return r;
}

// Renders one patch per density in a single row, saves the picture in the working directory and
// returns a job whose patch rectangles are those the renderer reported. Tests change the returned
// job to reach special cases.
GreyJob chartJob(const std::vector<float>& dens, double g, double sigma, bool shared, const QString& name,
                 unsigned seed = 17, double k = 1.0)
{
    const Chart ch = renderChart(dens, g, k, cv::Scalar::all(sigma), shared, seed,
                                 static_cast<int>(dens.size()), 64, 48);
    GreyJob job;
    job.path = QDir::current().absoluteFilePath(name);
    // EXPECT is needed here because a gtest ASSERT can only be used in a function returning void.
    EXPECT_TRUE(tarvotest::writeImage(job.path, ch.image));
    job.patches = ch.patches;
    job.density = dens;
    return job;
}

// Wraps a matrix for the C interface without copying pixels. The header is static, so each call
// overwrites the previous one: use the pointer before wrapping another matrix, and keep the matrix
// alive meanwhile.
IplImage* iplOf(cv::Mat& m)
{
    static IplImage header;
    header = cvIplImage(m);
    return &header;
}

// A grey-chart object on an empty input, for the measurement and fit
// operations; the test owns its output record.
class GreyAlgTest : public ::testing::Test
{
protected:
    // Member order matters: alg takes the address of in, and keep is filled from alg. Destruction
    // runs the other way round, so the record goes first and the input last.
    GrayChartInput in;
    GrayChartAlg alg{&in};
    std::unique_ptr<GrayChartOutput> keep{alg.getOutput()};
};

using GreyPatch = GreyAlgTest;
using GreyFits = GreyAlgTest;

} // namespace

TEST_F(GreyPatch, MeanDeviationVisualNoiseAndMedian)
{

    cv::Mat flat(20, 20, CV_8UC3, cv::Scalar(40, 80, 120));
    CvScalar mean, sd, noise, med;
    // Of the 15 x 15 rectangle only the 10 x 10 pixels from (0, 0) lie in the picture. The exact
    // means below hold only if the outside part is left out instead of counted as zero.
    alg.rectAverageRMSE(cv::Rect(-5, -5, 15, 15), iplOf(flat), mean, sd, noise);  // partly outside
    EXPECT_DOUBLE_EQ(mean.val[0], 40);
    EXPECT_DOUBLE_EQ(mean.val[2], 120);
    // Element 3 holds luminance. The channels are in B, G, R order, so 0.2126 goes with 120:
    // 25.512 + 57.216 + 2.888 = 85.616.
    EXPECT_NEAR(mean.val[3], 0.2126 * 120 + 0.7152 * 80 + 0.0722 * 40, 1e-4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(sd.val[k], 0.0, 1e-6);
        EXPECT_NEAR(noise.val[k], 0.0, 1e-6);
    }
    // With no pixel to measure, the two operations differ: the mean is NaN while the median is 0.
    // Callers cannot use one test for both.
    alg.rectAverageRMSE(cv::Rect(30, 30, 5, 5), iplOf(flat), mean, sd, noise);  // wholly outside
    EXPECT_TRUE(std::isnan(mean.val[0]));
    alg.rectMedian(cv::Rect(30, 30, 5, 5), iplOf(flat), med);
    EXPECT_EQ(med.val[0], 0.0);

    // Even count: the mean of the two middle values.
    cv::Mat two(1, 2, CV_8UC3);
    two.at<cv::Vec3b>(0, 0) = cv::Vec3b(10, 20, 30);
    two.at<cv::Vec3b>(0, 1) = cv::Vec3b(11, 24, 30);
    alg.rectMedian(cv::Rect(0, 0, 2, 1), iplOf(two), med);
    EXPECT_DOUBLE_EQ(med.val[0], 10.5);
    EXPECT_DOUBLE_EQ(med.val[1], 22.0);

    // Grey noise: the visual noise is the luminance deviation.
    cv::RNG rng(3);
    cv::Mat grey(200, 200, CV_8UC3);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x) {
            const uchar v = cv::saturate_cast<uchar>(128 + rng.gaussian(4.0));
            // Equal channels leave no colour difference, so only the luminance part of the visual
            // noise remains.
            grey.at<cv::Vec3b>(y, x) = cv::Vec3b(v, v, v);
        }
    alg.rectAverageRMSE(cv::Rect(0, 0, 200, 200), iplOf(grey), mean, sd, noise);
    EXPECT_NEAR(noise.val[3], sd.val[3], 1e-3 * sd.val[3]);
    // Rounding to whole levels adds a variance of 1/12 to the drawn 16, giving a deviation of
    // about 4.01.
    EXPECT_NEAR(sd.val[3], std::sqrt(16 + 1.0 / 12), 0.03 * 4);

    // Independent noise of the same sigma per channel: visual noise close to sigma
    // (sqrt(0.5713 + 0.279 * 1.1367 + 0.088 * 1.4175) = 1.0065 sigma).
    cv::Mat colour(200, 200, CV_8UC3);
    cv::randn(colour, cv::Scalar::all(128), cv::Scalar::all(5));
    alg.rectAverageRMSE(cv::Rect(0, 0, 200, 200), iplOf(colour), mean, sd, noise);
    const double sigma = std::sqrt(25 + 1.0 / 12);
    EXPECT_NEAR(noise.val[3], 1.0065 * sigma, 0.03 * sigma);
    // Independent channel deviations partly cancel in the weighted luminance sum, so its variance
    // is well below that of one channel.
    EXPECT_NEAR(sd.val[3] * sd.val[3], 0.5713 * sigma * sigma, 0.05 * sigma * sigma);
}

TEST_F(GreyFits, IdealPixelsGammaAndFittedCurves)
{

    const float dens[2] = {0.3f, 0.0f};
    int r = 1, c = 2;
    QVector<float> ideal;
    alg.getDensityAnCalIdlPix(dens, r, c, ideal);
    ASSERT_EQ(ideal.size(), 2);
    // The ideal level is 255 * (10^-D / 1.01)^(1/2.2). For D = 0.3 that is 255 * 0.4962^(1/2.2) =
    // 185.44, and D = 0 gives 253.85, not 255.
    EXPECT_NEAR(ideal[0], 185.44, 0.01);
    EXPECT_NEAR(ideal[1], 253.85, 0.01);

    float g0, g1, g2;
    Pts one = {{0, -1}};
    // One point has no slope, and -1 marks a gamma that could not be computed.
    alg.calGamma(one, 1, g0, g1, g2);
    EXPECT_EQ(g0, -1.0f);
    EXPECT_EQ(g2, -1.0f);

    Pts line;
    // The limit is 0.01 and not 0 so that rounding gathered over the float steps cannot drop the
    // ninth point, near x = 0.
    for (float x = -1.6f; x <= 0.01f; x += 0.2f)
        line.emplace_back(x, 0.45f * x - 0.05f);
    // On a straight line the whole curve and both of its parts share one slope, so all three
    // results must agree.
    alg.calGamma(line, 1, g0, g1, g2);
    EXPECT_NEAR(g0, 0.45f, 1e-4);
    EXPECT_NEAR(g1, 0.45f, 1e-4);
    EXPECT_NEAR(g2, 0.45f, 1e-4);

    // The mid-grey crossing between the first two points: the dark part
    // holds one point and stays -1.
    Pts early = {{-1.0f, -0.5f}, {-0.8f, -0.2f}, {-0.6f, -0.1f}, {-0.4f, 0.0f}};
    alg.calGamma(early, 1, g0, g1, g2);
    EXPECT_EQ(g1, -1.0f);
    EXPECT_GT(g0, 0.0f);
    EXPECT_GT(g2, 0.0f);

    std::vector<cv::Vec3f> curve;
    alg.LogELogNorPixFstSndFit(line, curve);
    ASSERT_EQ(curve.size(), line.size());
    for (size_t k = 0; k < line.size(); ++k) {
        // Both fitted curves must reproduce a straight line, the second with a looser tolerance.
        // The third element stays 0 in this direct call; the colour-chart run below expects the
        // ideal level there.
        EXPECT_NEAR(curve[k][0], line[k].y, 1e-4);
        EXPECT_NEAR(curve[k][1], line[k].y, 1e-3);
        EXPECT_EQ(curve[k][2], 0.0f);
    }
}

TEST_F(GreyFits, VeilingFlareAndItsLimits)
{
    float flare = 0;
    // The values span only 0.7, too little for a flare figure, so the result is -1 even though the
    // gamma is valid.
    alg.calCamVeilingFlare({100.2, 100.5, 100.9}, flare, 0.45f);  // range below 1
    EXPECT_EQ(flare, -1.0f);
    // Only the 60 % level crossed, between patches 4 and 5: j = round(3 / 2) = 2.
    const std::vector<double> y = {200, 190, 180, 170, 160, 40, 35};
    alg.calCamVeilingFlare(y, flare, 0.5f);
    // Here 35 is the darkest patch and 180 is y[2], the patch picked by j. So 35 / sqrt(1800) =
    // 0.825, squared 0.681, which makes the flare about 68.06 %.
    const double expect = 100.0 * std::pow(35.0 / std::pow(10.0 * 180.0, 0.5), 2.0);
    EXPECT_NEAR(flare, expect, 1e-3 * expect);
    alg.calCamVeilingFlare(y, flare, -1.0f);  // gamma not computable
    EXPECT_EQ(flare, -1.0f);
}

TEST_F(GreyFits, SnrAndDynamicRangeOfALinearCamera)
{
    std::vector<float> D = steps(12, 0.05f, 0.15f);
    Pts pts;
    // In each point x is the noise, a constant 2, and y the signal of a linear camera, 255 *
    // 10^-D.
    for (float d : D)
        pts.emplace_back(2.0f, static_cast<float>(255.0 * std::pow(10.0, -d)));
    std::vector<float> snr;
    float dr = 0;
    alg.calSNRAnDyRng(pts, D.data(), snr, dr);
    ASSERT_EQ(snr.size(), D.size());
    for (size_t i = 0; i < D.size(); ++i)
        EXPECT_NEAR(snr[i], pts[i].y / 2.0f, 0.01f * pts[i].y / 2.0f);
    // 253.725 is 0.995 * 255, so the expected range is about 126.9 and is a plain ratio, not
    // decibels.
    EXPECT_NEAR(dr, 253.725 / 2.0, 0.01 * 126.9);

    // No noise anywhere: no noise floor, no dynamic range (never a 1e7
    // stand-in). A signal that does not follow the exposure: no gain,
    // nothing computable.
    Pts quiet = pts, flat = pts;
    for (size_t i = 0; i < pts.size(); ++i) {
        quiet[i].x = 0.0f;
        flat[i].y = 100.0f;
    }
    for (Pts* changed : {&quiet, &flat}) {
        // Emptied so that the size check below sees only what this call delivers.
        snr.clear();
        alg.calSNRAnDyRng(*changed, D.data(), snr, dr);
        EXPECT_EQ(dr, -1.0f) << (changed == &quiet ? "quiet" : "flat");
        ASSERT_EQ(snr.size(), D.size());
        EXPECT_EQ(snr[0], -1.0f);
    }
}

TEST(GreyRunTest, LinearCameraAndGamma045)
{
    const std::vector<float> dens = steps(12, 0.05f, 0.12f);
    struct Case { double g; double sigma; const char* name; };
    for (const Case& cs : {Case{1.0, 2.0, "grey_linear.png"}, Case{0.45, 2.0, "grey_gamma045.png"}}) {
        GreyJob job = chartJob(dens, cs.g, cs.sigma, true, cs.name);
        GreyRun r = runGrey(job);
        ASSERT_EQ(r.hr, TARVO_OK);
        ASSERT_TRUE(r.out);
        EXPECT_EQ(r.out->m_nResult, TARVO_OK) << cs.name;
        EXPECT_NEAR(r.out->gamma, cs.g, 0.02 * cs.g) << cs.name;
        ASSERT_EQ(r.out->SnSNR.rows, 12);
        // Slopes lie between neighbouring patches, hence one fewer than the 12 patches.
        ASSERT_EQ(r.out->Slope.rows, 11);
        EXPECT_EQ(r.out->density.size(), 12u);
        cv::Mat photo = cv::imread(job.path.toStdString());
        for (int p = 0; p < 12; ++p) {
            const double L = toneLevel(dens[p], cs.g);
            EXPECT_NEAR(r.out->LogExpAnaLeLu.at<float>(p, 0), L, 0.5) << p;
            // Column 2 is the relative log exposure, which is the negated density.
            EXPECT_FLOAT_EQ(r.out->LogExpAnaLeLu.at<float>(p, 2), -dens[p]);
            // S/N of Y: the patch's mean over its sample deviation...
            cv::Scalar m, sd;
            cv::meanStdDev(photo(job.patches[p]), m, sd);
            const double n = job.patches[p].area();
            // meanStdDev divides by n, and the factor sqrt(n / (n - 1)) turns that into the sample
            // deviation. Channel 1 can stand for Y only because the three channels carry the same
            // values.
            const double ratio = m[1] / (sd[1] * std::sqrt(n / (n - 1)));
            EXPECT_NEAR(r.out->SnSNR.at<float>(p, 0), ratio, 0.01 * ratio) << p;
            // ...within 5 % of the rendered level over the rendered noise.
            if (L > 3 * cs.sigma && L < 255 - 3 * cs.sigma) {
                // The 1/12 is again the rounding variance: for sigma 2 the noise is sqrt(4.083) =
                // 2.02.
                const double model = L / std::sqrt(cs.sigma * cs.sigma + 1.0 / 12);
                EXPECT_NEAR(r.out->SnSNR.at<float>(p, 0), model, 0.05 * model) << p;
            }
            // Column 4 repeats column 0 in decibels, so a ratio of 100 reads 40.
            EXPECT_NEAR(r.out->SnSNR.at<float>(p, 4), 20 * std::log10(r.out->SnSNR.at<float>(p, 0)), 1e-3);
        }
        if (cs.g == 1.0) {
            // ISO 12232 speeds of a linear camera under 240 lux, f/8, 0.8 s.
            EXPECT_NEAR(r.out->sos, 46.37 * 64 / 240 / 0.461 / 0.8, 0.02 * 33.5);
            EXPECT_NEAR(r.out->sat, 364.6 * 64 / 240 / 0.8, 0.02 * 121.5);
            // Dynamic range of Y: saturation level over the noise floor at D = 2.
            EXPECT_NEAR(r.out->dynamicRange[3], 253.725 / std::sqrt(4 + 1.0 / 12), 0.05 * 125);
            EXPECT_NEAR(r.out->NoiseSNRiso.at<float>(3, 4), r.out->SnSNR.at<float>(3, 0), 0.05 * r.out->SnSNR.at<float>(3, 0));
        }
        // Flare was not requested, so the field stays 0. That differs from -1, which means it was
        // requested but not computable.
        EXPECT_EQ(r.out->veilingFlare, 0.0f);
        EXPECT_GE(r.out->visualPatch, 1);
        // Twelve patches have eleven steps between them, the most that can be counted.
        EXPECT_LE(r.out->visualPatch, 11);
    }
}

TEST(GreyRunTest, VisualStepsFlareEntryAndTwoRows)
{
    // Luminances 200, 150, 110, 80, 60, 50, 45, 42: steps of 50, 40, 30, 20,
    // 10, 5, 3 give five visually distinct steps.
    std::vector<float> dens;
    // The density undoes the rendering at gamma 1: 200 becomes 0.1055, which is drawn as 200
    // again.
    for (double y : {200.0, 150.0, 110.0, 80.0, 60.0, 50.0, 45.0, 42.0})
        dens.push_back(static_cast<float>(-std::log10(y / 255.0)));
    GreyJob job = chartJob(dens, 1.0, 0.0, true, "grey_steps.png");
    job.flare = 1;
    GreyRun r = runGrey(job);
    ASSERT_EQ(r.out->m_nResult, TARVO_OK);
    // The step of 10 still counts, while those of 5 and 3 do not.
    EXPECT_EQ(r.out->visualPatch, 5);
    EXPECT_EQ(r.out->LogExpAnaLeLu.rows, 8);  // the trailing flare entry is not measured
    EXPECT_NE(r.out->veilingFlare, 0.0f);

    // Two rows: all patches measured, gamma from the first row, densities of the first row.
    GreyJob two = chartJob(steps(12, 0.05f, 0.12f), 0.45, 1.0, true, "grey_two_rows.png");
    two.rows = 2;
    GreyRun t = runGrey(two);
    ASSERT_EQ(t.out->m_nResult, TARVO_OK);
    EXPECT_EQ(t.out->LogExpAnaLeLu.rows, 12);
    EXPECT_EQ(t.out->density.size(), 6u);
    EXPECT_NEAR(t.out->gamma, 0.45, 0.02 * 0.45);

    // No illuminance: no sensitivities, the rest measured.
    GreyJob dark = two;
    // Back to one row, so the copied job uses all 12 densities on the picture already written.
    dark.rows = 1;
    dark.lux = 0;
    GreyRun d = runGrey(dark);
    EXPECT_EQ(d.out->sos, 0.0f);
    EXPECT_EQ(d.out->sat, 0.0f);
    EXPECT_NEAR(d.out->gamma, 0.45, 0.02 * 0.45);  // the gamma the chart was drawn with
}

TEST(GreyRunTest, GreyRowOfAColourChart)
{
    // Patches rendered at their ideal pixel values: no exposure error, gamma 1/2.2.
    std::vector<float> dens = {0.05f, 0.23f, 0.44f, 0.70f, 1.05f, 1.50f};
    std::vector<float> lv;
    for (float d : dens)
        lv.push_back(static_cast<float>(255.0 * std::pow(std::pow(10.0, -d) / 1.01, 1 / 2.2)));
    // The scale 1 / 1.01^(1/2.2) makes the renderer draw the same ideal levels as lv.
    GreyJob job = chartJob(dens, 1.0 / 2.2, 0.0, true, "grey_colour_row.png", 1, 1.0 / std::pow(1.01, 1 / 2.2));
    job.picType = 0;
    GreyRun r = runGrey(job);
    ASSERT_EQ(r.out->m_nResult, TARVO_OK);
    EXPECT_NEAR(r.out->gamma, 1 / 2.2, 0.02 / 2.2);
    EXPECT_NEAR(r.out->exposeError, 0.0f, 0.05f);
    ASSERT_EQ(r.out->fitCurve.size(), 6u);
    // For D = 0.44 this is about 0.628. The tolerance is far finer than one 8-bit level, so the
    // value must come from the density and not from the measured patch.
    EXPECT_NEAR(r.out->fitCurve[2][2], lv[2] / 255.0f, 1e-5);
    // The job still carries its default lux, aperture and time, yet this chart type gets no speeds
    // and no dynamic range.
    EXPECT_EQ(r.out->sos, 0.0f);
    EXPECT_EQ(r.out->dynamicRange[3], 0.0);

    // Half a stop over: the error reads +0.5 f-stop.
    Chart over = renderChart(dens, 1.0 / 2.2, std::pow(std::sqrt(2.0) / 1.01, 1 / 2.2), cv::Scalar::all(0), true, 1, 6, 64, 48);
    // Overwrites the same file, so the job can be run again with only the picture changed.
    ASSERT_TRUE(tarvotest::writeImage(job.path, over.image));
    GreyRun o = runGrey(job);
    EXPECT_NEAR(o.out->exposeError, 0.5f, 0.05f);
}

TEST(GreyRunTest, FailuresReachTheRecord)
{
    GreyJob job = chartJob(steps(6, 0.1f, 0.2f), 0.45, 1.0, true, "grey_fail.png");
    {
        GreyJob missing = job;
        missing.path = QDir::current().absoluteFilePath("no_such_grey.png");
        GreyRun r = runGrey(missing);
        // The call itself reports success even though the picture cannot be opened; the failure is
        // found in the record's m_nResult.
        EXPECT_EQ(r.hr, TARVO_OK);
        ASSERT_TRUE(r.out);
        EXPECT_EQ(r.out->m_nResult, TARVO_ERROR_FILE_OPEN);
        // The chart layout and densities are filled in even when no picture could be measured.
        EXPECT_EQ(r.out->cols, 6);
        EXPECT_EQ(r.out->density.size(), 6u);
        EXPECT_TRUE(r.out->LogExpAnaLeLu.empty());
    }
    {
        GreyJob one = job;
        one.patches.resize(1);
        // The temporary run lives until the end of the statement, so its record is still valid
        // when read.
        EXPECT_EQ(runGrey(one).out->m_nResult, TARVO_ERROR_SELECTION_INCOMPLETE);
    }
    {
        GreyJob off = job;
        off.patches[3] = cv::Rect(5000, 10, 20, 20);
        GreyRun r = runGrey(off);
        EXPECT_EQ(r.out->m_nResult, TARVO_ERROR_ROI_OUT_OF_IMAGE);
        EXPECT_EQ(r.out->gamma, 0.0f);
        // A patch that is only partly outside is refused as well, whereas rectAverageRMSE called
        // directly measures the part inside.
        off.patches[3] = cv::Rect(-3, 10, 20, 20);
        EXPECT_EQ(runGrey(off).out->m_nResult, TARVO_ERROR_ROI_OUT_OF_IMAGE);
    }
    {
        GreyJob more = job;
        more.patches.push_back(job.patches[0]);  // 7 patches, 6 densities
        EXPECT_EQ(runGrey(more).out->m_nResult, TARVO_ERROR_DENSITY_INCOMPLETE);
    }
}
