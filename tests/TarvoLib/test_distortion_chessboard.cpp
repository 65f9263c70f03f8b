// Chessboard distortion analysis on synthetic chessboards warped by a known
// radial distortion.
#include "CallAlg.h"
#include "DistortInput.h"
#include "DistortOutput.h"
#include "TestSupport.h"
#include "distortion/DistortDebug.h"
#include "distortion/DistortState.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <gtest/gtest.h>
#include <memory>

namespace {

const int kW = 1601, kH = 1201, kSquare = 50;

// A chessboard of 50-pixel squares with a corner at the picture centre,
// photographed through a lens whose distorted normalised radius rd shows the
// ideal chart at ru = rd + c3 rd^3 (radii normalised by the half diagonal).
// Pixels are sampled at their centres; the pattern sits a quarter pixel off
// the pixel grid so that no square edge falls exactly on a pixel centre.
cv::Mat warpedChessboard(double c3)
{
    const double cx = (kW - 1) / 2.0, cy = (kH - 1) / 2.0;
    const double R = std::sqrt(cx * cx + cy * cy);
    cv::Mat img(kH, kW, CV_8UC3);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double rd = std::sqrt(dx * dx + dy * dy) / R;
            const double scale = 1.0 + c3 * rd * rd;  // ru / rd
            const double u = dx * scale + 0.25, v = dy * scale + 0.25;
            const bool dark = ((int(std::floor(u / kSquare)) + int(std::floor(v / kSquare))) & 1) != 0;
            img.at<cv::Vec3b>(y, x) = dark ? cv::Vec3b(20, 20, 20) : cv::Vec3b(235, 235, 235);
        }
    }
    return img;
}

std::unique_ptr<DistortOutput> analyse(const QString& path, int model)
{
    DistortInput in;
    in.imgPath = path;
    in.picType = PIC_CHESSBOARD;
    in.corrMe = model;
    ObjectBase* out = nullptr;
    CallAlg(&in, &out);
    EXPECT_NE(out, nullptr);
    return std::unique_ptr<DistortOutput>(static_cast<DistortOutput*>(out));
}

class DistortionChessboard : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(DistortionChessboard, KnownRadialDistortionIsMeasured)
{
    struct Case { double c3; int model; };
    for (const Case& c : {Case{-0.1, 3}, Case{0.0, 5}, Case{0.1, 0}}) {
        const QString path = dir.filePath(QStringLiteral("board.png"));
        ASSERT_TRUE(tarvotest::writeImage(path, warpedChessboard(c.c3)));
        auto out = analyse(path, c.model);
        ASSERT_EQ(out->reErrCode, TARVO_OK) << c.c3;
        ASSERT_EQ(out->corrCoefs.size(), 3u);
        ASSERT_EQ(out->corrCoefs[0].size(), 1u);
        EXPECT_NEAR(out->corrCoefs[0][0], c.c3, 0.02) << c.c3;
        ASSERT_EQ(out->corrCoefs[1].size(), 2u);
        ASSERT_EQ(out->corrCoefs[2].size(), 2u);
        // Positive c3 pulls the outer parts of the chart in: the sides come
        // out shorter than the centre column (barrel, negative).
        if (c.c3 > 0)
            EXPECT_LT(out->distortType, -0.5f);
        else if (c.c3 < 0)
            EXPECT_GT(out->distortType, 0.5f);
        else
            EXPECT_EQ(out->distortType, 0.0f);
        EXPECT_EQ(out->corMe, c.model);
        EXPECT_EQ(out->entryType, 0);
        ASSERT_NE(out->correctedImg, nullptr);
        EXPECT_EQ(out->correctedImg->width, kW);
        ASSERT_NE(out->traArrwImg, nullptr);
        EXPECT_EQ(out->lgdRes.size(), 11u);
        EXPECT_EQ(out->lgdRes2.size(), 10u);
        EXPECT_EQ(out->forDetaR.size(), 10u);
        EXPECT_EQ(out->rRangek.size(), 10u);
        ASSERT_GT(out->matchVec.size(), 300u);
        EXPECT_EQ(out->stdVec.size(), out->matchVec.size());
        // The centre corner comes first and matches itself.
        EXPECT_EQ(out->matchVec[0].val[0], out->matchVec[0].val[2]);
        EXPECT_NEAR(out->matchVec[0].val[0], 800, 1);
        EXPECT_NEAR(out->matchVec[0].val[1], 600, 1);
        // Spacing of neighbouring corners near 50 pixels.
        EXPECT_NEAR(out->dtx, 50.0f, 6.0f) << c.c3;
        EXPECT_NEAR(out->dty, 50.0f, 6.0f) << c.c3;
    }
}

