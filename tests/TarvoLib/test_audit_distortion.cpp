// Independent known-answer checks of the distortion road (kind 7): grid
// photographs taken through a lens of known radial distortion, run from the
// picture file through CallAlg, and pictures that must fail with a code.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "DotPatternInput.h"
#include "DotPatternOutput.h"
#include "ImageFolderFixture.h"
#include "RecordingNotifier.h"
#include "distortion/DistortCoefFit.h"
#include "distortion/DistortState.h"

#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace {

// Picture 1600 x 1200, centre crossing at (800, 600): the distance from it to
// the farthest picture corner (the normalising radius of the whole-picture
// ROI) is 1000.
const int kW = 1600, kH = 1200, kPitch = 50, kHalfCols = 14, kHalfRows = 11;
const double kCx = 800.0, kCy = 600.0, kR = 1000.0;

// A lens maps the normalised radius rd in the photograph to the normalised
// radius ru of the chart point it shows.
using Lens = std::function<double(double)>;

Lens cubicLens(double k1)
{
    return [k1](double rd) { return rd + k1 * rd * rd * rd; };
}

cv::Point2d chartOf(const Lens& lens, double x, double y)
{
    const double dx = x - kCx, dy = y - kCy;
    const double rd = std::hypot(dx, dy) / kR;
    if (rd == 0.0)
        return cv::Point2d(kCx, kCy);
    const double s = lens(rd) / rd;
    return cv::Point2d(kCx + dx * s, kCy + dy * s);
}

// Photograph position of the chart point (x, y): the lens inverted by bisection.
cv::Point2d photoOf(const Lens& lens, double x, double y)
{
    const double dx = x - kCx, dy = y - kCy;
    const double ru = std::hypot(dx, dy) / kR;
    if (ru == 0.0)
        return cv::Point2d(kCx, kCy);
    double lo = 0.0, hi = 2.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        (lens(mid) < ru ? lo : hi) = mid;
    }
    const double rd = 0.5 * (lo + hi);
    return cv::Point2d(kCx + dx * rd / ru, kCy + dy * rd / ru);
}

// Dark 3-pixel grid lines, pitch 50, 29 x 23 crossings with a light margin,
// photographed through LENS; 4 x 4 samples a pixel.
cv::Mat gridPhoto(const Lens& lens)
{
    const double reachX = kHalfCols * kPitch + 20.0, reachY = kHalfRows * kPitch + 20.0;
    cv::Mat img(kH, kW, CV_8UC3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            int dark = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const cv::Point2d u = chartOf(lens, x - 0.375 + 0.25 * sx, y - 0.375 + 0.25 * sy);
                    const double fx = u.x - kCx - kPitch * std::round((u.x - kCx) / kPitch);
                    const double fy = u.y - kCy - kPitch * std::round((u.y - kCy) / kPitch);
                    if (std::fabs(u.x - kCx) <= reachX && std::fabs(u.y - kCy) <= reachY
                        && (std::fabs(fx) <= 1.5 || std::fabs(fy) <= 1.5))
                        ++dark;
                }
            }
            const uchar v = cv::saturate_cast<uchar>(230.0 - 200.0 * dark / 16.0);
            img.at<cv::Vec3b>(y, x) = cv::Vec3b(v, v, v);
        }
    }
    return img;
}

// Chessboard of 50-pixel squares with a corner at the picture centre,
// photographed through LENS (one sample a pixel, a quarter pixel off the
// pixel grid), one pixel larger than the grid pictures in each direction.
cv::Mat chessPhoto(const Lens& lens)
{
    cv::Mat img(kH + 1, kW + 1, CV_8UC3);
    for (int y = 0; y <= kH; ++y) {
        for (int x = 0; x <= kW; ++x) {
            const cv::Point2d u = chartOf(lens, x, y);
            const int i = int(std::floor((u.x - kCx + 0.25) / kPitch)), j = int(std::floor((u.y - kCy + 0.25) / kPitch));
            img.at<cv::Vec3b>(y, x) = ((i + j) & 1) ? cv::Vec3b(20, 20, 20) : cv::Vec3b(235, 235, 235);
        }
    }
    return img;
}

