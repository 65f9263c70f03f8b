// Correction of pictures with known radial distortion, the local-distortion
// tables and the failure codes of the distortion frame.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "ImageFolderFixture.h"
#include "TestSupport.h"
#include "distortion/DistortCoefFit.h"
#include "distortion/DistortCorrectAlg.h"
#include "distortion/DistortState.h"
#include "distortion/QDistortLib.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

// A smooth picture (odd size, so the working picture is the picture itself).
cv::Mat smoothPicture(int w, int h)
{
    // Three channels carry different signals: v, its mirror 255 - v, and a flattened v / 2 + 30,
    // so a swapped channel shows up as a difference.
    cv::Mat img(h, w, CV_8UC3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The amplitudes add up to 100, so v stays within 28 to 228 and none of the three
            // channels is clipped. The long periods keep neighbouring pixels close, which keeps
            // interpolation errors small.
            const double v = 128 + 60 * std::sin(x / 17.0) * std::cos(y / 13.0) + 40 * std::cos((x + y) / 29.0);
            img.at<cv::Vec3b>(y, x) = cv::Vec3b(cv::saturate_cast<uchar>(v), cv::saturate_cast<uchar>(255 - v),
                                                cv::saturate_cast<uchar>(v * 0.5 + 30));
        }
    }
    return img;
}

// Distorts ORIGINAL so that the correction with the model maps it back: the
// distorted picture at normalised radius rd shows the original at
// undistort(rd) (both about the centre, normalised by the corner radius).
cv::Mat distort(const cv::Mat& original, const std::function<double(double)>& undistort)
{
    // For an odd size this is the exact middle pixel: 401 x 301 gives (200, 150) and a corner
    // radius of 250.
    const int cx = (original.cols - 1) / 2, cy = (original.rows - 1) / 2;
    const double rmax = std::sqrt(double(cx) * cx + double(cy) * cy);
    cv::Mat mapX(original.size(), CV_32F), mapY(original.size(), CV_32F);
    for (int y = 0; y < original.rows; ++y) {
        for (int x = 0; x < original.cols; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double rho = std::sqrt(dx * dx + dy * dy);
            // The factor stretches the offset from the centre, so direction is kept and only the
            // length changes. With (r + 0.1 r^3) / 1.1 a pixel 125 px out has r = 0.5, gives
            // 0.4659 and reads the original 116.5 px out. The centre itself would divide by zero
            // and keeps its place.
            const double scale = rho > 0 ? undistort(rho / rmax) * rmax / rho : 1.0;
            mapX.at<float>(y, x) = float(cx + dx * scale);
            mapY.at<float>(y, x) = float(cy + dy * scale);
        }
    }
    cv::Mat out;
    // remap pulls: each output pixel reads the original at its map position. Positions beyond the
    // picture repeat the edge pixel, so no black border enters the distorted picture.
    cv::remap(original, out, mapX, mapY, cv::INTER_CUBIC, cv::BORDER_REPLICATE);
    return out;
}

// Runs the correction alone through CallAlg and hands the output over to the caller, who owns it
// through the returned pointer. A failed run still comes back as an output with its code in
// reErrCode, so callers check that before touching correctedImg.
std::unique_ptr<DistortOutput> correctOnly(const QString& path, int model, const std::vector<float>& para)
{
    DistortInput in;
    in.imgPath = path;
    in.corrMe = model;
    in.onlyCorrectPara = para;
    // This entry type makes the run take its coefficients from onlyCorrectPara instead of
    // analysing a chart.
    in.entryType = 1;
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    EXPECT_NE(out, nullptr);
    return std::unique_ptr<DistortOutput>(static_cast<DistortOutput*>(out));
}

// Largest difference inside the central part (radius below 0.55 of the corner
// radius, where every model above samples inside the distorted picture).
int centralDifference(const cv::Mat& a, const cv::Mat& b)
{
    // Same centre and corner radius as in distort(), so 0.55 means the same circle in both. Both
    // pictures must be 8-bit, three-channel and of equal size, because b is read at the indices of
    // a.
    const int cx = (a.cols - 1) / 2, cy = (a.rows - 1) / 2;
    const double rmax = std::sqrt(double(cx) * cx + double(cy) * cy);
    int worst = 0;
    for (int y = 6; y < a.rows - 6; ++y) {
        for (int x = 6; x < a.cols - 6; ++x) {
            // For 401 x 301 the circle has a radius of 137.5 px and ends about 12 px short of the
            // top and bottom, so there it is the circle, not the margin of 6, that limits the
            // comparison.
            if (std::hypot(x - cx, y - cy) > 0.55 * rmax)
                continue;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(a.at<cv::Vec3b>(y, x)[c]) - int(b.at<cv::Vec3b>(y, x)[c])));
        }
    }
    return worst;
}

