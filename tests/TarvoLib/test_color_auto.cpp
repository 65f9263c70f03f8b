// Automatic colour-chart locating and run (kind 4, colorMethod 0) on
// synthetic 24-patch charts at various positions, scales and rotations, with
// blur and seeded noise, and on photographs without a (whole) chart.
#include "CallAlg.h"
#include "Color24Input.h"
#include "Color24Output.h"
#include "ColorChartFixture.h"
#include "ColorGridsFixture.h"
#include "ColorChartState.h"
#include "ScalarGrid.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <opencv2/core/core_c.h>
#include <cmath>
#include <memory>

using namespace colorfixture;

namespace {

// The grids of a 4 x 6 chart; the destination still holds a previous run's
// colours.
struct Grids : ColorGrids
{
    Grids() : ColorGrids(4, 6, referenceColours())
    {
        for (int i = 0; i < 24; ++i)
            d[i / 6][i % 6] = cvScalar(7, 7, 7, 0);
    }
};

std::unique_ptr<Color24Output> runAuto(const QString& path, Grids& g)
{
    Color24Input in;
    g.prepareInput(in, path, 0);
    ObjectBase* out = nullptr;
    EXPECT_EQ(CallAlg(&in, &out), TARVO_OK);
    return std::unique_ptr<Color24Output>(static_cast<Color24Output*>(out));
}

QString save(const cv::Mat& img, const QString& name)
{
    const QString path = QDir::current().absoluteFilePath(name);
    EXPECT_TRUE(tarvotest::writeImage(path, img));
    return path;
}

} // namespace

TEST(AutoColour, FindsAndSamplesRenderedCharts)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    struct Case { cv::Size img; cv::Point2f centre; float patch, gap, angle; double blur, noise; };
    const Case cases[] = {
        {{800, 600}, {400, 300}, 60, 14, 0, 0, 0},
        {{800, 600}, {420, 280}, 60, 14, 180, 0, 0},
        {{1000, 800}, {480, 420}, 70, 16, 17, 1.2, 2},
        {{1000, 800}, {500, 400}, 64, 14, 45, 1.5, 2},
        {{900, 900}, {450, 450}, 70, 16, 90, 1.0, 1},
        {{1000, 800}, {520, 390}, 66, 14, 135, 1.5, 2},
        {{1000, 800}, {500, 400}, 66, 14, -30, 1.0, 2},
        {{1200, 900}, {700, 500}, 90, 20, 163, 2.0, 3},
        {{640, 480}, {320, 240}, 48, 12, 8, 0.8, 1},
    };
    int idx = 0;
    for (const Case& cs : cases) {
        ChartSpec spec;
        spec.image = cs.img;
        spec.centre = cs.centre;
        spec.patch = cs.patch;
        spec.gap = cs.gap;
        spec.angleDeg = cs.angle;
        spec.blurSigma = cs.blur;
        spec.noiseSigma = cs.noise;
        spec.seed = 100 + idx;
        spec.background = cv::Scalar(140 + idx * 5, 150, 160 - idx * 5);
        const Chart ch = renderChart(ref, 4, 6, spec);
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, QString("auto_chart_%1.png").arg(idx)), g);
        ASSERT_TRUE(out) << idx;
        ASSERT_EQ(out->errCode, TARVO_OK) << "case " << idx << " angle " << cs.angle;
        ASSERT_TRUE(out->pChecker->values);
        const cv::Mat points = cv::cvarrToMat(out->pChecker->points);
        for (int i = 0; i < 24; ++i) {
            const int r = i / 6, c = i % 6;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(out->dbgr[r][c].val[k], ref[i][k], 2.0) << "case " << idx << " patch " << i;
                EXPECT_EQ(g.d[r][c].val[k], out->dbgr[r][c].val[k]);
                EXPECT_NEAR(g.dif[r][c].val[k], ref[i][k] - out->dbgr[r][c].val[k], 1e-9);
            }
            const cv::Vec2f p = points.at<cv::Vec2f>(r, c);
            EXPECT_LT(std::hypot(p[0] - ch.centres[i].x, p[1] - ch.centres[i].y), cs.patch / 4) << idx << " " << i;
        }
        EXPECT_LT(out->labErr, 1.0f) << idx;
        EXPECT_EQ(out->vCIE76.size(), 25u);
        ASSERT_EQ(out->vWhiteBalance.size(), 7u);
        EXPECT_GT(out->pChecker->size, cs.patch / 4);
        ++idx;
    }
}

TEST(AutoColour, NoChartUnreadableFileAndCutChartFailClearly)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    {   // no chart: a plain photograph with a soft gradient and noise
        cv::Mat img(600, 800, CV_8UC3);
        for (int y = 0; y < img.rows; ++y)
            img.row(y).setTo(cv::Scalar(60 + y / 6, 120, 180 - y / 8));
        cv::Mat noise(img.size(), CV_8UC3);
        cv::randu(noise, 0, 4);
        img += noise;
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(img, "auto_nochart.png"), g);
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_NOT_FOUND);
        EXPECT_EQ(g.d[1][1].val[0], 0.0);  // no earlier colours left behind
        EXPECT_EQ(out->lErr, 0.0f);
        EXPECT_EQ(out->pChecker->values, nullptr);
        // The reference table is still the input's.
        EXPECT_EQ(out->sbgr[3][5].val[0], ref[23][0]);
    }
    {   // unreadable file
        const QString path = QDir::current().absoluteFilePath("auto_broken.png");
        ASSERT_TRUE(tarvotest::writeBytes(path, QByteArray("\x89PNG\r\n\x1a\n broken")));
        Grids g;
        EXPECT_EQ(runAuto(path, g)->errCode, TARVO_ERROR_FILE_OPEN);
        EXPECT_EQ(runAuto(QDir::current().absoluteFilePath("auto_missing.png"), g)->errCode, TARVO_ERROR_FILE_OPEN);
        EXPECT_EQ(g.d[0][0].val[2], 0.0);
    }
    for (float shift : {-150.0f, 150.0f}) {
        // a chart cut by the right or left border (one and a half columns outside)
        ChartSpec spec;
        spec.centre = cv::Point2f(400 + (shift > 0 ? 1 : -1) * (400 - 190 + 110), 300);
        const Chart ch = renderChart(ref, 4, 6, spec);
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_cut.png"), g);
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_NOT_FOUND) << shift;
        EXPECT_EQ(g.d[2][2].val[1], 0.0);
    }
}

TEST(AutoColour, ExtraSquaresElsewhereDoNotMisleadTheFit)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    ChartSpec spec;
    spec.image = cv::Size(1400, 700);
    spec.centre = cv::Point2f(450, 350);
    Chart ch = renderChart(ref, 4, 6, spec);
    // A row of dark-framed grey squares far to the right.
    cv::rectangle(ch.image, cv::Rect(1000, 250, 330, 90), cv::Scalar(25, 25, 25), cv::FILLED);
    for (int i = 0; i < 4; ++i)
        cv::rectangle(ch.image, cv::Rect(1012 + i * 78, 262, 64, 64), cv::Scalar(200 - 40 * i, 190 - 40 * i, 180 - 40 * i),
                      cv::FILLED);
    Grids g;
    std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_passport.png"), g);
    ASSERT_EQ(out->errCode, TARVO_OK);
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out->dbgr[i / 6][i % 6].val[k], ref[i][k], 2.0) << i;
}
