// Automatic colour-chart locating and run (kind 4, colorMethod 0) on
// synthetic 24-patch charts at various positions, scales and rotations, with
// blur, seeded noise and keystone, beside other objects, with a spoiled
// patch, and on photographs without a (whole) chart.
#include "CallAlg.h"
#include "color/QSekaLib.h"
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
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace colorfixture;

namespace {

// The grids of a 4 x 6 chart; the destination still holds a previous run's
// colours.
struct Grids : ColorGrids
{
    Grids() : ColorGrids(4, 6, referenceColours())
    {
        // The 7s make a stale table visible: a refused run must turn them into 0, and a successful
        // one into measured colours. Index i runs row by row, so i = 13 is row 2, column 1,
        // counted from 0.
        for (int i = 0; i < 24; ++i)
            d[i / 6][i % 6] = cvScalar(7, 7, 7, 0);
    }
};

// CallAlg is expected to answer TARVO_OK even when the chart is refused, so callers must read
// errCode in the record. The measured colours also land in g, which therefore belongs to the
// caller and outlives the input built here.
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
    // The file goes to the working directory, and a later case with the same name overwrites it. A
    // failed write is recorded, but the path is still returned, so the run after it fails too.
    const QString path = QDir::current().absoluteFilePath(name);
    EXPECT_TRUE(tarvotest::writeImage(path, img));
    return path;
}

} // namespace

TEST(AutoColour, FindsAndSamplesRenderedCharts)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    struct Case { cv::Size img; cv::Point2f centre; float patch, gap, angle; double blur, noise; };
    // The angles cover all quadrants, including 180 degrees, where the chart's outline looks the
    // same as upright and only the colours tell which corner comes first.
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
        // Each case has its own fixed seed, so the noise differs between cases but repeats from
        // run to run. The background shifts with idx as well, from (140, 150, 160) in the first
        // case to (180, 150, 120) in the last.
        spec.seed = 100 + idx;
        spec.background = cv::Scalar(140 + idx * 5, 150, 160 - idx * 5);
        const Chart ch = renderChart(ref, 4, 6, spec);
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, QString("auto_chart_%1.png").arg(idx)), g);
        ASSERT_TRUE(out) << idx;
        ASSERT_EQ(out->errCode, TARVO_OK) << "case " << idx << " angle " << cs.angle;
        ASSERT_TRUE(out->pChecker->values);
        // Wraps the record's matrix without copying it, so out must stay alive while points is
        // read.
        const cv::Mat points = cv::cvarrToMat(out->pChecker->points);
        for (int i = 0; i < 24; ++i) {
            const int r = i / 6, c = i % 6;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(out->dbgr[r][c].val[k], ref[i][k], 2.0) << "case " << idx << " patch " << i;
                // Exact equality, because the caller's grid and the record must hold the same
                // numbers. The difference grid is reference minus measured: a patch painted 100
                // and measured 99 gives +1.
                EXPECT_EQ(g.d[r][c].val[k], out->dbgr[r][c].val[k]);
                EXPECT_NEAR(g.dif[r][c].val[k], ref[i][k] - out->dbgr[r][c].val[k], 1e-9);
            }
            const cv::Vec2f p = points.at<cv::Vec2f>(r, c);
            // A quarter of a patch is 15 pixels for a 60 pixel patch, still inside the half width
            // of 30. As centres[i] follows the reference order, a chart read upside down fails
            // here even if all its patches were found.
            EXPECT_LT(std::hypot(p[0] - ch.centres[i].x, p[1] - ch.centres[i].y), cs.patch / 4) << idx << " " << i;
        }
        EXPECT_LT(out->labErr, 1.0f) << idx;
        // One summary entry in front of the 24 patches.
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
        // Blue rises from 60 to 159 and red falls from 180 to 106 down the image, in steps of one
        // level, so there is no edge that could outline a patch. The upper bound of randu is
        // exclusive, so the noise adds 0 to 3.
        cv::Mat img(600, 800, CV_8UC3);
        for (int y = 0; y < img.rows; ++y)
            img.row(y).setTo(cv::Scalar(60 + y / 6, 120, 180 - y / 8));
        cv::Mat noise(img.size(), CV_8UC3);
        cv::randu(noise, 0, 4);
        img += noise;
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(img, "auto_nochart.png"), g);
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_NOT_FOUND);
        // The table held 7 before the run, so 0 shows that it was cleared and not just left alone.
        EXPECT_EQ(g.d[1][1].val[0], 0.0);  // no earlier colours left behind
        EXPECT_EQ(out->lErr, 0.0f);
        EXPECT_EQ(out->pChecker->values, nullptr);
        // The reference table is still the input's.
        EXPECT_EQ(out->sbgr[3][5].val[0], ref[23][0]);
    }
    {   // unreadable file
        const QString path = QDir::current().absoluteFilePath("auto_broken.png");
        // The file starts with a valid PNG signature but has no image data behind it, so it exists
        // and still cannot be decoded. It must answer the same code as a missing file.
        ASSERT_TRUE(tarvotest::writeBytes(path, QByteArray("\x89PNG\r\n\x1a\n broken")));
        Grids g;
        EXPECT_EQ(runAuto(path, g)->errCode, TARVO_ERROR_FILE_OPEN);
        // Reuses g, which the failed run before has already been through; the check below holds
        // for both.
        EXPECT_EQ(runAuto(QDir::current().absoluteFilePath("auto_missing.png"), g)->errCode, TARVO_ERROR_FILE_OPEN);
        EXPECT_EQ(g.d[0][0].val[2], 0.0);
    }
    for (float shift : {-150.0f, 150.0f}) {
        // a chart cut by the right or left border (one and a half columns outside)
        ChartSpec spec;
        // The sign of shift picks the side: 400 - 190 + 110 = 320, so the chart's centre lands at
        // x = 720 or x = 80.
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
    // The squares start at x = 1012, 1090, 1168 and 1246 and are 64 wide, which leaves dark gaps
    // of 14 pixels. The last one ends at 1310, inside the frame that ends at 1330. Their colours
    // fall from (200, 190, 180) to (80, 70, 60).
    for (int i = 0; i < 4; ++i)
        cv::rectangle(ch.image, cv::Rect(1012 + i * 78, 262, 64, 64), cv::Scalar(200 - 40 * i, 190 - 40 * i, 180 - 40 * i),
                      cv::FILLED);
    Grids g;
    std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_passport.png"), g);
    ASSERT_EQ(out->errCode, TARVO_OK);
    // The chart must be measured as if the row were absent; one of its squares taken for a patch
    // would shift the colours far beyond 2.
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out->dbgr[i / 6][i % 6].val[k], ref[i][k], 2.0) << i;
}