// Supplies the tests below with save() and dir for their picture files.
class DistortionCorrect : public ImageFolderTest
{
};

// Round trip: a picture distorted by a known formula, then corrected with the matching
// coefficients, must come back as the original within the grey-level tolerance.
TEST_F(DistortionCorrect, KnownDistortionIsCorrectedBack)
{
    const cv::Mat original = smoothPicture(401, 301);
    struct Case { const char* name; int model; std::vector<float> para; std::function<double(double)> undistort; };
    // The scale s is f / 1.1 with f = tan(10k) / (10k). For k = 0.05 f is about 1.0926 and s about
    // 0.9933.
    const double k = 0.05, s = std::tan(10 * k) / (10 * k) / 1.1;
    // In each case para is what the library receives and undistort is the same model written out
    // in double. The polynomials are divided by their value at r = 1, for example 1 + 0.12 - 0.05
    // = 1.07, so that the corner maps onto the corner.
    const std::vector<Case> cases = {
        {"third order, pincushion", 3, {0.1f}, [](double r) { return (r + 0.1 * r * r * r) / 1.1; }},
        {"third order, barrel", 3, {-0.15f}, [](double r) { return (r - 0.15 * r * r * r) / 0.85; }},
        {"fifth order", 5, {0.12f, -0.05f}, [](double r) { return (r + 0.12 * std::pow(r, 3) - 0.05 * std::pow(r, 5)) / 1.07; }},
        // Tangent: the distorted picture at rd shows the original at
        // T(rd s) / f, T the tangent model, f = T(1).
        {"tangent", 0, {float(k), float(s)}, [k, s](double r) {
             // Dividing by f, the model's value at 1, expresses the result in units of the corner
             // radius, as distort() expects.
             const double f = std::tan(10 * k) / (10 * k);
             return std::tan(10 * k * r * s) / (10 * k) / f;
         }},
    };
    for (const Case& c : cases) {
        const QString path = save(QStringLiteral("distorted.png"), distort(original, c.undistort));
        auto out = correctOnly(path, c.model, c.para);
        ASSERT_EQ(out->reErrCode, TARVO_OK) << c.name;
        EXPECT_EQ(out->entryType, 1);
        ASSERT_NE(out->correctedImg, nullptr) << c.name;
        // The Mat is a view of the pixels held by out, so out has to live until the comparison is
        // done.
        const cv::Mat corrected = cv::cvarrToMat(out->correctedImg);
        // An odd-sized picture is not enlarged, so sizes must agree. This is asserted because
        // centralDifference() indexes both pictures alike.
        ASSERT_EQ(corrected.size(), original.size()) << c.name;
        // The picture is interpolated and rounded to 8 bits twice, once when distorting and once
        // when correcting, hence the allowance of two grey levels.
        EXPECT_LE(centralDifference(corrected, original), 2) << c.name;
    }
}

