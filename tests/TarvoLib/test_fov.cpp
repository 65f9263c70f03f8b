// Field of view: typed values, the scale card and the angle card, on cards
// drawn in the test with known geometry.
#include "CallAlg.h"
#include "FovInput.h"
#include "FovOutput.h"
#include "ImageFolderFixture.h"
#include "fov/FovAlg.h"
#include "picture_noise.h"

#include <gtest/gtest.h>

#include <QFile>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

const float kSentinel = -7.0f;

struct FovRun
{
    TARVORETURN code = TARVO_OK;
    std::unique_ptr<FovOutput> out;
};

FovRun runFov(FovInput& in)
{
    ObjectBase* outBase = nullptr;
    FovRun run;
    run.code = CallAlg(&in, &outBase);
    run.out.reset(static_cast<FovOutput*>(outBase));
    return run;
}

// Runs IN into a record whose angles hold a sentinel, so that "left
// unwritten" shows: the run must answer CODE, store it in the record and
// write none of the angles.
void expectRefusedUnwritten(FovInput& in, TARVORETURN code, const std::string& what)
{
    FovAlg alg(&in);
    std::unique_ptr<FovOutput> out(static_cast<FovOutput*>(alg.getOutput()));
    out->diagonalFov = out->horizontalFov = out->verticalFov = kSentinel;
    EXPECT_EQ(alg.doExcute(), code) << what;
    EXPECT_EQ(out->m_nResult, code) << what; // the record carries the failure
    EXPECT_EQ(out->horizontalFov, kSentinel) << what;
    EXPECT_EQ(out->verticalFov, kSentinel) << what;
    EXPECT_EQ(out->diagonalFov, kSentinel) << what;
}

void typedInput(FovInput& in, float x, float y, float d)
{
    in.externPara = true;
    in.scaAng = false;
    in.scaX = x;
    in.scaY = y;
    in.distance = d;
    in.imgPath = QStringLiteral("/no/such/picture.png");
}

// Scale card (blurred a little, with noise): a light card with two dark rulers 2 pixels thick crossing at
// (cx, cy), each with marks 2 pixels thick and `tick` long on one side (above
// the horizontal ruler, left of the vertical one) at every multiple of the
// pitch. Marks on one side put the crossing's edge centroid beside the other
// ruler, so that neither ruler is counted as a mark of the other.
cv::Mat scaleCard(int W, int H, int cx, int cy, int pitch, int tick)
{
    cv::Mat card(H, W, CV_8UC3, cv::Scalar(225, 230, 235));
    const cv::Scalar ink(30, 30, 30);
    cv::rectangle(card, cv::Rect(0, cy - 1, W, 2), ink, cv::FILLED);
    cv::rectangle(card, cv::Rect(cx - 1, 0, 2, H), ink, cv::FILLED);
    for (int k = -W / pitch; k <= W / pitch; ++k) {
        const int x = cx + k * pitch;
        if (k != 0 && x - 1 >= 0 && x < W)
            cv::rectangle(card, cv::Rect(x - 1, cy - 1 - tick, 2, tick), ink, cv::FILLED);
        const int y = cy + k * pitch;
        if (k != 0 && y - 1 >= 0 && y < H)
            cv::rectangle(card, cv::Rect(cx - 1 - tick, y - 1, tick, 2), ink, cv::FILLED);
    }
    // A little lens blur and sensor noise (fixed seed).
    cv::GaussianBlur(card, card, cv::Size(0, 0), 0.7);
    tarvotest::addNoise(card, 1.5, 7 + W);
    return card;
}

// Angle card: a thin dark circle (2 pixels) of radius r about c and a second,
// larger one, so that every ray crosses two lines and the gap from the
// centre to the inner circle is the largest; sensor noise. (The line search
// takes the middle of the part of a line that a 10-sample window sees, so a
// sharp line keeps the circle points on the line's middle.)
cv::Mat angleCard(int W, int H, cv::Point2f c, float r, float outer)
{
    cv::Mat card(H, W, CV_8UC3, cv::Scalar(235, 235, 235));
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const float d = std::hypot(x - c.x, y - c.y);
            if (std::fabs(d - r) <= 1.0f || std::fabs(d - outer) <= 1.0f)
                card.at<cv::Vec3b>(y, x) = cv::Vec3b(20, 20, 20);
        }
    }
    tarvotest::addNoise(card, 1.5, 11 + W);
    return card;
}

} // namespace