namespace {

// Every patch measured within 2 DN of its painted colour, every sampling
// point within a tenth of a patch of the true centre, and the colour
// differences of the painted chart near zero.
void expectMeasuredAsPainted(const Color24Output& out, const Chart& ch, float patch, const std::string& name)
{
    const std::vector<cv::Scalar> ref = referenceColours();
    // A failed ASSERT leaves only this helper, not the test that calls it, so the remaining cases
    // of a loop still run. The name in each message tells which case failed.
    ASSERT_EQ(out.errCode, TARVO_OK) << name << ": " << out.errText.toStdString();
    ASSERT_TRUE(out.pChecker->points);
    const cv::Mat points = cv::cvarrToMat(out.pChecker->points);
    for (int i = 0; i < 24; ++i) {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out.dbgr[i / 6][i % 6].val[k], ref[static_cast<size_t>(i)][k], 2.0) << name << " patch " << i;
        const cv::Vec2f p = points.at<cv::Vec2f>(i / 6, i % 6);
        const cv::Point2f t = ch.centres[static_cast<size_t>(i)];
        // With 70 pixel patches the point may be off by 7 pixels, with 380 pixel patches by 38.
        EXPECT_LT(std::hypot(p[0] - t.x, p[1] - t.y), 0.1 * patch) << name << " patch " << i;
    }
    ASSERT_EQ(out.vCIE76.size(), 25u);
    EXPECT_LT(out.vCIE76[0].val[1], 1.5) << name;   // largest CIE76 difference
    EXPECT_LT(out.labErr, 1.0f) << name;
}