// The tabulated map against the ray-by-ray computation (angle and length of
// every pixel, the source point at the model's length on the same ray): the
// same point within 0.001 pixel wherever the sample lies inside, and the
// same pixels left black.
TEST(DistortionMaps, TabulatedMapMatchesThePerPixelRay)
{
    // Odd sizes put the centre on a pixel, (600, 400), with a corner radius of about 721.1 px.
    const int W = 1201, H = 801, cx = 600, cy = 400;
    const double rmax = std::hypot(600.0, 400.0);
    const float rm = float(rmax);
    const float kPos = 0.05f, kNeg = -0.12f, s = 0.97f;
    // Coefficients run from the highest power down to the constant: 0.01 u^5 - 0.02 u^4 + 0.03 u^3
    // - 0.08 u^2 + u. The zero constant keeps the centre fixed.
    const std::vector<float> inverse = {0.01f, -0.02f, 0.03f, -0.08f, 1.0f, 0.0f};
    // The factor f scales the normalised radius to u, and length turns u into the source distance
    // in pixels, or returns false where the model has none. The lambdas refer to the locals above,
    // so they must not outlive this function.
    struct Case { const char* name; float f; DistortCorrectAlg::SourceLength length; } cases[] = {
        {"atan side", tanDistortModel(kPos, 1.0f), [&](float u, float& l) {
             // At the corner u equals f, the arc tangent undoes the tangent and l is rm / 0.97,
             // about 743 px. That lies outside the picture, so this case has black corners.
             l = std::atan(10 * kPos * u) / (10 * kPos) * rm / s;
             return true;
         }},
        {"tan side with its pole", 1.6f, [&](float u, float& l) {
             // The tangent has no value from 10 |k| u = pi / 2 on. With k = -0.12 that is u =
             // 1.309, and with f = 1.6 it is reached about 590 px from the centre, well inside the
             // picture.
             if (std::fabs(10 * kNeg * u) >= 1.5707963f)
                 return false;
             // The negative k appears in the argument and the divisor, so the signs cancel and the
             // length is positive.
             l = std::tan(10 * kNeg * u) / (10 * kNeg) * rm / s;
             return true;
         }},
        {"polynomial", 1.1f, [&](float u, float& l) {
             l = rm * polyHorner(inverse, u);
             return true;
         }},
    };
    for (const Case& c : cases) {
        cv::Mat mapX, mapY;
        DistortCorrectAlg::radialMaps(W, H, cx, cy, rmax, c.f, c.length, mapX, mapY);
        double worst = 0.0;
        int blackMismatch = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                float angle, rho, sx = float(x), sy = float(y);
                cartesianToPolar(float(x - cx), float(y - cy), angle, rho);
                float l = 0.0f;
                bool inside = true;
                // The centre has no direction, so it keeps its own coordinates and the length
                // function is not asked.
                if (x != cx || y != cy) {
                    // On false l stays 0 and the point falls on the centre. That is harmless for
                    // the comparison, since inside is already false and the centre is far from the
                    // edge tolerance below.
                    inside = c.length(rho / rm * c.f, l);
                    polarToCartesian(angle, l, sx, sy);
                    sx += float(cx);
                    sy += float(cy);
                }
                // Bilinear sampling needs a right and a lower neighbour, so x = 1200 in a width of
                // 1201 no longer counts. The sign is tested first because int() would turn -0.5
                // into 0.
                inside = inside && sx >= 0.0f && sy >= 0.0f && int(sx) + 1 < W && int(sy) + 1 < H;
                // A negative x in the map marks a pixel that is to stay black.
                const bool mapped = mapX.at<float>(y, x) >= 0.0f;
                // A sample within a hair of the picture's edge may fall either side.
                const bool nearEdge = std::fabs(sx) < 1e-3 || std::fabs(sy) < 1e-3 || std::fabs(sx - (W - 2)) < 2e-3
                    || std::fabs(sy - (H - 2)) < 2e-3 || std::fabs(sx - (W - 1)) < 2e-3 || std::fabs(sy - (H - 1)) < 2e-3;
                // When the two sides disagree there is no pair of positions to measure, so the
                // pixel is counted, unless it lies at the edge, and then skipped.
                if (inside != mapped) {
                    if (!nearEdge)
                        ++blackMismatch;
                    continue;
                }
                if (inside)
                    worst = std::max(worst, double(std::hypot(mapX.at<float>(y, x) - sx, mapY.at<float>(y, x) - sy)));
            }
        }
        EXPECT_LT(worst, 0.001) << c.name;
        EXPECT_EQ(blackMismatch, 0) << c.name;
    }
}

TEST_F(DistortionCorrect, NeutralModelsKeepThePictureAndEvenSizesGrowByOne)
{
    // With coefficients that do nothing, what remains visible is the enlargement from even to odd
    // size, which gives the picture a middle pixel at (50, 40).
    const cv::Mat even = smoothPicture(100, 80);
    const QString path = save(QStringLiteral("even.png"), even);
    for (int model : {0, 3}) {
        auto out = correctOnly(path, model, model == 0 ? std::vector<float>{0.0f, 1.0f} : std::vector<float>{0.0f});
        ASSERT_EQ(out->reErrCode, TARVO_OK) << model;
        const cv::Mat corrected = cv::cvarrToMat(out->correctedImg);
        EXPECT_EQ(corrected.cols, 101);
        EXPECT_EQ(corrected.rows, 81);
        cv::Mat work;
        cv::resize(even, work, cv::Size(101, 81), 0, 0, cv::INTER_LINEAR);
        // Leaves out two pixels on every side, since the last column and row have no neighbour to
        // interpolate with and come out black.
        const cv::Rect inner(2, 2, 97, 77);
        cv::Mat diff;
        cv::absdiff(corrected(inner), work(inner), diff);
        double worst = 0;
        // minMaxLoc needs a single channel, so the three channels are laid side by side first.
        cv::minMaxLoc(diff.reshape(1), nullptr, &worst);
        EXPECT_LE(worst, 1.0) << model;
    }
}

