/*
 * Checks the conversions of ImgCvt in two halves: single colours held in a CvScalar, and whole
 * pictures passed between cv::Mat, QImage and IplImage. The colour tests first pin results to
 * known numbers and then send colours there and back, since a round trip alone would not notice
 * two errors that cancel out. The image tests fill matrices from a fixed seed, convert them and
 * compare pixels or whole matrices. They also settle who owns the pixels after a conversion, and
 * what comes back for input that is refused.
 */
#include "ImgCvt.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>
#include <opencv2/imgproc/imgproc_c.h>

#include <random>

namespace {

// Carries no channel order of its own: the same helper builds R, G, B and B, G, R values, and the
// flag given to the conversion says which one is meant.
CvScalar sc(double a, double b, double c, double d = 0) { return cvScalar(a, b, c, d); }

} // namespace

// ---------------------------------------------------------------- colours

TEST(ImgCvtColour, PublishedLabOfPrimariesAndWhite)
{
    // Inputs are R, G, B from 0 to 255. The expected L*, a* and b* are rounded to two decimals,
    // which is why the tolerance is 0.01.
    struct Case { double r, g, b, L, a, bb; } cases[] = {
        {255, 0, 0, 53.24, 80.09, 67.20},
        {0, 255, 0, 87.73, -86.18, 83.18},
        {0, 0, 255, 32.30, 79.19, -107.86},
        {255, 255, 255, 100.0, 0.0, 0.0},
        {0, 0, 0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CvScalar rgb = sc(c.r, c.g, c.b), lab;
        ImgCvt::pixsRgb2Lab(rgb, lab, 0);
        EXPECT_NEAR(lab.val[0], c.L, 0.01) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.val[1], c.a, 0.01) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.val[2], c.bb, 0.01) << c.r << "," << c.g << "," << c.b;
        // Compared exactly: the unused fourth value has to be plain zero, not a small rounding
        // remainder.
        EXPECT_EQ(lab.val[3], 0.0);
    }
}

TEST(ImgCvtColour, EveryGreyIsNeutral)
{
    // Starts below the lowest possible L*, so that black with L* = 0 passes the strict comparison
    // in the first round.
    double lastL = -1;
    for (int v = 0; v <= 255; ++v) {
        CvScalar rgb = sc(v, v, v), lab;
        ImgCvt::pixsRgb2Lab(rgb, lab, 1);
        EXPECT_NEAR(lab.val[1], 0.0, 1e-6) << v;
        EXPECT_NEAR(lab.val[2], 0.0, 1e-6) << v;
        EXPECT_GT(lab.val[0], lastL) << v; // L* rises with the grey level
        lastL = lab.val[0];
    }
    // Middle grey of sRGB (118) has L* close to 50.
    CvScalar mid = sc(118, 118, 118), lab;
    // 118/255 = 0.463 is about 0.181 in linear light. Its cube root is 0.5658, so L* = 116 *
    // 0.5658 - 16 = 49.6, inside the accepted 49.2 to 49.8.
    ImgCvt::pixsRgb2Lab(mid, lab, 0);
    EXPECT_NEAR(lab.val[0], 49.5, 0.3);
}