// The suites whose cards are handed to the run as picture files.
class FovPicture : public ImageFolderTest
{
};
class FovScaleCard : public ImageFolderTest
{
};
class FovAngleCard : public ImageFolderTest
{
};

// ---------------------------------------------------------------- typed values

TEST(FovTyped, PlainTrigonometry)
{
    struct Case
    {
        float x, y, d;
        float h, v, diag;
    } cases[] = {
        {100.0f, 75.0f, 300.0f, 0.6435f, 0.4900f, 0.7896f},
        {300.0f, 300.0f, 300.0f, 1.5707963f, 1.5707963f, 2.0f * std::atan(std::sqrt(2.0f))},
        {0.0f, 50.0f, 100.0f, 0.0f, 0.9273f, 0.9273f},
    };
    for (const Case& c : cases) {
        FovInput in(nullptr);
        typedInput(in, c.x, c.y, c.d);
        FovRun run = runFov(in);
        ASSERT_EQ(run.code, TARVO_OK) << c.x;
        EXPECT_NEAR(run.out->horizontalFov, c.h, 1e-4) << c.x;
        EXPECT_NEAR(run.out->verticalFov, c.v, 1e-4) << c.x;
        EXPECT_NEAR(run.out->diagonalFov, c.diag, 1e-4) << c.x;
        EXPECT_EQ(run.out->m_method, -1);
        EXPECT_EQ(run.out->m_nResult, TARVO_OK);
    }
}

TEST(FovTyped, BadValuesAreRefusedAndLeaveTheAnglesUnwritten)
{
    struct Case
    {
        const char* name;
        float x, y, d;
    } cases[] = {
        {"distance 0", 100.0f, 75.0f, 0.0f},
        {"negative distance", 100.0f, 75.0f, -300.0f},
        {"all zero", 0.0f, 0.0f, 0.0f},
        {"distance not a number", 100.0f, 75.0f, std::nanf("")},
        {"infinite distance", 100.0f, 75.0f, INFINITY},
        {"negative extent", -100.0f, 75.0f, 300.0f},
        {"extent not a number", 100.0f, std::nanf(""), 300.0f},
    };
    for (const Case& c : cases) {
        FovInput in(nullptr);
        typedInput(in, c.x, c.y, c.d);
        expectRefusedUnwritten(in, TARVO_ERROR_FOV_PARAM_NOT_SET, c.name);
    }
}

TEST_F(FovPicture, UnreadablePictureFailsOnBothCardsAsAFileThatCannotBeOpened)
{
    const QString broken = dir.filePath("broken.png");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    for (bool angle : {false, true}) {
        for (const QString& path : {QStringLiteral("/no/such/picture.png"), broken}) {
            FovInput in(nullptr);
            in.externPara = false;
            in.scaAng = angle;
            in.distance = 300.0f;
            in.imgPath = path;
            expectRefusedUnwritten(in, TARVO_ERROR_FILE_OPEN, std::to_string(angle) + " " + path.toStdString());
        }
    }
}

// ---------------------------------------------------------------- scale card

TEST_F(FovScaleCard, AnglesFromTheRulers)
{
    struct Case
    {
        int W, H, pitch, tick;
        float distance;
    } cases[] = {
        {1280, 960, 20, 16, 30.0f},
        {1000, 800, 16, 14, 20.0f},
        {1600, 1200, 20, 20, 18.0f},
    };
    for (const Case& c : cases) {
        const int cx = c.W / 2, cy = c.H / 2;
        cv::Mat card = scaleCard(c.W, c.H, cx, cy, c.pitch, c.tick);
        if (c.W == 1000)
            cv::cvtColor(card, card, cv::COLOR_BGR2GRAY);  // a grey picture is its own grey picture
        FovInput in(nullptr);
        in.externPara = false;
        in.scaAng = false;
        in.distance = c.distance;
        in.imgPath = save(QStringLiteral("scale_%1.png").arg(c.W), card);
        FovRun run = runFov(in);
        ASSERT_EQ(run.code, TARVO_OK) << c.W;
        // The crossing lies between the two middle pixels of the rulers.
        const double X = (cx - 0.5) / c.pitch, Y = (cy - 0.5) / c.pitch, D = c.distance;
        EXPECT_NEAR(run.out->horizontalFov, 2 * std::atan(X / D), 0.01 * 2 * std::atan(X / D)) << c.W;
        EXPECT_NEAR(run.out->verticalFov, 2 * std::atan(Y / D), 0.01 * 2 * std::atan(Y / D)) << c.W;
        const double dg = 2 * std::atan(std::hypot(X, Y) / D);
        EXPECT_NEAR(run.out->diagonalFov, dg, 0.01 * dg) << c.W;
    }
}