// Traced radius (pixels) of an ideal point at radius RU (pixels): the root of
// rd + c3 rd^3 = ru in normalised radii.
double tracedRadius(double ru, double c3)
{
    const double R = std::sqrt(800.0 * 800.0 + 600.0 * 600.0);
    const double u = ru / R;
    double rd = u;
    for (int i = 0; i < 50; ++i)
        rd -= (rd + c3 * rd * rd * rd - u) / (1 + 3 * c3 * rd * rd);
    return rd * R;
}

TEST_F(DistortionChessboard, TvDistortionFollowsTheSmiaDefinition)
{
    // SMIA TV distortion 100 (A - B) / B of the chart's frame as photographed:
    // B the height of the centre column between the outermost complete rows, A the mean height
    // of the two sides at the outermost matched corners of those rows. The
    // rows come from the reported matches, the heights from the lens model.
    for (double c3 : {0.1, -0.1}) {
        const QString path = dir.filePath(QStringLiteral("board.png"));
        ASSERT_TRUE(tarvotest::writeImage(path, warpedChessboard(c3)));
        auto out = analyse(path, 3);
        ASSERT_EQ(out->reErrCode, TARVO_OK);
        std::map<int, std::vector<CvScalar>> rows;  // ideal row index -> matches
        for (const CvScalar& m : out->matchVec)
            rows[int(std::lround((m.val[3] - 600) / kSquare))].push_back(m);
        const int full = int(rows[0].size());
        int top = 0, bottom = 0;
        for (const auto& r : rows) {
            if (std::abs(int(r.second.size()) - full) < 4) {
                top = std::min(top, r.first);
                bottom = std::max(bottom, r.first);
            }
        }
        ASSERT_LT(top, -3);
        ASSERT_GT(bottom, 3);
        auto outermostX = [&](int row, bool left) {
            double best = 800;
            for (const CvScalar& m : rows[row])
                best = left ? std::min(best, m.val[2]) : std::max(best, m.val[2]);
            return best;
        };
        auto tracedY = [&](double ix, double iy) {
            const double ru = std::hypot(ix - 800, iy - 600);
            return 600 + (iy - 600) * (ru > 0 ? tracedRadius(ru, c3) / ru : 1.0);
        };
        const double yTop = 600 + top * kSquare, yBottom = 600 + bottom * kSquare;
        // B is measured in the photograph too: the traced centre column.
        const double B = tracedY(800, yBottom) - tracedY(800, yTop);
        const double A1 = tracedY(outermostX(bottom, true), yBottom) - tracedY(outermostX(top, true), yTop);
        const double A2 = tracedY(outermostX(bottom, false), yBottom) - tracedY(outermostX(top, false), yTop);
        const double expected = 100.0 * ((A1 + A2) / 2 - B) / B;
        EXPECT_NEAR(out->distortType, expected, 0.3) << c3;
        EXPECT_GT(std::fabs(expected), 2.0) << c3;
    }
}

TEST_F(DistortionChessboard, PictureWithoutChessboardEndsWithACode)
{
    for (const cv::Scalar& fill : {cv::Scalar(200, 200, 200), cv::Scalar(30, 30, 30)}) {
        const QString path = dir.filePath(QStringLiteral("plain.png"));
        ASSERT_TRUE(tarvotest::writeImage(path, cv::Mat(301, 401, CV_8UC3, fill)));
        auto out = analyse(path, 3);
        EXPECT_EQ(out->reErrCode, TARVO_ERROR_FAILED);
        EXPECT_TRUE(out->stdVec.empty());
        EXPECT_TRUE(out->matchVec.empty());
        EXPECT_TRUE(out->forDetaR.empty());
        EXPECT_EQ(out->correctedImg, nullptr);
        EXPECT_EQ(g_axisQuit, 0);
    }
}

TEST_F(DistortionChessboard, DebugPicturesOnlyWithTheSwitch)
{
    const QString oldCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString path = dir.filePath(QStringLiteral("plain.png"));
    ASSERT_TRUE(tarvotest::writeImage(path, cv::Mat(101, 121, CV_8UC3, cv::Scalar(200, 200, 200))));
    setDistortDebugEnabled(false);
    analyse(path, 3);
    EXPECT_FALSE(QFile::exists(QStringLiteral("t_harImg.jpg")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pPoint2D32fTemp.jpg")));
    setDistortDebugEnabled(true);
    EXPECT_EQ(analyse(path, 3)->reErrCode, TARVO_ERROR_FAILED);
    EXPECT_TRUE(QFile::exists(QStringLiteral("t_harImg.jpg")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("pPoint2D32fTemp.jpg")));
    setDistortDebugEnabled(false);
    ASSERT_TRUE(QDir::setCurrent(oldCwd));
}

} // namespace