TEST(ImgCvtColour, OrderFlagSwapsFirstAndThirdValue)
{
    // One colour, R 200, G 120, B 30, written in both orders. Flag 1 reads B, G, R and flag 0
    // reads R, G, B, so both calls must end in the same numbers.
    CvScalar bgr = sc(30, 120, 200), rgb = sc(200, 120, 30), l1, l0;
    ImgCvt::pixsRgb2Lab(bgr, l1, 1);
    ImgCvt::pixsRgb2Lab(rgb, l0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(l1.val[i], l0.val[i]);
    // The same values read in the wrong order give another colour.
    ImgCvt::pixsRgb2Lab(bgr, l0, 0);
    // b* runs from blue to yellow, so exchanging 200 and 30 between red and blue must move it far.
    EXPECT_GT(std::abs(l1.val[2] - l0.val[2]), 10.0);

    CvScalar x1, x0;
    ImgCvt::pixsRgb2XYZ(bgr, x1, 1);
    ImgCvt::pixsRgb2XYZ(rgb, x0, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(x1.val[i], x0.val[i]);

    CvScalar back;
    // Lab has no channel order, so on the way back the flag decides just the order of the output:
    // 30 comes first with flag 1, 200 with flag 0.
    ImgCvt::pixLab2sRgb(l1, back, 1);
    EXPECT_NEAR(back.val[0], 30, 1e-6);
    EXPECT_NEAR(back.val[2], 200, 1e-6);
    ImgCvt::pixLab2sRgb(l1, back, 0);
    EXPECT_NEAR(back.val[0], 200, 1e-6);
    EXPECT_NEAR(back.val[2], 30, 1e-6);
}

TEST(ImgCvtColour, XyzOfWhiteAndGrey709)
{
    CvScalar w = sc(255, 255, 255), xyz;
    ImgCvt::pixsRgb2XYZ(w, xyz, 0);
    // XYZ is scaled so that white has Y = 100; the other two values are then those of the D65
    // white point.
    EXPECT_NEAR(xyz.val[0], 95.047, 0.001);
    EXPECT_NEAR(xyz.val[1], 100.0, 1e-4);
    EXPECT_NEAR(xyz.val[2], 108.883, 0.001);
    // Linear segment of the companding: 10/255 -> 10/255/12.92.
    CvScalar dark = sc(10, 10, 10);
    // 10/255 = 0.039 lies below the sRGB break at 0.04045, so the power curve does not apply and Y
    // is about 0.3035. The flag has no influence on a grey.
    ImgCvt::pixsRgb2XYZ(dark, xyz, 1);
    EXPECT_NEAR(xyz.val[1], 100.0 * 10.0 / 255.0 / 12.92, 1e-4);

    CvScalar c = sc(10, 20, 30, 7), g = c;
    // The weights act on the values as given, without linearising them first: 2.126 + 14.304 +
    // 2.166 = 18.596.
    ImgCvt::pixRgb2Gray709D65(c, g, 0); // R, G, B
    EXPECT_NEAR(g.val[0], 0.2126 * 10 + 0.7152 * 20 + 0.0722 * 30, 1e-12);
    CvScalar g1;
    ImgCvt::pixRgb2Gray709D65(c, g1, 1); // B, G, R
    EXPECT_NEAR(g1.val[0], 0.2126 * 30 + 0.7152 * 20 + 0.0722 * 10, 1e-12);
    // The same sum written out as a number, 6.378 + 14.304 + 0.722, so that a slip in the formula
    // above cannot hide.
    EXPECT_NEAR(g1.val[0], 21.404, 1e-9);
}

TEST(ImgCvtColour, RoundTripsReturnTheInput)
{
    // Fixed seed, so a failing colour turns up again in the next run. The hand-picked colours add
    // the special cases: black and white, greys without a hue, pure primaries, and 10.3, whose
    // 10.3/255 = 0.0404 is just under the sRGB break.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 255.0);
    std::vector<CvScalar> colours = {sc(0, 0, 0), sc(255, 255, 255), sc(255, 0, 0), sc(0, 255, 0), sc(0, 0, 255),
                                     sc(1, 2, 3), sc(10.3, 10.3, 10.3), sc(0, 128, 255)};
    for (int i = 0; i < 2000; ++i)
        colours.push_back(sc(u(rng), u(rng), u(rng)));
    for (int mode = 0; mode <= 1; ++mode) {
        for (const CvScalar& c : colours) {
            // A fresh input for each colour; the checks compare with c, which no conversion
            // touches. ASSERT ends the test at the first bad colour instead of reporting
            // thousands.
            CvScalar in = c, t, back;
            ImgCvt::pixsRgb2Lab(in, t, mode);
            ImgCvt::pixLab2sRgb(t, back, mode);
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(back.val[k], c.val[k], 1e-6) << "Lab " << c.val[0] << "," << c.val[1] << "," << c.val[2];
            ImgCvt::pixsRgb2HSV(in, t, mode);
            ASSERT_GE(t.val[0], 0.0);
            // The hue range is half open: 360 would be a second name for red, which is 0.
            ASSERT_LT(t.val[0], 360.0);
            ASSERT_LE(t.val[1], 1.0 + 1e-12);
            ImgCvt::pixHSV2Rgb(t, back, mode);
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(back.val[k], c.val[k], 1e-6) << "HSV";
            ImgCvt::pixsRgb2HSL(in, t, mode);
            ASSERT_LE(t.val[1], 1.0 + 1e-9);
            ImgCvt::pixHSL2sRgb(t, back, mode);
            for (int k = 0; k < 3; ++k)
                ASSERT_NEAR(back.val[k], c.val[k], 1e-6) << "HSL";
        }
    }
}

TEST(ImgCvtColour, KnownHsvAndHslValues)
{
    // The columns after r, g, b are hue in degrees, HSV saturation, V, HSL saturation and L, with
    // V and L on the 0 to 255 scale. Last row: maximum 255 and minimum 128 give an HSV saturation
    // of 127/255, L = 383/2 = 191.5 and an HSL saturation of 127/(510 - 383) = 1. Grey has no hue
    // and is expected as 0.
    struct Case { double r, g, b, h, sv, v, sl, l; } cases[] = {
        {255, 0, 0, 0, 1, 255, 1, 127.5},
        {0, 255, 0, 120, 1, 255, 1, 127.5},
        {0, 0, 255, 240, 1, 255, 1, 127.5},
        {255, 255, 0, 60, 1, 255, 1, 127.5},
        {255, 0, 255, 300, 1, 255, 1, 127.5},
        {128, 128, 128, 0, 0, 128, 0, 128},
        {255, 128, 128, 0, 127.0 / 255.0, 255, 1, 191.5},
    };
    for (const Case& c : cases) {
        CvScalar in = sc(c.r, c.g, c.b), hsv, hsl;
        ImgCvt::pixsRgb2HSV(in, hsv, 0);
        EXPECT_NEAR(hsv.val[0], c.h, 1e-9);
        EXPECT_NEAR(hsv.val[1], c.sv, 1e-9);
        EXPECT_NEAR(hsv.val[2], c.v, 1e-9);
        ImgCvt::pixsRgb2HSL(in, hsl, 0);
        EXPECT_NEAR(hsl.val[0], c.h, 1e-9);
        EXPECT_NEAR(hsl.val[1], c.sl, 1e-9);
        EXPECT_NEAR(hsl.val[2], c.l, 1e-9);
    }
}

TEST(ImgCvtColour, OutputMayBeTheInput)
{
    CvScalar c = sc(40, 90, 200);
    // Source and destination are one object, so a conversion must read all three inputs before it
    // stores its first result.
    ImgCvt::pixsRgb2Lab(c, c, 1);
    ImgCvt::pixLab2sRgb(c, c, 1);
    EXPECT_NEAR(c.val[0], 40, 1e-6);
    EXPECT_NEAR(c.val[1], 90, 1e-6);
    EXPECT_NEAR(c.val[2], 200, 1e-6);
    ImgCvt::pixsRgb2HSL(c, c, 1);
    ImgCvt::pixHSL2sRgb(c, c, 1);
    EXPECT_NEAR(c.val[0], 40, 1e-6);
    EXPECT_NEAR(c.val[2], 200, 1e-6);
}

// ---------------------------------------------------------------- images

namespace {

cv::Mat randomMat(int rows, int cols, int type, unsigned seed)
{
    cv::Mat m(rows, cols, type);
    // Resets OpenCV's shared generator, so the contents depend on the seed and not on which tests
    // ran before. Use a non-zero seed: from state 0 this generator never moves on.
    cv::theRNG().state = seed;
    cv::randu(m, 0, 256);
    return m;
}

bool same(const cv::Mat& a, const cv::Mat& b)
{
    // Size and type are tested first because cv::norm raises an error on matrices that differ in
    // them. A largest difference of 0 means that no element deviates.
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

} // namespace

TEST(ImgCvtImage, MatToQImageKeepsSizeAndColours)
{
    // 5 columns: rows of the QImage are padded, the matrix rows are not.
    cv::Mat bgr = randomMat(7, 5, CV_8UC3, 1);
    QImage q = ImgCvt::cvmatToQImage(bgr);
    ASSERT_FALSE(q.isNull());
    EXPECT_EQ(q.width(), 5);
    EXPECT_EQ(q.height(), 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x) {
            const cv::Vec3b p = bgr.at<cv::Vec3b>(y, x);
            ASSERT_EQ(q.pixel(x, y), qRgb(p[2], p[1], p[0])) << x << "," << y;
        }
    EXPECT_TRUE(same(ImgCvt::QImageTocvmat(q, true), bgr));

    cv::Mat grey = randomMat(6, 9, CV_8UC1, 2);
    QImage qg = ImgCvt::cvMat2QImage(grey);
    ASSERT_EQ(qg.format(), QImage::Format_Grayscale8);
    // QImage::pixel takes column then row, cv::Mat::at row then column; both address the last
    // pixel of the 6 x 9 picture.
    EXPECT_EQ(qGray(qg.pixel(8, 5)), grey.at<uchar>(5, 8));
    cv::Mat back = ImgCvt::QImageTocvmat(qg, true);
    ASSERT_EQ(back.type(), CV_8UC3); // analysers always get B, G, R
    std::vector<cv::Mat> planes;
    cv::split(back, planes);
    for (const cv::Mat& p : planes)
        EXPECT_TRUE(same(p, grey));

    cv::Mat bgra = randomMat(3, 4, CV_8UC4, 3);
    QImage qa = ImgCvt::cvMat2QImage(bgra);
    ASSERT_EQ(qa.format(), QImage::Format_ARGB32);
    const cv::Vec4b p = bgra.at<cv::Vec4b>(2, 3);
    // Alpha has to survive next to unrelated random colours, which a premultiplied format could
    // not hold when a colour exceeds its alpha.
    EXPECT_EQ(qa.pixel(3, 2), qRgba(p[2], p[1], p[0], p[3]));

    // A view into a larger matrix (not continuous) converts its own pixels.
    cv::Mat big = randomMat(20, 20, CV_8UC3, 4);
    // A row of the view has 18 bytes of pixels, but the next row starts 60 bytes further on, so
    // the converter must follow the matrix step.
    cv::Mat view = big(cv::Rect(3, 4, 6, 5));
    EXPECT_TRUE(same(ImgCvt::QImageTocvmat(ImgCvt::cvMat2QImage(view), true), view));

    // The QImage owns its pixels.
    bgr.at<cv::Vec3b>(0, 0) = cv::Vec3b(1, 2, 3);
    QImage owned = ImgCvt::cvMat2QImage(bgr);
    // Cleared after the conversion: an image that merely pointed at the matrix would now show
    // black instead of the pixel set above.
    bgr.setTo(cv::Scalar(0, 0, 0));
    EXPECT_EQ(owned.pixel(0, 0), qRgb(3, 2, 1));
}

TEST(ImgCvtImage, RefusedInputsGiveNullResults)
{
    EXPECT_TRUE(ImgCvt::cvmatToQImage(cv::Mat()).isNull());
    EXPECT_TRUE(ImgCvt::cvMat2QImage(cv::Mat(4, 4, CV_16UC3, cv::Scalar(1))).isNull());
    EXPECT_TRUE(ImgCvt::cvMat2QImage(cv::Mat(4, 4, CV_8UC2, cv::Scalar(1))).isNull());
    EXPECT_TRUE(ImgCvt::cvMat2QImage(cv::Mat(4, 4, CV_32FC1, cv::Scalar(1))).isNull());
    EXPECT_TRUE(ImgCvt::QImageTocvmat(QImage(), true).empty());
    EXPECT_EQ(ImgCvt::ConvertToIplImage(QImage(), 0), nullptr);
    EXPECT_EQ(ImgCvt::ConvertToIplImage(QImage(), 1), nullptr);
    QImage rgb(4, 4, QImage::Format_RGB888);
    rgb.fill(Qt::red);
    EXPECT_EQ(ImgCvt::ConvertToIplImage(rgb, 1), nullptr); // R, G, B in memory: no B, G, R header
    EXPECT_EQ(ImgCvt::ConvertToIplImage(rgb, 2), nullptr);
    EXPECT_TRUE(ImgCvt::ConvertToQImage(nullptr).isNull());
    // The refused image still belongs to the test and has to be released here.
    IplImage* f32 = cvCreateImage(cvSize(3, 3), IPL_DEPTH_32F, 1);
    EXPECT_TRUE(ImgCvt::ConvertToQImage(f32).isNull());
    cvReleaseImage(&f32);
}

TEST(ImgCvtImage, QImageFormatsToMatInBgrOrder)
{
    const QColor c(200, 100, 50);
    for (QImage::Format f : {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32,
                             QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB16}) {
        QImage img(5, 3, f);
        img.fill(c);
        cv::Mat m = ImgCvt::QImageTocvmat(img, true);
        ASSERT_EQ(m.type(), CV_8UC3) << f;
        ASSERT_EQ(m.rows, 3);
        ASSERT_EQ(m.cols, 5);
        // The last pixel of the last row, where a wrong row length would show.
        const cv::Vec3b p = m.at<cv::Vec3b>(2, 4);
        // In RGB16 the red 200 keeps its upper five bits, 25, and expands to about 206. A
        // tolerance of 8 allows that but still exposes swapped channels, which lie at least 50
        // apart.
        EXPECT_NEAR(p[0], 50, 8) << f; // RGB16 keeps 5-6 bits
        EXPECT_NEAR(p[1], 100, 8) << f;
        EXPECT_NEAR(p[2], 200, 8) << f;
    }
}

TEST(ImgCvtImage, IplCopyAndHeaderRoundTrips)
{
    cv::Mat bgr = randomMat(9, 7, CV_8UC3, 5);
    QImage q = ImgCvt::cvMat2QImage(bgr);

    // Mode 0: an independent three-channel B, G, R copy.
    IplImage* copy = ImgCvt::ConvertToIplImage(q, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->nChannels, 3);
    EXPECT_EQ(copy->width, 7);
    EXPECT_EQ(copy->height, 9);
    EXPECT_TRUE(same(cv::cvarrToMat(copy), bgr));
    QImage back = ImgCvt::ConvertToQImage(copy);
    EXPECT_TRUE(same(ImgCvt::QImageTocvmat(back, true), bgr));
    // Writing to the copy must leave the QImage as it was.
    cvSet2D(copy, 0, 0, cvScalar(1, 2, 3));
    EXPECT_EQ(q.pixel(0, 0), qRgb(bgr.at<cv::Vec3b>(0, 0)[2], bgr.at<cv::Vec3b>(0, 0)[1], bgr.at<cv::Vec3b>(0, 0)[0]));
    cvReleaseImage(&copy);

    // Mode 0 of a grey image keeps one channel.
    QImage grey = ImgCvt::cvMat2QImage(randomMat(4, 6, CV_8UC1, 6));
    IplImage* g = ImgCvt::ConvertToIplImage(grey, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nChannels, 1);
    EXPECT_EQ(ImgCvt::ConvertToQImage(g), grey);
    cvReleaseImage(&g);

    // Mode 1: drawing on the header changes the QImage, and only this copy of it.
    QImage shared = q;
    IplImage* hdr = ImgCvt::ConvertToIplImage(q, 1);
    ASSERT_NE(hdr, nullptr);
    EXPECT_EQ(hdr->nChannels, 4);
    cvRectangle(hdr, cvPoint(0, 0), cvPoint(2, 2), cvScalar(255, 0, 0), CV_FILLED);
    // Frees the header alone. The pixels belong to q, so cvReleaseImage would be wrong here,
    // unlike for the copies of mode 0.
    cvReleaseImageHeader(&hdr);
    EXPECT_EQ(q.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(shared.pixel(1, 1), qRgb(bgr.at<cv::Vec3b>(1, 1)[2], bgr.at<cv::Vec3b>(1, 1)[1], bgr.at<cv::Vec3b>(1, 1)[0]));
    // Outside the filled square, whose corners (0, 0) and (2, 2) are included, detaching must have
    // kept the picture.
    EXPECT_EQ(q.pixel(5, 5), shared.pixel(5, 5));
}

TEST(ImgCvtImage, BottomLeftOriginIsTurnedUpright)
{
    IplImage* img = cvCreateImage(cvSize(2, 3), IPL_DEPTH_8U, 1);
    // The value 10 * row + column tells where a pixel was stored: 21 is row 2, column 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            cvSet2D(img, y, x, cvScalar(10 * y + x));
    img->origin = IPL_ORIGIN_BL;
    QImage q = ImgCvt::ConvertToQImage(img);
    ASSERT_EQ(q.height(), 3);
    EXPECT_EQ(qGray(q.pixel(1, 0)), 21); // stored last row is the top row
    EXPECT_EQ(qGray(q.pixel(0, 2)), 0);
    cvReleaseImage(&img);
}