namespace {

// Anti-aliased dark rectangle [x0, x1) x [y0, y1) (pixel centres at whole
// numbers): each pixel keeps the larger of its cover and the rectangle's.
void coverRect(cv::Mat& cover, double x0, double y0, double x1, double y1)
{
    for (int y = std::max(0, int(std::floor(y0))); y <= std::min(cover.rows - 1, int(std::ceil(y1))); ++y) {
        const double oy = std::max(0.0, std::min(y + 0.5, y1) - std::max(y - 0.5, y0));
        for (int x = std::max(0, int(std::floor(x0))); x <= std::min(cover.cols - 1, int(std::ceil(x1))); ++x) {
            const double ox = std::max(0.0, std::min(x + 0.5, x1) - std::max(x - 0.5, x0));
            float& c = cover.at<float>(y, x);
            c = std::max(c, float(ox * oy));
        }
    }
}

// Scale card of any size: rulers WIDTH wide crossing at (cx, cy), marks at
// every pitch on both sides of each ruler, TICK long, every fifth LONGTICK
// long; blur SIGMA (none at 0) and noise.
cv::Mat scaleCardAt(int W, int H, double cx, double cy, double pitch, double width, double tick, double longTick,
                    double sigma)
{
    cv::Mat cover(H, W, CV_32F, cv::Scalar(0));
    coverRect(cover, -1, cy - width / 2, W + 1, cy + width / 2);
    coverRect(cover, cx - width / 2, -1, cx + width / 2, H + 1);
    const double mw = std::max(1.0, 0.6 * width);
    for (int k = -int(W / pitch) - 1; k <= int(W / pitch) + 1; ++k) {
        if (k == 0)
            continue;
        const double len = k % 5 == 0 ? longTick : tick;
        const double x = cx + k * pitch, y = cy + k * pitch;
        coverRect(cover, x - mw / 2, cy - len, x + mw / 2, cy + len);
        coverRect(cover, cx - len, y - mw / 2, cx + len, y + mw / 2);
    }
    if (sigma > 0.0)
        cv::GaussianBlur(cover, cover, cv::Size(0, 0), sigma);
    cv::Mat grey, card;
    cover.convertTo(grey, CV_8U, -190.0, 225.0);
    cv::cvtColor(grey, card, cv::COLOR_GRAY2BGR);
    tarvotest::addNoise(card, 2.0, 5 + W);
    return card;
}

} // namespace