// SMIA TV distortion of the photographed chart: B the height of the centre
// column between the outermost rows, A the mean height of the outermost
// columns between them.
double smiaOf(const Lens& lens)
{
    auto y = [&](int i, int j) { return photoOf(lens, kCx + i * kPitch, kCy + j * kPitch).y; };
    const double B = y(0, kHalfRows) - y(0, -kHalfRows);
    const double A1 = y(-kHalfCols, kHalfRows) - y(-kHalfCols, -kHalfRows);
    const double A2 = y(kHalfCols, kHalfRows) - y(kHalfCols, -kHalfRows);
    return 100.0 * ((A1 + A2) / 2.0 - B) / B;
}

struct DistortRun
{
    TARVORETURN callCode = -99;
    std::unique_ptr<DistortOutput> out;
};

DistortRun analyse(const QString& path, int picType, int corrMe, const QVariantList& roiList = QVariantList())
{
    DistortInput in;
    in.imgPath = path;
    in.picType = picType;
    in.corrMe = corrMe;
    in.entryType = 0;
    in.autoManualType = roiList.isEmpty() ? 0 : 1;
    in.roiList = roiList;
    ObjectBase* out = nullptr;
    DistortRun run;
    run.callCode = CallAlg(&in, &out);
    run.out.reset(static_cast<DistortOutput*>(out));
    return run;
}

QVariantList roiEntry(const QStringList& items)
{
    return QVariantList{QVariant(items)};
}

float tangentModel(float k, float r)
{
    if (k == 0.0f)
        return r;
    return k > 0.0f ? float(std::tan(10.0 * k * r) / (10.0 * k)) : float(std::atan(10.0 * k * r) / (10.0 * k));
}

class AuditDistortion : public ImageFolderTest
{
protected:
    RecordingNotifier rec;
    void SetUp() override { setNotifier(&rec); }
    void TearDown() override { setNotifier(nullptr); }
};

} // namespace