TEST_F(DistortionCorrect, BadParametersGiveCodesNotCrashes)
{
    const QString path = save(QStringLiteral("pic.png"), smoothPicture(41, 31));
    // One pixel is its own centre and corner, so the radius used for normalising is 0.
    const QString tiny = save(QStringLiteral("tiny.png"), cv::Mat(1, 1, CV_8UC3, cv::Scalar(9, 9, 9)));
    const float nan = std::nanf("");
    struct Case { const char* name; QString file; int model; std::vector<float> para; TARVORETURN code; };
    // A wrong number of values, an unknown model or an unreadable picture gives FAILED; values
    // that are present but unusable give INVALID_PARAM. For k = 0.2 the tangent's argument at the
    // corner is 2, beyond pi / 2.
    const std::vector<Case> cases = {
        {"third order without k1", path, 3, {}, TARVO_ERROR_FAILED},
        {"fifth order with one value", path, 5, {0.1f}, TARVO_ERROR_FAILED},
        {"tangent with one value", path, 0, {0.1f}, TARVO_ERROR_FAILED},
        {"unknown model", path, 7, {0.1f, 1.0f}, TARVO_ERROR_FAILED},
        {"scale 0", path, 0, {0.05f, 0.0f}, TARVO_ERROR_INVALID_PARAM},
        {"negative scale", path, 0, {0.05f, -1.0f}, TARVO_ERROR_INVALID_PARAM},
        {"tangent beyond its pole", path, 0, {0.2f, 1.0f}, TARVO_ERROR_INVALID_PARAM},
        {"k not a number", path, 0, {nan, 1.0f}, TARVO_ERROR_INVALID_PARAM},
        {"polynomial not a number", path, 3, {nan}, TARVO_ERROR_INVALID_PARAM},
        {"zero radius", tiny, 3, {0.1f}, TARVO_ERROR_INVALID_PARAM},
        {"missing picture", dir.filePath(QStringLiteral("none.png")), 3, {0.1f}, TARVO_ERROR_FAILED},
    };
    for (const Case& c : cases) {
        auto out = correctOnly(c.file, c.model, c.para);
        EXPECT_EQ(out->reErrCode, c.code) << c.name;
        EXPECT_EQ(out->correctedImg, nullptr) << c.name;
    }
    // Only the first value counts for the third order.
    EXPECT_EQ(correctOnly(path, 3, {0.1f, 5.0f, 7.0f})->reErrCode, TARVO_OK);
}