// Angles within 0.3 degrees from 1 to 24 MP, sharp or blurred, with the
// crossing anywhere in the central fifth of the picture and long marks at
// every fifth pitch.
TEST_F(FovScaleCard, AnglesFromCardsOfEverySize)
{
    struct Case { int W, H; double dx, dy, pitch, width, sigma; bool longMarks; };
    const Case cases[] = {
        {1152, 864, 0.0, 0.0, 24.0, 2.0, 0.0, false},   {1152, 864, 12.0, -7.0, 24.0, 2.0, 1.0, true},
        {1152, 864, 100.0, 80.0, 20.0, 2.0, 0.7, false}, {4000, 3000, 0.0, 0.0, 80.0, 6.0, 1.5, true},
        {4000, 3000, -350.0, 260.0, 64.0, 4.0, 0.0, false}, {6000, 4000, 37.0, 21.0, 120.0, 8.0, 2.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H << ", crossing off by " << c.dx << ", " << c.dy
                                        << ", blur " << c.sigma);
        const double cx = c.W / 2.0 + c.dx - 0.5, cy = c.H / 2.0 + c.dy - 0.5;
        const cv::Mat card = scaleCardAt(c.W, c.H, cx, cy, c.pitch, c.width, 0.4 * c.pitch,
                                         c.longMarks ? 0.9 * c.pitch : 0.4 * c.pitch, c.sigma);
        FovInput in(nullptr);
        in.externPara = false;
        in.scaAng = false;
        in.distance = float(0.6 * c.W / c.pitch);
        in.imgPath = save(QStringLiteral("card.png"), card);
        FovRun run = runFov(in);
        ASSERT_EQ(run.code, TARVO_OK);
        const double X = cx / c.pitch, Y = cy / c.pitch, D = in.distance;
        const double deg = 180.0 / CV_PI, tol = 0.3 / deg;
        EXPECT_NEAR(run.out->horizontalFov, 2 * std::atan(X / D), tol) << 2 * std::atan(X / D) * deg;
        EXPECT_NEAR(run.out->verticalFov, 2 * std::atan(Y / D), tol);
        EXPECT_NEAR(run.out->diagonalFov, 2 * std::atan(std::hypot(X, Y) / D), tol);
    }
}

TEST_F(FovScaleCard, CardsWithoutMarksOrCrossingFailAsNoScaleCard)
{
    cv::Mat rulersOnly = scaleCard(1280, 960, 640, 480, 2000, 16);  // no mark inside the picture
    cv::Mat blank(960, 1280, CV_8UC3, cv::Scalar(230, 230, 230));
    cv::Mat offCentre = blank.clone();                               // edges only far from the centre
    cv::rectangle(offCentre, cv::Rect(50, 50, 200, 100), cv::Scalar(20, 20, 20), cv::FILLED);
    cv::Mat tiny = scaleCard(40, 40, 20, 20, 10, 5);                  // too small for a card
    cv::Mat nearTop = scaleCard(1280, 960, 640, 480, 20, 16);
    nearTop = nearTop(cv::Rect(0, 200, 1280, 560)).clone();         // crossing moved near the top edge...
    cv::Mat shifted(960, 1280, CV_8UC3, cv::Scalar(225, 230, 235));
    nearTop(cv::Rect(0, 0, 1280, 560)).copyTo(shifted(cv::Rect(0, 400, 1280, 560)));  // ...then far below the centre
    struct Case
    {
        const char* name;
        cv::Mat card;
    } cases[] = {
        {"rulers without marks", rulersOnly},
        {"blank card", blank},
        {"no edge near the centre", offCentre},
        {"picture too small", tiny},
        {"crossing far from the centre", shifted},
    };
    for (const Case& c : cases) {
        FovInput in(nullptr);
        in.externPara = false;
        in.scaAng = false;
        in.distance = 30.0f;
        in.imgPath = save(QString::fromLatin1(c.name).replace(' ', '_') + ".png", c.card);
        expectRefusedUnwritten(in, TARVO_ERROR_FOV_NO_SCALE_CARD, c.name);
    }
}

// ---------------------------------------------------------------- angle card

TEST_F(FovAngleCard, AnglesFromTheCircle)
{
    struct Case
    {
        int W, H;
        cv::Point2f centre;
        float r;
        float minAngle;
    } cases[] = {
        {1280, 960, {640.0f, 480.0f}, 200.0f, 20.0f},
        {1280, 960, {652.5f, 471.0f}, 260.0f, 20.0f},
        {1000, 750, {495.0f, 380.0f}, 150.0f, 30.0f},
    };
    for (const Case& c : cases) {
        const cv::Mat card = angleCard(c.W, c.H, c.centre, c.r, c.r * 1.5f);
        FovInput in(nullptr);
        in.scaAng = true;
        in.externPara = true;  // the angle card takes precedence over typed values
        in.scaX = 1.0f;
        in.scaY = 1.0f;
        in.distance = 1.0f;
        in.minAngle = c.minAngle;
        in.imgPath = save(QStringLiteral("angle_%1_%2.png").arg(c.W).arg(c.r), card);
        FovRun run = runFov(in);
        ASSERT_EQ(run.code, TARVO_OK) << c.r;
        // The circle of radius r spans minAngle: a distance s from the
        // picture's edge spans 2 atan(s tan(minAngle / 2) / r).
        const double t = std::tan(c.minAngle * M_PI / 360.0);
        const double h = 2 * std::atan(c.centre.x * t / c.r);
        const double v = 2 * std::atan(c.centre.y * t / c.r);
        const double dg = 2 * std::atan(std::hypot(c.centre.x, c.centre.y) * t / c.r);
        EXPECT_NEAR(run.out->horizontalFov, h, 0.01 * h) << c.r;
        EXPECT_NEAR(run.out->verticalFov, v, 0.01 * v) << c.r;
        EXPECT_NEAR(run.out->diagonalFov, dg, 0.01 * dg) << c.r;
    }
}