// A chart of 70-pixel patches as a camera sees it: slightly blurred, noisy.
ChartSpec photoSpec(cv::Size image, cv::Point2f centre, float angleDeg)
{
    // Callers change single fields afterwards, such as keystone, frame or patch. One that changes
    // patch must set gap too, since the 14 here belongs to 70 pixel patches.
    ChartSpec spec;
    spec.image = image;
    spec.centre = centre;
    spec.patch = 70;
    spec.gap = 14;
    spec.angleDeg = angleDeg;
    spec.blurSigma = 1.2;
    spec.noiseSigma = 2;
    spec.seed = 7;
    return spec;
}

} // namespace

TEST(AutoColour, EveryPatchOfACleanChartIsACandidate)
{
    // Small and frame-filling charts: at a fixed neighbourhood the gaps
    // between the dark patches of a large chart do not separate them.
    for (float patch : {34.f, 60.f, 130.f}) {
        ChartSpec spec;
        spec.image = cv::Size(1200, 900);
        spec.centre = cv::Point2f(600, 450);
        spec.patch = patch;
        // Keeps the proportions at every size: gaps of 6.8, 12 and 26 pixels. The largest chart
        // spans 6 * 130 + 5 * 26 = 910 by 598 pixels before it is turned, so it still fits the
        // image.
        spec.gap = patch / 5;
        spec.angleDeg = 7;
        spec.blurSigma = 1.2;
        spec.noiseSigma = 2;
        const Chart ch = renderChart(referenceColours(), 4, 6, spec);
        // Calls the candidate search directly instead of going through CallAlg, so a lost patch
        // shows up here even where the later grid fit could make up for it.
        const std::vector<cv::RotatedRect> boxes = QSekaLib::findCandidates(ch.image, 24);
        for (int i = 0; i < 24; ++i) {
            const cv::Point2f c = ch.centres[static_cast<size_t>(i)];
            // One box close to the centre is enough. Extra or duplicate boxes are allowed, since
            // sorting them out is not part of this check.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const cv::RotatedRect& b) {
                return std::hypot(b.center.x - c.x, b.center.y - c.y) < 0.1 * patch;
            })) << "patch " << i << " of a chart with " << patch << " pixel patches";
        }
    }
}

TEST(AutoColour, MeasuresChartsInKeystoneAndBesideOtherObjects)
{
    struct Case { const char* name; float angle, keystone; bool framedBox, clutter; };
    const Case cases[] = {
        {"keystone +10 %", 0, 0.10f, false, false},
        {"keystone -10 %, turned", 23, -0.10f, false, false},
        {"keystone +10 %, upright", 95, 0.10f, false, false},
        {"framed box beside the chart", 4, 0, true, false},
        {"framed box, keystone and clutter", 160, 0.08f, true, true},
    };
    for (const Case& cs : cases) {
        ChartSpec spec = photoSpec(cv::Size(1400, 1000), cv::Point2f(560, 500), cs.angle);
        spec.keystone = cs.keystone;
        Chart ch = renderChart(referenceColours(), 4, 6, spec);
        // The box is placed from the rendered chart's area, so the chart has to be drawn first.
        // Its size of 70 and its frame of 14 equal the chart's own patch and gap, which makes it
        // look like one more column.
        if (cs.framedBox)   // as large as a patch, at a patch pitch from the chart's edge
            paintFramedBox(ch.image, cv::Point(ch.area.br().x + 14, 460), 70, 14, cv::Scalar(90, 180, 200));
        // These objects lie at x = 1100 and beyond, clear of the chart centred at x = 560, and
        // differ from its patches in size or shape.
        if (cs.clutter) {
            paintFramedBox(ch.image, cv::Point(1150, 100), 120, 20, cv::Scalar(240, 240, 240));
            paintFramedBox(ch.image, cv::Point(1100, 780), 60, 10, cv::Scalar(60, 60, 200));
            cv::circle(ch.image, cv::Point(1250, 600), 60, cv::Scalar(20, 120, 30), cv::FILLED, cv::LINE_AA);
        }
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_scene.png"), g);
        expectMeasuredAsPainted(*out, ch, spec.patch, cs.name);
    }
}

