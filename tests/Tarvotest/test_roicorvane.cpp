// ROI crop and fine moves: the crop rule, whole and edge moves as tables,
// and the crop relayed to the analysers.
#include "AnalysisPage/ImgProvider.h"
#include "AnalysisPage/roishow/ResultMsgManager.h"
#include "AnalysisPage/roishow/RoiCorvane.h"
#include "Roi.h"
#include "VantorMsgManager.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
const int W = 200;
const int H = 100;

bool inside(const QRect& r)
{
    return r.width() >= 1 && r.height() >= 1 && r.x() >= 0 && r.y() >= 0 && r.right() < W && r.bottom() < H;
}
} // namespace

TEST(RoiCrop, CropRule)
{
    struct Case { QRect roi; int padding; QRect crop; int paddingAfter; };
    const Case cases[] = {
        {{50, 30, 40, 20}, 20, {30, 10, 80, 60}, 20},
        {{0, 30, 40, 20}, 20, {0, 30, 40, 20}, 0},             // touching the left border
        {{10, 30, 40, 20}, 20, {0, 20, 60, 40}, 10},           // 10 px from the border
        {{150, 40, 45, 20}, 3, {147, 37, 51, 26}, 3},
        {{150, 40, 47, 20}, 3, {147, 37, 52, 26}, 3},          // padded crop reaches the right border
        {{150, 40, 50, 20}, 3, {150, 40, 49, 20}, 0},          // last column excluded
    };
    for (const Case& c : cases) {
        int p = c.padding;
        EXPECT_EQ(RoiCorvane::cropRect(c.roi, W, H, p), c.crop) << c.roi.x() << "," << c.roi.y();
        EXPECT_EQ(p, c.paddingAfter);
    }
    // ROIs that are not on the picture give no crop.
    for (const QRect& r : {QRect(-1, 0, 10, 10), QRect(195, 0, 10, 10), QRect(0, 95, 10, 10), QRect(5, 5, 0, 10)}) {
        int p = 20;
        EXPECT_TRUE(RoiCorvane::cropRect(r, W, H, p).isEmpty());
    }
    EXPECT_EQ(RoiCorvane::stepOf(0), 1);
    EXPECT_EQ(RoiCorvane::stepOf(1), 5);
    EXPECT_EQ(RoiCorvane::stepOf(2), 25);
    EXPECT_EQ(RoiCorvane::stepOf(3), 0);
    EXPECT_EQ(RoiCorvane::stepOf(-1), 0);
}

TEST(RoiCrop, WholeMoves)
{
    struct Case { QRect roi; int step, dir; QRect after; };
    const Case cases[] = {
        {{50, 3, 40, 20}, 5, 0, {50, 0, 40, 20}},       // up, stops at the top
        {{50, 30, 40, 20}, 5, 0, {50, 25, 40, 20}},
        {{150, 30, 40, 20}, 25, 1, {159, 30, 40, 20}},  // right: R to W - 1
        {{50, 30, 40, 20}, 25, 1, {75, 30, 40, 20}},
        {{50, 30, 40, 20}, 25, 2, {50, 55, 40, 20}},
        {{50, 70, 40, 20}, 25, 2, {50, 79, 40, 20}},    // down: B to H - 1
        {{3, 30, 40, 20}, 5, 3, {0, 30, 40, 20}},
        {{50, 30, 40, 20}, 5, 7, {50, 30, 40, 20}},     // no such direction
        {{50, 30, 300, 20}, 5, 1, {0, 30, 200, 20}},    // wider than the picture: clamped
    };
    for (const Case& c : cases) {
        const QRect r = RoiCorvane::movedWhole(c.roi, c.step, c.dir, W, H);
        EXPECT_EQ(r, c.after) << "dir " << c.dir << " from " << c.roi.x() << "," << c.roi.y();
        EXPECT_TRUE(inside(r));
    }
}