TEST_F(FovAngleCard, CardsWithoutACircleFailAsNoAngleCard)
{
    // Circles smaller than the picture's middle: the rays start outside them.
    cv::Mat offCentre = angleCard(1280, 960, {200.0f, 200.0f}, 60.0f, 90.0f);
    const cv::Mat blank(960, 1280, CV_8UC3, cv::Scalar(235, 235, 235));
    const cv::Mat faint = angleCard(1280, 960, {640.0f, 480.0f}, 200.0f, 300.0f) * 0.08 + 200.0;  // contrast below 30
    struct Case
    {
        const char* name;
        cv::Mat card;
        float minAngle;
        int code;
    } cases[] = {
        {"circles away from the centre", offCentre, 20.0f, TARVO_ERROR_FOV_NO_ANGLE_CARD},
        {"blank card", blank, 20.0f, TARVO_ERROR_FOV_NO_ANGLE_CARD},
        {"faint circles", faint, 20.0f, TARVO_ERROR_FOV_NO_ANGLE_CARD},
        {"minimum angle 0", angleCard(1280, 960, {640.0f, 480.0f}, 200.0f, 300.0f), 0.0f, TARVO_ERROR_FOV_PARAM_NOT_SET},
        {"minimum angle 180", angleCard(1280, 960, {640.0f, 480.0f}, 200.0f, 300.0f), 180.0f,
         TARVO_ERROR_FOV_PARAM_NOT_SET},
    };
    for (const Case& c : cases) {
        FovInput in(nullptr);
        in.scaAng = true;
        in.externPara = false;
        in.minAngle = c.minAngle;
        in.imgPath = save(QString::fromLatin1(c.name).replace(' ', '_') + ".png", c.card);
        expectRefusedUnwritten(in, c.code, c.name);
    }
}

// Pictures that show no angle card are refused as such, even where the rays
// from the centre meet enough edges to put a circle through three of them.
TEST_F(FovAngleCard, PicturesWithoutTheCardAreRefused)
{
    // Blurred coloured discs on a light ground, some over the centre.
    const int W = 1280, H = 960;
    cv::Mat discs(H, W, CV_8UC3, cv::Scalar(225, 225, 225));
    cv::RNG rng(2026);
    for (int i = 0; i < 14; ++i) {
        const cv::Point c(rng.uniform(W / 4, 3 * W / 4), rng.uniform(H / 4, 3 * H / 4));
        cv::circle(discs, c, rng.uniform(40, 160),
                   cv::Scalar(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256)), cv::FILLED,
                   cv::LINE_AA);
    }
    cv::GaussianBlur(discs, discs, cv::Size(0, 0), 2.5);
    tarvotest::addNoise(discs, 1.5, 9);
    // One large disc centred in the picture: its edge is a circle about
    // the centre, but no thin line.
    cv::Mat disc(H, W, CV_8UC3, cv::Scalar(230, 230, 230));
    cv::circle(disc, cv::Point(W / 2, H / 2), 220, cv::Scalar(40, 90, 200), cv::FILLED, cv::LINE_AA);
    cv::circle(disc, cv::Point(W / 2, H / 2), 330, cv::Scalar(200, 60, 40), 30, cv::LINE_AA);
    cv::GaussianBlur(disc, disc, cv::Size(0, 0), 1.5);
    tarvotest::addNoise(disc, 1.5, 10);
    // Straight lines crossing the picture: every ray crosses them.
    cv::Mat lines(H, W, CV_8UC3, cv::Scalar(230, 230, 230));
    for (int k = -8; k <= 8; ++k)
        cv::line(lines, cv::Point(W / 2 + 70 * k - 400, 0), cv::Point(W / 2 + 70 * k + 400, H), cv::Scalar::all(20), 2);
    tarvotest::addNoise(lines, 1.5, 11);
    struct Case
    {
        const char* name;
        cv::Mat picture;
    } cases[] = {
        {"blurred coloured discs", discs},
        {"one centred disc and a thick ring", disc},
        {"slanted straight lines", lines},
    };
    for (const Case& c : cases) {
        FovInput in(nullptr);
        in.scaAng = true;
        in.externPara = false;
        in.minAngle = 20.0f;
        in.imgPath = save(QString::fromLatin1(c.name).replace(' ', '_') + ".png", c.picture);
        expectRefusedUnwritten(in, TARVO_ERROR_FOV_NO_ANGLE_CARD, c.name);
    }
}