// One lens of each kind: the TV distortion, the three coefficient sets, both
// tables and the other output fields agree with the lens and with one
// another (pincushion positive everywhere, barrel negative).
TEST_F(AuditDistortion, GridPhotographThroughAKnownLens)
{
    struct Case { const char* name; double k1; };
    for (const Case& c : {Case{"pincushion", -0.06}, Case{"barrel", 0.06}}) {
        SCOPED_TRACE(c.name);
        const Lens lens = cubicLens(c.k1);
        const QString path = save(QStringLiteral("grid.png"), gridPhoto(lens));
        const DistortRun run = analyse(path, PIC_GRID, CORR_THIRD_ORDER);
        EXPECT_EQ(run.callCode, TARVO_OK);
        ASSERT_TRUE(run.out);
        const DistortOutput& o = *run.out;
        ASSERT_EQ(o.reErrCode, TARVO_OK);
        EXPECT_EQ(o.imgRoute, path);
        EXPECT_EQ(o.entryType, 0);
        EXPECT_EQ(o.corMe, CORR_THIRD_ORDER);
        EXPECT_EQ(o.roiArea.width, 0);

        // SMIA TV distortion with its sign: the sides of a pincushion picture
        // are taller than its centre column.
        const double smia = smiaOf(lens);
        EXPECT_GT(std::fabs(smia), 2.0);
        EXPECT_NEAR(o.distortType, smia, 0.1);
        EXPECT_EQ(o.distortType > 0.0f, c.k1 < 0.0);

        // Coefficient sets [k1], [h1, h2], [k, s]: each model reproduces the
        // lens's radial shift ru - rd within a few thousandths.
        ASSERT_EQ(o.corrCoefs.size(), 3u);
        ASSERT_EQ(o.corrCoefs[0].size(), 1u);
        ASSERT_EQ(o.corrCoefs[1].size(), 2u);
        ASSERT_EQ(o.corrCoefs[2].size(), 2u);
        const float k1 = o.corrCoefs[0][0], h1 = o.corrCoefs[1][0], h2 = o.corrCoefs[1][1];
        const float k = o.corrCoefs[2][0], s = o.corrCoefs[2][1];
        EXPECT_NEAR(k1, c.k1, 0.05 * std::fabs(c.k1));
        for (double r : {0.3, 0.5, 0.7, 0.85}) {
            const double shift = lens(r) - r;
            EXPECT_NEAR(k1 * r * r * r, shift, 0.003) << r;
            EXPECT_NEAR(h1 * r * r * r + h2 * std::pow(r, 5), shift, 0.003) << r;
            EXPECT_NEAR(tangentModel(k, float(r)) - r, shift, 0.004) << r;
        }
        EXPECT_EQ(k > 0.0f, c.k1 > 0.0);
        EXPECT_NEAR(s, tangentModel(k, 1.0f) / 1.1f, 1e-5);

        // Local distortion table: a row of zeros, then rd = 0.1 ... 1.0 with
        // ru - rd and 100 (rd - ru) / ru of each model.
        ASSERT_EQ(o.lgdRes.size(), 11u);
        EXPECT_EQ(o.lgdRes[0], std::vector<float>(7, 0.0f));
        for (int i = 1; i <= 10; ++i) {
            const std::vector<float>& row = o.lgdRes[size_t(i)];
            ASSERT_EQ(row.size(), 7u);
            const double rd = i / 10.0;
            const double ru3 = rd + k1 * rd * rd * rd;
            const double ru5 = rd + h1 * rd * rd * rd + h2 * std::pow(rd, 5);
            const double ruT = tangentModel(k, float(rd));
            EXPECT_NEAR(row[0], rd, 1e-6);
            EXPECT_NEAR(row[1], ru3 - rd, 1e-5);
            EXPECT_NEAR(row[2], ru5 - rd, 1e-5);
            EXPECT_NEAR(row[3], ruT - rd, 1e-5);
            EXPECT_NEAR(row[4], 100.0 * (rd - ru3) / ru3, 1e-3);
            EXPECT_NEAR(row[5], 100.0 * (rd - ru5) / ru5, 1e-3);
            EXPECT_NEAR(row[6], 100.0 * (rd - ruT) / ruT, 1e-3);
            // The local distortion carries the sign of the TV distortion.
            for (int col = 4; col <= 6; ++col)
                EXPECT_EQ(row[size_t(col)] > 0.0f, o.distortType > 0.0f) << i << " " << col;
        }
        // Curvature table: r = 0.02, 0.12, ..., 0.92.
        ASSERT_EQ(o.lgdRes2.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const std::vector<float>& row = o.lgdRes2[size_t(i)];
            ASSERT_EQ(row.size(), 7u);
            const double r = 0.02 + 0.1 * i;
            EXPECT_NEAR(row[0], r, 1e-5);
            EXPECT_NEAR(row[1], 6.0 * k1 * r, 1e-5);
            EXPECT_NEAR(row[2], 6.0 * h1 * r + 20.0 * h2 * r * r * r, 1e-4);
            EXPECT_NEAR(row[4], 6.0 * k1, 1e-5);
        }

        // Radius bands: ten of each; filled bands follow the lens.
        ASSERT_EQ(o.forDetaR.size(), 10u);
        ASSERT_EQ(o.rRangek.size(), 10u);
        for (int b = 2; b < 9; ++b) {
            const CvPoint2D32f band = o.forDetaR[size_t(b)];
            if (band.y == 0.0f)
                continue;
            EXPECT_GE(band.x, 0.1 * b - 1e-6) << b;
            EXPECT_LT(band.x, 0.1 * (b + 1)) << b;
            EXPECT_NEAR(band.x, lens(band.y), 0.004) << b;
            EXPECT_NEAR(o.rRangek[size_t(b)], c.k1, 0.25 * std::fabs(c.k1)) << b;
        }

        // Matches: the centre first, every traced crossing near the photograph
        // of the ideal point it was paired with.
        ASSERT_GT(o.matchVec.size(), size_t(0.95 * (2 * kHalfCols + 1) * (2 * kHalfRows + 1)));
        EXPECT_NEAR(o.matchVec[0].val[0], kCx, 1.0);
        EXPECT_NEAR(o.matchVec[0].val[1], kCy, 1.0);
        for (const CvScalar& m : o.matchVec) {
            const cv::Point2d chart = chartOf(lens, m.val[0], m.val[1]);
            const double i = (chart.x - kCx) / kPitch, j = (chart.y - kCy) / kPitch;
            EXPECT_LT(std::hypot(i - std::round(i), j - std::round(j)) * kPitch, 4.0);
        }
        ASSERT_NE(o.stdSeq, nullptr);
        ASSERT_GE(o.stdSeq->total, 2);
        const CvPoint first = *reinterpret_cast<CvPoint*>(cvGetSeqElem(o.stdSeq, 0));
        const CvPoint second = *reinterpret_cast<CvPoint*>(cvGetSeqElem(o.stdSeq, 1));
        EXPECT_NEAR(first.x, kCx, 1.0);
        EXPECT_NEAR(first.y, kCy, 1.0);
        EXPECT_EQ(second.x, 0);
        EXPECT_EQ(second.y, 0);
        // The grid road fills no traced-point sequence and no chessboard lists.
        ASSERT_NE(o.traSeq, nullptr);
        EXPECT_EQ(o.traSeq->total, 0);
        EXPECT_TRUE(o.stdVec.empty());
        EXPECT_TRUE(o.traVec.empty());

        // Average spacing of neighbouring traced crossings: about one pitch.
        EXPECT_NEAR(o.dtx, kPitch, 0.1 * kPitch);
        EXPECT_NEAR(o.dty, kPitch, 0.1 * kPitch);

        // Pictures: the match drawing at the picture's size, the corrected
        // picture one larger in each even dimension.
        ASSERT_NE(o.traArrwImg, nullptr);
        EXPECT_EQ(o.traArrwImg->width, kW);
        EXPECT_EQ(o.traArrwImg->height, kH);
        ASSERT_NE(o.correctedImg, nullptr);
        EXPECT_EQ(o.correctedImg->width, kW + 1);
        EXPECT_EQ(o.correctedImg->height, kH + 1);
    }
    EXPECT_TRUE(rec.messages.isEmpty());
}