TEST(RoiCrop, EdgeMoves)
{
    struct Case { QRect roi; int step, edge; QRect after; };
    const Case cases[] = {
        {{50, 30, 40, 20}, 5, 0, {50, 25, 40, 25}},
        {{50, 30, 40, 10}, 25, 1, {50, 39, 40, 1}},     // top edge stops one row above the bottom
        {{50, 30, 40, 20}, 25, 2, {50, 30, 65, 20}},
        {{150, 30, 40, 20}, 25, 2, {150, 30, 49, 20}},  // right edge to W - 1
        {{50, 30, 10, 20}, 25, 3, {50, 30, 1, 20}},
        {{50, 70, 40, 20}, 25, 4, {50, 70, 40, 29}},
        {{50, 30, 40, 5}, 25, 5, {50, 30, 40, 1}},
        {{10, 30, 40, 20}, 25, 6, {0, 30, 50, 20}},
        {{50, 30, 10, 20}, 25, 7, {59, 30, 1, 20}},
        {{50, 30, 40, 20}, 25, 8, {50, 30, 40, 20}},
    };
    for (const Case& c : cases) {
        const QRect r = RoiCorvane::movedEdge(c.roi, c.step, c.edge, W, H);
        EXPECT_EQ(r, c.after) << "edge " << c.edge;
        EXPECT_GE(r.width(), 1);
        EXPECT_GE(r.height(), 1);
    }
}

TEST(RoiCrop, CropIsServedAndRelayed)
{
    RoiCorvane corvane;
    QImage photo(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            photo.setPixel(x, y, qRgb(x, y, 0));
    // The photograph arrives through the analysers' hub.
    emit VantorMsgManager::m_pInstance->imgPath(photo);
    EXPECT_EQ(corvane.srcImg().size(), photo.size());

    QSignalSpy relayed(VantorMsgManager::m_pInstance, &VantorMsgManager::newRoiImg);
    Roi roi(50, 30, 40, 20);
    corvane.setRoi(&roi);
    ASSERT_EQ(relayed.count(), 1);
    QImage crop = corvane.provider()->image();
    ASSERT_EQ(crop.size(), QSize(80, 60));
    EXPECT_EQ(crop.pixel(0, 0), qRgb(30, 10, 0));

    // A move by the chosen step re-crops and announces the new picture.
    QSignalSpy ready(&corvane, &RoiCorvane::imgReady);
    QSignalSpy sized(&roi, &Roi::sizeChanged);
    corvane.setActualy(1);
    corvane.fineRoi(0, 1);
    EXPECT_EQ(roi.x, 55);
    EXPECT_EQ(ready.count(), 1);
    ASSERT_EQ(sized.count(), 1);
    EXPECT_EQ(sized.at(0).at(0).toInt(), 5);
    EXPECT_EQ(corvane.provider()->image().pixel(0, 0), qRgb(35, 10, 0));

    // A step index outside the table moves nothing but still announces.
    corvane.setActualy(3);
    corvane.fineRoi(0, 1);
    EXPECT_EQ(roi.x, 55);
    EXPECT_EQ(ready.count(), 2);

    // The kind is written without a change signal.
    QSignalSpy method(&roi, &Roi::methodChanged);
    corvane.setModelIndex(1);
    EXPECT_EQ(roi.method, 1);
    EXPECT_EQ(method.count(), 0);

    // The adjusted TV-line image replaces the crop until the next crop.
    QImage adjusted(9, 9, QImage::Format_RGB32);
    emit ResultMsgManager::instance()->tvlineAdjustImg(adjusted);
    EXPECT_EQ(corvane.provider()->image().size(), QSize(9, 9));
    corvane.setPadding(0);
    EXPECT_EQ(corvane.provider()->image().size(), QSize(40, 20));
}

TEST(RoiCrop, NothingWithoutPhotographOrRoi)
{
    RoiCorvane corvane;
    QSignalSpy ready(&corvane, &RoiCorvane::imgReady);
    corvane.fineRoi(0, 1);   // no ROI: nothing at all
    EXPECT_EQ(ready.count(), 0);
    Roi outside(500, 500, 10, 10);
    QImage photo(W, H, QImage::Format_RGB32);
    corvane.setSrcImg(photo);
    QSignalSpy relayed(&corvane, &RoiCorvane::sendRoiImg);
    corvane.setRoi(&outside);
    EXPECT_EQ(relayed.count(), 0);
}
