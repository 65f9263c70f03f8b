// Siemens star: the cycles are counted on the circle of the documented
// radius (a side of 100 gives 34).
#include "CallAlg.h"
#include "SiemensStarInput.h"
#include "SiemensStarOutput.h"
#include "StatusCodes.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>

TEST(AuditSiemens, CyclesAreCountedOnTheCircleOfRadius34ForASideOf100)
{
    // Square-wave star with 16 periods inside the distance 34.5 from the
    // centre of the 100 x 100 ROI and 24 periods outside it: the count tells
    // on which circle it was read.
    const cv::Rect roi(10, 10, 100, 100);
    const cv::Point2d c(roi.x + 50, roi.y + 50);
    cv::Mat grey(120, 120, CV_8U);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x) {
            const double dx = x - c.x, dy = y - c.y;
            double phi = std::atan2(-dy, dx);
            if (phi < 0)
                phi += 2 * M_PI;
            const int periods = std::hypot(dx, dy) < 34.5 ? 16 : 24;
            grey.at<uchar>(y, x) = (static_cast<int>(std::floor((phi + 0.05) * periods / M_PI)) % 2) ? 40 : 210;
        }
    cv::Mat bgr;
    cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
    SiemensStarInput in;
    in.m_image = bgr;
    in.setRoi(roi);
    in.setNSegment(4);
    in.setNRadiusSample(2);
    ObjectBase* o = nullptr;
    const TARVORETURN code = CallAlg(&in, &o);
    std::unique_ptr<SiemensStarOutput> out(static_cast<SiemensStarOutput*>(o));
    EXPECT_EQ(code, TARVO_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->cycle(), 16);
}