// The polynomial corrections of a measured picture give a straight grid: the
// corrected picture, analysed again, shows no TV distortion. The tangent
// correction leaves a little.
TEST_F(AuditDistortion, CorrectedGridIsStraight)
{
    for (double k1 : {-0.06, 0.06}) {
        const Lens lens = cubicLens(k1);
        const QString path = save(QStringLiteral("grid.png"), gridPhoto(lens));
        for (int model : {CORR_THIRD_ORDER, CORR_FIFTH_ORDER}) {
            SCOPED_TRACE(testing::Message() << "k1 " << k1 << " model " << model);
            const DistortRun run = analyse(path, PIC_GRID, model);
            ASSERT_TRUE(run.out);
            ASSERT_EQ(run.out->reErrCode, TARVO_OK);
            ASSERT_GT(std::fabs(run.out->distortType), 2.0f);
            ASSERT_NE(run.out->correctedImg, nullptr);
            const QString corrected = save(QStringLiteral("corrected.png"), cv::cvarrToMat(run.out->correctedImg));
            const DistortRun again = analyse(corrected, PIC_GRID, model);
            ASSERT_TRUE(again.out);
            ASSERT_EQ(again.out->reErrCode, TARVO_OK);
            EXPECT_EQ(again.out->distortType, 0.0f);
            ASSERT_EQ(again.out->corrCoefs.size(), 3u);
            EXPECT_EQ(again.out->corrCoefs[0], std::vector<float>{0.0f});
        }
        // The tangent correction divides the radius by its scale s after
        // inverting the model, which keeps part of a strong distortion; it
        // still takes away most of it, with the right sign.
        const DistortRun run = analyse(path, PIC_GRID, CORR_TANGENT);
        ASSERT_TRUE(run.out);
        ASSERT_EQ(run.out->reErrCode, TARVO_OK);
        ASSERT_NE(run.out->correctedImg, nullptr);
        const QString corrected = save(QStringLiteral("corrected.png"), cv::cvarrToMat(run.out->correctedImg));
        const DistortRun again = analyse(corrected, PIC_GRID, CORR_TANGENT);
        ASSERT_TRUE(again.out);
        ASSERT_EQ(again.out->reErrCode, TARVO_OK);
        EXPECT_LT(std::fabs(again.out->distortType), 0.35f * std::fabs(run.out->distortType)) << k1;
        EXPECT_GE(again.out->distortType * run.out->distortType, 0.0f) << k1;
    }
}