TEST_F(FovAngleCard, LineWindowsRaysAndCircles)
{
    FovInput in(nullptr);
    in.minAngle = 20.0f;
    FovAlg alg(&in);
    std::unique_ptr<FovOutput> out(static_cast<FovOutput*>(alg.getOutput()));

    int k = -1;
    EXPECT_TRUE(alg.searchLineInWin({200, 200, 40, 45, 200, 200, 200, 200, 200, 200}, k));
    EXPECT_EQ(k, 2);
    EXPECT_FALSE(alg.searchLineInWin({100, 110, 120, 129, 100, 100, 100}, k));
    EXPECT_EQ(k, 6);
    EXPECT_FALSE(alg.searchLineInWin({}, k));
    EXPECT_EQ(k, 0);
    // A bright line on a dark ground is found the same way.
    EXPECT_TRUE(alg.searchLineInWin({10, 10, 10, 10, 10, 250, 250, 250, 10, 10}, k));
    EXPECT_EQ(k, 6);

    cv::Point2f c;
    float r = 0.0f;
    alg.calCircleBy3Pts(0, 0, 2, 0, 0, 2, c, r);
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.y, 1.0f);
    EXPECT_FLOAT_EQ(r, std::sqrt(2.0f));
    alg.calCircleBy3Pts(0, 0, 1, 1, 2, 2, c, r);  // one straight line: no finite circle
    EXPECT_FALSE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(r));

    alg.calFovByCircle(200.0f, 640.0f, 480.0f);
    EXPECT_NEAR(out->horizontalFov, 1.0274f, 1e-4);
    EXPECT_NEAR(out->verticalFov, 0.8007f, 1e-4);
    EXPECT_NEAR(out->diagonalFov, 1.2286f, 1e-4);

    // Crossings along a ray: lines at columns 100, 102 and 150 of a row; the
    // second lies within 3 pixels of the first and is dropped.
    cv::Mat grey(50, 300, CV_8U, cv::Scalar(220));
    for (int x : {100, 102, 150})
        grey.at<uchar>(20, x) = 20;
    int count = 0;
    std::vector<cv::Point> crossings;
    alg.searchLinesOnRay(grey, 0, 20, 299, 20, count, crossings);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(crossings, (std::vector<cv::Point>{{100, 20}, {150, 20}}));
    // The same ray walked from its right end runs outward from there.
    alg.searchLinesOnRay(grey, 299, 20, 0, 20, count, crossings);
    EXPECT_EQ(crossings, (std::vector<cv::Point>{{150, 20}, {102, 20}}));
    // One line only: no crossing list.
    cv::Mat single(50, 300, CV_8U, cv::Scalar(220));
    single.at<uchar>(20, 150) = 20;
    alg.searchLinesOnRay(single, 0, 20, 299, 20, count, crossings);
    EXPECT_TRUE(crossings.empty());
    // A vertical segment is sampled from its start outward.
    cv::Mat column(300, 50, CV_8U, cv::Scalar(220));
    column.at<uchar>(100, 20) = 20;
    column.at<uchar>(200, 20) = 20;
    alg.searchLinesOnRay(column, 20, 299, 20, 0, count, crossings);
    EXPECT_EQ(crossings, (std::vector<cv::Point>{{20, 200}, {20, 100}}));
    // A segment shorter than two pixels gives nothing.
    alg.searchLinesOnRay(grey, 5, 5, 6, 6, count, crossings);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(crossings.empty());
}