TEST(DistortionTables, LocalDistortionAndCurvature)
{
    DistortInput in;
    QDistortLib lib(&in);
    DistortCorrectAlg corr(&lib);
    // The three sets are the third-order coefficient, the third and fifth together, and the
    // tangent k with its scale.
    ASSERT_EQ(corr.genLGDResult({{0.1f}, {0.1f, 0.0f}, {0.0f, 1.0f}}), TARVO_OK);
    const auto& t = lib.m_pOutput->lgdRes;
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0], std::vector<float>(7, 0.0f));
    // Column 0 is the radius, columns 1 to 3 the shift ru - rd of each model, and columns 4 to 6
    // the shift in percent of ru: at radius 1 the third order gives ru = 1.1 and (1 - 1.1) / 1.1 =
    // -9.0909 %.
    const std::vector<float> expected = {1.0f, 0.1f, 0.1f, 0.0f, -9.0909f, -9.0909f, 0.0f};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(t[10][i], expected[i], 1e-4) << i;
    EXPECT_NEAR(t[5][0], 0.5f, 1e-6);

    // Tangent and atan branches follow the sign of c3.
    ASSERT_EQ(corr.genLGDResult({{-0.2f}, {-0.2f, 0.0f}, {-0.05f, 0.8f}}), TARVO_OK);
    // With k = -0.05 and radius 0.5 this is atan(-0.25) / -0.5 = 0.48996, a shift of about -0.01.
    // The scale 0.8 does not enter the table.
    const float ruT = std::atan(10 * -0.05f * 0.5f) / (10 * -0.05f);
    EXPECT_NEAR(lib.m_pOutput->lgdRes[5][3], ruT - 0.5f, 1e-6);

    ASSERT_EQ(corr.genLGDCurvature({{0.1f}, {0.1f, 0.02f}, {0.0f, 1.0f}}), TARVO_OK);
    const auto& c = lib.m_pOutput->lgdRes2;
    ASSERT_EQ(c.size(), 10u);
    EXPECT_NEAR(c[0][0], 0.02f, 1e-6);
    EXPECT_NEAR(c[9][0], 0.92f, 1e-5);
    // The columns are second derivatives: 0.1 r^3 gives 0.6 r and 0.02 r^5 adds 0.4 r^3. A tangent
    // k of 0 is a straight line, so its two columns are 0.
    for (const auto& row : c) {
        EXPECT_EQ(row[3], 0.0f);
        EXPECT_EQ(row[6], 0.0f);
        EXPECT_NEAR(row[1], 0.6f * row[0], 1e-6);
        EXPECT_NEAR(row[2], 0.6f * row[0] + 0.4f * row[0] * row[0] * row[0], 1e-6);
    }
    ASSERT_EQ(corr.genLGDCurvature({{0.1f}, {0.1f, 0.0f}, {0.1f, 1.0f}}), TARVO_OK);
    const float r = lib.m_pOutput->lgdRes2[3][0];
    // Second derivative of tan(a r) / a, which is 2 a sin / cos^3; here a = 10 * 0.1 = 1.
    EXPECT_NEAR(lib.m_pOutput->lgdRes2[3][3], 2 * 1.0 * std::sin(r) / std::pow(std::cos(r), 3), 1e-5);

    // Missing or short sets: -1 and the tables stay as they were.
    const auto before = lib.m_pOutput->lgdRes;
    EXPECT_EQ(corr.genLGDResult({{}, {0.1f, 0.0f}, {0.0f, 1.0f}}), TARVO_ERROR_FAILED);
    EXPECT_EQ(corr.genLGDResult({{0.1f}, {0.1f}, {0.0f, 1.0f}}), TARVO_ERROR_FAILED);
    EXPECT_EQ(corr.genLGDCurvature({{0.1f}, {0.1f, 0.0f}}), TARVO_ERROR_FAILED);
    EXPECT_EQ(lib.m_pOutput->lgdRes, before);
    // The output belongs to the test and goes last, because t and c refer to tables inside it.
    delete lib.getOutput();
}

TEST(DistortionTables, SmallHelpers)
{
    EXPECT_EQ(linspace(0, 1, 1), std::vector<float>{});
    // Both ends are included, so ten points have nine steps of 1/9.
    const auto l = linspace(0, 1, 10);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l.back(), 1.0f);
    EXPECT_NEAR(l[1], 1.0f / 9.0f, 1e-7);
    // An empty polynomial gives a zero for each position instead of an empty result.
    EXPECT_EQ(polyHorner(std::vector<float>{}, std::vector<float>{1, 2}), (std::vector<float>{0, 0}));
    // Highest power first: 2 * 9 + 0 * 3 + 1 = 19.
    EXPECT_EQ(polyHorner(std::vector<float>{2, 0, 1}, std::vector<float>{3}), (std::vector<float>{19}));
    std::vector<float> inv;
    // Input is rd + 0.1 rd^3, highest power first; the six values returned form a polynomial of
    // degree five. It can only approximate the true inverse, hence the wide tolerance below.
    ASSERT_TRUE(DistortCorrectAlg::inverseDistortPoly({0.1f, 0.0f, 1.0f, 0.0f}, inv));
    ASSERT_EQ(inv.size(), 6u);
    // rd + 0.1 rd^3 = 0.55 at rd of about 0.535.
    EXPECT_NEAR(polyHorner(inv, 0.55f), 0.5352f, 2e-3);

    cv::Mat img(2, 2, CV_8UC3, cv::Scalar(0, 0, 0));
    img.at<cv::Vec3b>(0, 1) = cv::Vec3b(100, 100, 100);
    const cv::Scalar mid = bilinearInterp(img, 2, 2, 0.5f, 0.0f);
    EXPECT_NEAR(mid[0], 50.0, 1e-9);
    // The pixel at this position holds 100, so the 0 comes from the missing right neighbour and
    // not from the picture.
    EXPECT_EQ(bilinearInterp(img, 2, 2, 1.0f, 0.0f)[0], 0.0);   // last column: black
    EXPECT_EQ(bilinearInterp(img, 2, 2, -0.5f, 0.0f)[0], 0.0);  // outside: black
}

} // namespace