TEST(AutoColour, SpoiledPatchRefusesTheRunAndNamesIt)
{
    // Patch numbers count from 1, row by row of the reference.
    struct Case { const char* name; int index; float angle; const char* expected; };
    // index counts from 0 and the message from 1: index 8 is row 8 / 6 = 1 and column 8 % 6 = 2,
    // so patch 9, row 2, column 3. In the chart turned by 180 degrees the number still follows the
    // reference, not the place in the picture.
    const Case cases[] = {
        {"card over the black patch", 23, 0, "patch 24 (row 4, column 6)"},
        {"card over a patch of a turned chart", 8, 180, "patch 9 (row 2, column 3)"},
        {"card over a corner patch", 0, 30, "patch 1 (row 1, column 1)"},
        {"glare on a patch", 13, 12, "patch 14 (row 3, column 2)"},
    };
    const std::vector<cv::Scalar> ref = referenceColours();
    for (const Case& cs : cases) {
        const ChartSpec spec = photoSpec(cv::Size(1000, 800), cv::Point2f(500, 400), cs.angle);
        Chart ch = renderChart(ref, 4, 6, spec);
        const cv::Point2f c = ch.centres[static_cast<size_t>(cs.index)];
        // The case name decides the damage: a name with "glare" gets a small bright ellipse, any
        // other a card over the patch. The ellipse covers about pi * 14 * 9 = 396 of the patch's
        // 4900 square pixels, roughly 8 %, and must already be enough to refuse the run.
        if (std::string(cs.name).find("glare") != std::string::npos)
            cv::ellipse(ch.image, cv::Point(cvRound(c.x - 10), cvRound(c.y)), cv::Size(14, 9), 30, 0, 360,
                        cv::Scalar::all(250), cv::FILLED, cv::LINE_AA);
        else
            coverPatch(ch.image, ch, cs.index, cv::Scalar(235, 240, 245));
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_spoiled.png"), g);
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_PATCH) << cs.name;
        EXPECT_TRUE(out->errText.contains(cs.expected)) << cs.name << ": " << out->errText.toStdString();
        // The expected text holds "patch " once, so a count of 1 rules out a second patch in the
        // message.
        EXPECT_EQ(out->errText.count("patch "), 1) << "only the spoiled patch is named: " << out->errText.toStdString();
        EXPECT_EQ(out->pChecker->values, nullptr) << cs.name;
        // Read at the spoiled patch itself, where the table held 7 before the run.
        EXPECT_EQ(g.d[cs.index / 6][cs.index % 6].val[0], 0.0) << "nothing measured";
        EXPECT_EQ(out->lErr, 0.0f);
    }
}

