#pragma once
// Image conversions between QImage, OpenCV matrices and IplImage, and the
// per-pixel colour conversions used by the colour pages and algorithms.
//
// Colour conventions
// - RGB values are 0..255 doubles in the first three elements of a CvScalar.
//   The order flag names their order: 1 = blue, green, red (the order of the
//   colour grids and images); 0 = red, green, blue (the order of QColor).
// - sRGB companding after IEC 61966-2-1, D65 white, XYZ scaled so that white
//   has Y = 100. The white point used by Lab is the XYZ of sRGB white itself,
//   so every neutral grey has a* = b* = 0.
// - Lab: L*, a*, b* in elements 0, 1, 2. XYZ: X, Y, Z in elements 0, 1, 2.
// - HSV: H in degrees [0, 360), S in 0..1, V in 0..255.
//   HSL: H in degrees [0, 360), S in 0..1, L in 0..255. Grey has H = S = 0.
// - pixRgb2Gray709D65: Y = 0.2126 R + 0.7152 G + 0.0722 B (0..255) in element 0.
// - Conversions back to RGB are not clamped: an out-of-gamut colour gives
//   values outside 0..255, which the caller clamps when it writes pixels.
// - The output may be the same scalar as the input; element 3 of the output
//   is set to 0 (the grey conversion keeps the other elements of the output).
#include <QImage>
#include <opencv2/core.hpp>
#include <opencv2/core/core_c.h>

class ImgCvt
{
public:
    // 8-bit matrix to a QImage that owns its pixels: one channel gives
    // Grayscale8, three channels (B, G, R) give RGB32, four (B, G, R, A) give
    // ARGB32. Any other matrix (empty, other depth or channel count) gives a
    // null image.
    static QImage cvmatToQImage(cv::Mat mat);
    static QImage cvMat2QImage(const cv::Mat& mat);

    // QImage to an independent 8-bit three-channel matrix in B, G, R order
    // (grey images give three equal channels, alpha is dropped). A null image
    // gives an empty matrix. The flag is kept for the callers, which always
    // pass true; the matrix never shares the image's pixels.
    static cv::Mat QImageTocvmat(QImage image, bool flag);

    // QImage to an independent 8-bit one-channel grey matrix, with the
    // weights of a colour file read as grey (0.299 R + 0.587 G + 0.114 B);
    // grey images are copied as they are. A null image gives an empty matrix.
    static cv::Mat QImageToGray(const QImage& image);

    // QImage to IplImage; null when the image is null or cannot be converted.
    // Mode 1: a header over the image's own pixels (release with
    //   cvReleaseImageHeader while the image lives); drawing on it changes the
    //   image. Grayscale8 gives one channel; RGB32, ARGB32 and
    //   ARGB32_Premultiplied give four channels B, G, R, A. Other formats have
    //   no B, G, R layout in memory and give null.
    // Mode 0: an independent copy (release with cvReleaseImage): Grayscale8
    //   gives one channel, every other format three channels B, G, R.
    // Any other mode gives null.
    static IplImage* ConvertToIplImage(const QImage& image, int mode);

    // 8-bit IplImage (1, 3 or 4 channels, B, G, R[, A]) to a QImage owning a
    // copy of the pixels (Grayscale8, RGB32, ARGB32); null for a null or
    // unsupported image. A bottom-left origin is turned upright.
    static QImage ConvertToQImage(IplImage* image);

    static void pixsRgb2Lab(CvScalar& in, CvScalar& out, int mode);
    static void pixLab2sRgb(CvScalar& in, CvScalar& out, int mode);
    static void pixsRgb2XYZ(CvScalar& in, CvScalar& out, int mode);
    static void pixsRgb2HSV(CvScalar& in, CvScalar& out, int mode);
    static void pixHSV2Rgb(CvScalar& in, CvScalar& out, int mode);
    static void pixsRgb2HSL(CvScalar& in, CvScalar& out, int mode);
    static void pixHSL2sRgb(CvScalar& in, CvScalar& out, int mode);
    static void pixRgb2Gray709D65(CvScalar& in, CvScalar& out, int mode);
};