// The same check on chessboards: the measured TV distortion has the sign of
// the lens, and the corrected board, analysed again, is straight.
TEST_F(AuditDistortion, CorrectedChessboardIsStraight)
{
    for (double k1 : {-0.06, 0.06}) {
        SCOPED_TRACE(testing::Message() << "k1 " << k1);
        const QString path = save(QStringLiteral("chess.png"), chessPhoto(cubicLens(k1)));
        const DistortRun run = analyse(path, PIC_CHESSBOARD, CORR_THIRD_ORDER);
        ASSERT_TRUE(run.out);
        ASSERT_EQ(run.out->reErrCode, TARVO_OK);
        EXPECT_GT(std::fabs(run.out->distortType), 2.0f);
        EXPECT_EQ(run.out->distortType > 0.0f, k1 < 0.0);
        ASSERT_EQ(run.out->corrCoefs.size(), 3u);
        EXPECT_NEAR(run.out->corrCoefs[0][0], k1, 0.1 * std::fabs(k1));
        ASSERT_NE(run.out->correctedImg, nullptr);
        const QString corrected = save(QStringLiteral("corrected.png"), cv::cvarrToMat(run.out->correctedImg));
        const DistortRun again = analyse(corrected, PIC_CHESSBOARD, CORR_THIRD_ORDER);
        ASSERT_TRUE(again.out);
        ASSERT_EQ(again.out->reErrCode, TARVO_OK);
        EXPECT_EQ(again.out->distortType, 0.0f);
    }
}