TEST(AutoColour, GridOfTilesIsNoChartButTheChartBesideItIs)
{
    // A 4 x 6 grid of framed tiles that are not the chart's colours (a
    // calendar, a keyboard), as large as the chart's patches, with framed
    // boxes and a disc; then the same beside the chart.
    for (bool withChart : {false, true}) {
        // The chart covers about x 755-1245 and y 139-461, the tiles x 60-578 and y 560-910, so
        // they never overlap.
        ChartSpec spec = photoSpec(cv::Size(1400, 1000), cv::Point2f(1000, 300), 0);
        spec.background = cv::Scalar(120, 130, 140);
        Chart ch = renderChart(referenceColours(), 4, 6, spec);
        cv::Mat& img = ch.image;
        // Wipes the rendered chart but keeps the image size and ground, so the two passes differ
        // only in the chart.
        if (!withChart)
            img.setTo(spec.background);
        // Created anew in each pass with the same seed, so both passes paint the same tiles.
        cv::RNG rng(5);
        // Six tiles at a pitch of 84 plus a border of 14 make 518 pixels, four make 350. The pitch
        // is the chart's own, 70 + 14, so the geometry alone cannot tell the tiles from a chart.
        cv::rectangle(img, cv::Rect(60, 560, 6 * 84 + 14, 4 * 84 + 14), cv::Scalar(25, 25, 25), cv::FILLED);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) {
                // Green and red stay within -20 to +14 of blue, so the tiles are nearly grey,
                // unlike the coloured patches of the chart.
                const int v = rng.uniform(60, 240);
                cv::rectangle(img, cv::Rect(74 + c * 84, 574 + r * 84, 70, 70),
                              cv::Scalar(v, v + rng.uniform(-20, 15), v + rng.uniform(-20, 15)), cv::FILLED);
            }
        paintFramedBox(img, cv::Point(900, 700), 90, 15, cv::Scalar(220, 220, 220));
        cv::circle(img, cv::Point(250, 250), 80, cv::Scalar(30, 60, 200), cv::FILLED, cv::LINE_AA);
        // With a zero kernel size OpenCV derives the kernel from the sigma of 1.0. The noise comes
        // after the blur, which would otherwise smooth it away.
        cv::GaussianBlur(img, img, cv::Size(0, 0), 1.0);
        tarvotest::addNoise(img, 2.0, 3);
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(img, "auto_tiles.png"), g);
        if (withChart) {
            expectMeasuredAsPainted(*out, ch, spec.patch, "chart beside a grid of tiles");
            continue;
        }
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_NOT_FOUND) << out->errText.toStdString();
        // A refused run must also give a message, not just a code.
        EXPECT_FALSE(out->errText.isEmpty());
        EXPECT_EQ(out->pChecker->values, nullptr);
        EXPECT_EQ(g.d[0][0].val[0], 0.0);
    }
}
TEST(AutoColour, TwelveMegapixelChartsInKeystoneAreMeasuredAndCoveredPatchesRefused)
{
    // 4000 x 3000 photographs of a chart on a plain grey ground, seen with
    // 10 % keystone, square or turned by 3 degrees, with large patches: the
    // outline of the dark patch beside the dark frame and of a corner patch
    // beside the ground keeps bites of several pixels at some neighbourhood
    // sizes. A card over a patch is still refused.
    struct Case { const char* name; float patch, angle, keystone; int frame, covered; const char* expected; };
    // covered is the index of the patch to hide, counted from 0, and -1 leaves the chart whole.
    // expected is read only when a patch is covered, so it may be null in the other cases.
    const Case cases[] = {
        {"square, keystone +10 %", 380, 0, 0.10f, 40, -1, nullptr},
        {"square, keystone -10 %", 380, 0, -0.10f, 40, -1, nullptr},
        {"turned 3 degrees, keystone +10 %", 420, 3, 0.10f, 25, -1, nullptr},
        {"turned -3 degrees, keystone -10 %", 340, -3, -0.10f, 25, -1, nullptr},
        {"card over the black patch", 380, 3, 0.10f, 40, 23, "patch 24 (row 4, column 6)"},
        {"card over a patch in the middle", 340, -3, -0.10f, 25, 8, "patch 9 (row 2, column 3)"},
    };
    for (const Case& cs : cases) {
        ChartSpec spec = photoSpec(cv::Size(4000, 3000), cv::Point2f(2000, 1500), cs.angle);
        // Replaces the 70 and 14 set by photoSpec and keeps their ratio of 5 to 1. A 420 pixel
        // patch gets a gap of 84, so the chart spans 2940 by 1932 pixels and fits the image before
        // keystone and rotation.
        spec.patch = cs.patch;
        spec.gap = cs.patch / 5;
        spec.keystone = cs.keystone;
        spec.frame = cv::Scalar::all(cs.frame);
        spec.blurSigma = 1.5;
        spec.noiseSigma = 2.5;
        spec.background = cv::Scalar(128, 128, 128);
        Chart ch = renderChart(referenceColours(), 4, 6, spec);
        // Painted after rendering, so the card has neither the blur nor the noise of the rest of
        // the picture.
        if (cs.covered >= 0)
            coverPatch(ch.image, ch, cs.covered, cv::Scalar(235, 240, 245));
        Grids g;
        std::unique_ptr<Color24Output> out = runAuto(save(ch.image, "auto_12mp.bmp"), g);
        // Whole charts get the same strict check as the small ones, with the sampling tolerance
        // growing with the patch: 34 pixels at a patch of 340.
        if (cs.covered < 0) {
            expectMeasuredAsPainted(*out, ch, spec.patch, cs.name);
            continue;
        }
        EXPECT_EQ(out->errCode, TARVO_ERROR_CHART_PATCH) << cs.name;
        EXPECT_TRUE(out->errText.contains(cs.expected)) << cs.name << ": " << out->errText.toStdString();
        // Exactly one patch may be named: a bitten outline elsewhere must not be reported as a
        // second spoiled patch.
        EXPECT_EQ(out->errText.count("patch "), 1) << cs.name << ": " << out->errText.toStdString();
        EXPECT_EQ(out->pChecker->values, nullptr) << cs.name;
    }
}