namespace {

// Angle card as a camera sees it: dark (or, with LIGHT, light) circles of
// line width LINEW about C, drawn by their cover of each pixel (4 x 4
// samples, pixel centres at whole numbers), blurred by BLUR and with noise.
cv::Mat ringCard(int W, int H, cv::Point2d c, const std::vector<double>& radii, double lineW, double blur,
                 bool light, unsigned seed)
{
    cv::Mat cover(H, W, CV_32F, cv::Scalar(0));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double d0 = std::hypot(x - c.x, y - c.y);
            if (std::none_of(radii.begin(), radii.end(),
                             [&](double r) { return std::fabs(d0 - r) < lineW / 2 + 1.5; }))
                continue;
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double d = std::hypot(x - 0.375 + 0.25 * sx - c.x, y - 0.375 + 0.25 * sy - c.y);
                    n += std::any_of(radii.begin(), radii.end(), [&](double r) { return std::fabs(d - r) <= lineW / 2; });
                }
            cover.at<float>(y, x) = n / 16.0f;
        }
    if (blur > 0)
        cv::GaussianBlur(cover, cover, cv::Size(0, 0), blur);
    cv::Mat grey, card;
    if (light)
        cover.convertTo(grey, CV_8U, 190.0, 40.0);
    else
        cover.convertTo(grey, CV_8U, -210.0, 235.0);
    cv::cvtColor(grey, card, cv::COLOR_GRAY2BGR);
    tarvotest::addNoise(card, 1.5, seed);
    return card;
}

} // namespace

// The angle card at 1280 x 960 with its circle centred in the picture (or
// a few pixels off): thin and thick, sharp and blurred lines, dark or light.
// The angles count from the picture's edges, so X = W / 2 for a centred
// circle; every angle within a tenth of a degree. (Points taken at whole
// pixels inside the line were off by up to 0.19 degree on these cards.)
TEST_F(FovAngleCard, AnglesWithinATenthOfADegreeOnDrawnCircles)
{
    struct Case { double dx, dy, r, lineW, blur; float minAngle; bool light; };
    const Case cases[] = {
        {0, 0, 200, 2, 0, 20, false},     {0, 0, 200, 3, 0.8, 20, false},  {0, 0, 250, 2, 0.7, 20, false},
        {0, 0, 300, 4, 1.0, 30, false},   {5.3, -3.7, 220, 2.5, 0.6, 20, false},
        {0, 0, 180, 1.5, 0.5, 20, false}, {0, 0, 400, 3, 0.8, 40, false},  {-2.5, 1.5, 260, 5, 1.5, 25, false},
        {0, 0, 240, 2.5, 0.7, 20, true},
    };
    const int W = 1280, H = 960;
    int seed = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << ", line " << c.lineW << ", blur " << c.blur << ", off by "
                                        << c.dx << ", " << c.dy << (c.light ? ", light line" : ""));
        const cv::Point2d centre(W / 2.0 - 0.5 + c.dx, H / 2.0 - 0.5 + c.dy);
        FovInput in(nullptr);
        in.scaAng = true;
        in.minAngle = c.minAngle;
        in.imgPath = save(QStringLiteral("ring.png"), ringCard(W, H, centre, {c.r, 1.5 * c.r}, c.lineW, c.blur,
                                                               c.light, unsigned(seed++)));
        FovRun run = runFov(in);
        ASSERT_EQ(run.code, TARVO_OK);
        const double t = std::tan(c.minAngle * CV_PI / 360.0), deg = 180.0 / CV_PI;
        const double X = centre.x + 0.5, Y = centre.y + 0.5;
        EXPECT_NEAR(run.out->horizontalFov * deg, 2 * std::atan(X * t / c.r) * deg, 0.1);
        EXPECT_NEAR(run.out->verticalFov * deg, 2 * std::atan(Y * t / c.r) * deg, 0.1);
        EXPECT_NEAR(run.out->diagonalFov * deg, 2 * std::atan(std::hypot(X, Y) * t / c.r) * deg, 0.1);
    }
}