// Pictures without a usable grid or chessboard, broken files and bad ROIs end
// with a negative code in the record, never with a crash, a success or a TV
// distortion figure.
TEST_F(AuditDistortion, UnusablePicturesFailWithACode)
{
    const cv::Mat good = gridPhoto(cubicLens(0.0));
    // A wide dark band over the central columns: the pitch scan finds no run
    // change and leaves the pitch and the crossing window at 0.
    cv::Mat banded = good.clone();
    cv::rectangle(banded, cv::Rect(int(kCx) - 20, 0, 40, kH), cv::Scalar::all(20), cv::FILLED);

    QFile empty(dir.filePath(QStringLiteral("empty.png")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("\x89PNG\r\n\x1a\n this is no picture", 30);
    junk.close();

    const QString goodPath = save(QStringLiteral("good.png"), good);
    const QString chessPath = save(QStringLiteral("chess.png"), chessPhoto(cubicLens(0.0)));
    // code: the expected status, or 0 for any failure.
    struct Case { const char* name; QString path; int picType; QVariantList roi; int code = 0; };
    const int offPicture = TARVO_ERROR_ROI_OUT_OF_IMAGE;
    const std::vector<Case> cases = {
        {"missing file", dir.filePath(QStringLiteral("nothing.png")), PIC_GRID, {}},
        {"empty file", empty.fileName(), PIC_GRID, {}},
        {"broken file", junk.fileName(), PIC_GRID, {}},
        {"one pixel", save(QStringLiteral("one.png"), cv::Mat(1, 1, CV_8UC3, cv::Scalar::all(90))), PIC_GRID, {}},
        {"two by three", save(QStringLiteral("two.png"), cv::Mat(3, 2, CV_8UC3, cv::Scalar::all(90))), PIC_CHESSBOARD, {}},
        {"all white", save(QStringLiteral("white.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255))), PIC_GRID, {}},
        {"all white, chessboard", save(QStringLiteral("white.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(255))),
         PIC_CHESSBOARD, {}},
        {"all black", save(QStringLiteral("black.png"), cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(0))), PIC_GRID, {}},
        {"zero pitch", save(QStringLiteral("banded.png"), banded), PIC_GRID, {}},
        {"unknown chart type", goodPath, 7, {}},
        {"ROI off the picture", goodPath, PIC_GRID, roiEntry({"1500", "1100", "400", "400"}), offPicture},
        {"ROI left of the picture", goodPath, PIC_GRID, roiEntry({"-10", "0", "400", "400"}), offPicture},
        {"ROI of zero width", goodPath, PIC_GRID, roiEntry({"100", "100", "0", "400"}), offPicture},
        {"ROI of words", goodPath, PIC_GRID, roiEntry({"a", "b", "c", "d"}), offPicture},
        {"ROI entry too short", goodPath, PIC_GRID, roiEntry({"0", "0", "400"})},
        // Sides whose end lies beyond the int range.
        {"ROI far right", goodPath, PIC_GRID, roiEntry({"2147483647", "0", "400", "400"}), offPicture},
        {"ROI as wide as the integers", goodPath, PIC_CHESSBOARD, roiEntry({"100", "0", "2147483647", "400"}), offPicture},
        // ROIs that leave the middle of the chart out: no centre crossing or
        // corner, and for the chessboard no finite crossing-mask figure.
        {"grid ROI at the left edge", goodPath, PIC_GRID, roiEntry({"0", "0", "300", "1200"})},
        {"chessboard ROI at the left edge", chessPath, PIC_CHESSBOARD, roiEntry({"0", "0", "300", "1200"})},
        {"chessboard ROI along the top", chessPath, PIC_CHESSBOARD, roiEntry({"0", "0", "1600", "250"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DistortRun run = analyse(c.path, c.picType, CORR_THIRD_ORDER, c.roi);
        EXPECT_EQ(run.callCode, TARVO_OK);
        ASSERT_TRUE(run.out);
        EXPECT_LT(run.out->reErrCode, 0);
        if (c.code != 0)
            EXPECT_EQ(run.out->reErrCode, c.code);
        EXPECT_EQ(run.out->correctedImg, nullptr);
        EXPECT_EQ(run.out->traArrwImg, nullptr);
        EXPECT_TRUE(run.out->lgdRes.empty());
        // A failed run reports no TV distortion.
        EXPECT_EQ(run.out->distortType, 0.0f);
    }
}

// A dot chart photographed through a pincushion lens: every dot lies farther
// out than its ideal place, so the fitted percentage is positive and follows
// 100 (d - u) / u of the lens (the sign of the grid's TV distortion).
TEST(AuditDotPattern, PincushionChartGivesAPositivePercentage)
{
    const int W = 1200, H = 900;
    const double hx = W / 2, hy = H / 2, R = std::hypot(hx, hy);
    const double k = 0.06, pitch = 40.0, radius = 8.0;
    cv::Mat plane(H, W, CV_8UC1, cv::Scalar(210));
    for (int gj = -9; gj <= 9; ++gj) {
        for (int gi = -13; gi <= 13; ++gi) {
            // Ideal place u (normalised), photographed at d = u (1 + k u^2).
            const double ux = 7.0 + gi * pitch, uy = 5.0 + gj * pitch;
            const double u = std::hypot(ux, uy) / R;
            const double cx = hx + ux * (1.0 + k * u * u), cy = hy + uy * (1.0 + k * u * u);
            for (int y = int(cy - radius - 2); y <= int(cy + radius + 2); ++y) {
                for (int x = int(cx - radius - 2); x <= int(cx + radius + 2); ++x) {
                    int inside = 0;
                    for (int s = 0; s < 16; ++s) {
                        const double px = x - 0.375 + 0.25 * (s % 4) - cx, py = y - 0.375 + 0.25 * (s / 4) - cy;
                        inside += px * px + py * py <= radius * radius;
                    }
                    plane.at<uchar>(y, x) = cv::saturate_cast<uchar>(210.0 - 180.0 * inside / 16.0);
                }
            }
        }
    }
    cv::Mat img;
    cv::merge(std::vector<cv::Mat>{plane, plane, plane}, img);

    DotPatternInput in(nullptr);
    in.m_image = img;
    in.setRoi(cv::Rect(0, 0, W, H));
    in.setMaxCode(255.0f);
    ObjectBase* outBase = nullptr;
    ASSERT_EQ(CallAlg(&in, &outBase), TARVO_OK);
    std::unique_ptr<DotPatternOutput> out(static_cast<DotPatternOutput*>(outBase));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->dotVec().size(), size_t(19 * 27));
    EXPECT_NEAR(out->dotResult().medianSize, 2 * radius + 1, 1.0);
    const SDotDistortion c = out->dotDistortion();
    for (double d = 0.2; d <= 0.81; d += 0.1) {
        double u = d;
        for (int i = 0; i < 60; ++i)
            u = d / (1.0 + k * u * u);
        const double expected = 100.0 * (d - u) / u;
        const double got = c.coef0 + c.coef1 * d + c.coef2 * d * d + c.coef3 * d * d * d;
        EXPECT_NEAR(got, expected, 0.25) << "d = " << d;
        EXPECT_GT(got, 0.0) << "d = " << d;
    }
    // No lateral colour: the planes agree.
    for (const SDotInfo& dot : out->dotVec()) {
        EXPECT_EQ(dot.channelCenter[0], dot.channelCenter[1]);
        EXPECT_EQ(dot.channelCenter[2], dot.channelCenter[1]);
    }
}

// The fifth-order adjustment ends whatever the size of c5: with a c5 so small
// that its fine step underflows to nothing it keeps the coarse candidate
// instead of stepping in place for ever; ordinary sets still move to the best
// candidate on the way to zero.
TEST(AuditDistortionFit, FifthOrderAdjustmentAlwaysEnds)
{
    const std::vector<CvPoint2D32f> samples{{0.3f, 0.0f}, {0.6f, 0.0f}, {0.9f, 0.0f}};
    struct Case { float k, c3, c5; };
    for (const Case& c : {Case{0.2f, 2e-44f, -2e-44f}, Case{-0.2f, -2e-44f, 2e-44f}, Case{0.2f, 1e-45f, -1e-44f}}) {
        std::vector<float> set{c.c3, c.c5};
        needAdapt5thCoef(samples, c.k, set);
        EXPECT_EQ(set[0], c.c3);
        EXPECT_LE(std::fabs(set[1]), std::fabs(c.c5));
        EXPECT_GE(set[1] * c.c5, 0.0f);
    }
    // Samples on 0.5 x^3 - 0.1 x^5: from -0.4 the coarse steps reach -0.12,
    // and the fine steps of 0.008 end next to -0.1 on their way to zero.
    std::vector<CvPoint2D32f> curve;
    for (float x = 0.1f; x < 1.0f; x += 0.1f)
        curve.push_back(cvPoint2D32f(x, 0.5f * x * x * x - 0.1f * std::pow(x, 5.0f)));
    std::vector<float> set{0.5f, -0.4f};
    needAdapt5thCoef(curve, 0.2f, set);
    EXPECT_NEAR(set[1], -0.1f, 0.0045f);
}

// A ROI given by the operator: the radii are normalised by the distance from
// the centre crossing to the farthest ROI corner, so the coefficient of the
// same lens scales with the square of that distance; the TV distortion does
// not depend on it, and the record carries the ROI.
TEST_F(AuditDistortion, RoiSetsTheNormalisingRadius)
{
    const double k1 = 0.06;
    const Lens lens = cubicLens(k1);
    const QString path = save(QStringLiteral("grid.png"), gridPhoto(lens));
    const DistortRun run = analyse(path, PIC_GRID, CORR_THIRD_ORDER, roiEntry({"60", "40", "1480", "1120"}));
    ASSERT_TRUE(run.out);
    ASSERT_EQ(run.out->reErrCode, TARVO_OK);
    EXPECT_EQ(run.out->roiArea.x, 60);
    EXPECT_EQ(run.out->roiArea.y, 40);
    EXPECT_EQ(run.out->roiArea.width, 1480);
    EXPECT_EQ(run.out->roiArea.height, 1120);
    const double roiRadius = std::hypot(740.0, 560.0);
    const double scaled = k1 * (roiRadius / kR) * (roiRadius / kR);
    ASSERT_EQ(run.out->corrCoefs.size(), 3u);
    EXPECT_NEAR(run.out->corrCoefs[0][0], scaled, 0.05 * scaled);
    EXPECT_NEAR(run.out->distortType, smiaOf(lens), 0.1);
    ASSERT_EQ(run.out->forDetaR.size(), 10u);

    // The correction normalises by the same radius here (the ROI lies
    // symmetric about the centre): the corrected grid is straight.
    ASSERT_NE(run.out->correctedImg, nullptr);
    const QString corrected = save(QStringLiteral("corrected.png"), cv::cvarrToMat(run.out->correctedImg));
    const DistortRun again = analyse(corrected, PIC_GRID, CORR_THIRD_ORDER, roiEntry({"60", "40", "1480", "1120"}));
    ASSERT_TRUE(again.out);
    ASSERT_EQ(again.out->reErrCode, TARVO_OK);
    EXPECT_EQ(again.out->distortType, 0.0f);
}
