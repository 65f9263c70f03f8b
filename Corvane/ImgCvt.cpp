/*
 * Moves pictures between QImage, cv::Mat and IplImage, and converts single colours between RGB,
 * XYZ, Lab, HSV, HSL and grey. Out of a QImage, wrapQImage lays a matrix header over the pixels,
 * and a clone or cvtColor then gives the result a buffer of its own. On the way back, cvMat2QImage
 * allocates the QImage first and writes into it through the same kind of header. The colour
 * methods take their input into local doubles, compute on those and store last, which is what lets
 * one scalar serve as input and output. Nothing is kept between calls except the constants in
 * xyzTables.
 */
#include "ImgCvt.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// ---------------------------------------------------------------- images

// Wraps a QImage of a 32-bit or grey format as a matrix over its pixels
// (no copy). Returns an empty matrix for other formats.
cv::Mat wrapQImage(const QImage& img)
{
    // The header borrows the buffer, so it must not outlive the image. The row step has to come
    // from bytesPerLine because QImage pads rows to four bytes: a grey row of 5 pixels takes 8
    // bytes.
    switch (img.format()) {
    case QImage::Format_Grayscale8:
        return cv::Mat(img.height(), img.width(), CV_8UC1, const_cast<uchar*>(img.constBits()),
                       size_t(img.bytesPerLine()));
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        // 0xAARRGGBB words: B, G, R, A in memory on little-endian machines.
        return cv::Mat(img.height(), img.width(), CV_8UC4, const_cast<uchar*>(img.constBits()),
                       size_t(img.bytesPerLine()));
    case QImage::Format_RGB888:
        return cv::Mat(img.height(), img.width(), CV_8UC3, const_cast<uchar*>(img.constBits()),
                       size_t(img.bytesPerLine()));
    default:
        return cv::Mat();
    }
}

// An Indexed8 pixel is a palette index, not a brightness, so such an image counts as grey only if
// its palette is grey, and it must still be converted before its bytes are used.
bool isGreyImage(const QImage& img)
{
    return img.format() == QImage::Format_Grayscale8
        || (img.format() == QImage::Format_Indexed8 && img.allGray());
}

// Any QImage as an independent 8-bit matrix: 1 channel for grey images,
// otherwise 3 channels B, G, R.
cv::Mat qimageToMat(const QImage& image, bool keepGrey)
{
    if (image.isNull())
        return cv::Mat();
    if (isGreyImage(image)) {
        const QImage g = image.format() == QImage::Format_Grayscale8
            ? image : image.convertToFormat(QImage::Format_Grayscale8);
        if (g.isNull())
            return cv::Mat();
        // The clone is what makes the result independent: g is a local that either shares the
        // caller's pixels or frees its own on return.
        cv::Mat grey = wrapQImage(g).clone();
        if (keepGrey)
            return grey;
        cv::Mat bgr;
        cv::cvtColor(grey, bgr, cv::COLOR_GRAY2BGR);
        return bgr;
    }
    cv::Mat bgr;
    // RGB888 stores R first, so it needs its own conversion code; the 32-bit formats below store B
    // first.
    if (image.format() == QImage::Format_RGB888) {
        cv::cvtColor(wrapQImage(image), bgr, cv::COLOR_RGB2BGR);
        return bgr;
    }
    // Straight (not premultiplied) colours; alpha is dropped.
    const QImage c = (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (c.isNull())
        return cv::Mat();
    cv::cvtColor(wrapQImage(c), bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

// Any QImage as an independent 8-bit grey matrix.
cv::Mat qimageToGrey(const QImage& image)
{
    if (image.isNull())
        return cv::Mat();
    if (isGreyImage(image))
        return qimageToMat(image, true);
    // These three formats are read where they lie; the rest pass through RGB32 first.
    const QImage c = (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                      || image.format() == QImage::Format_RGB888)
        ? image : image.convertToFormat(QImage::Format_RGB32);
    if (c.isNull())
        return cv::Mat();
    cv::Mat grey;
    // The code must follow the byte order, since the weights differ per channel: pure red 255
    // gives 76, but read as blue it would give 29.
    cv::cvtColor(wrapQImage(c), grey, c.format() == QImage::Format_RGB888 ? cv::COLOR_RGB2GRAY : cv::COLOR_BGRA2GRAY);
    return grey;
}

// -------------------------------------------------------------- colours

// sRGB (IEC 61966-2-1) primaries with the D65 white, XYZ scaled to Y = 100.
const double kRgb2Xyz[3][3] = {
    {0.4124564, 0.3575761, 0.1804375},
    {0.2126729, 0.7151522, 0.0721750},
    {0.0193339, 0.1191920, 0.9503041},
};

// Constants derived from kRgb2Xyz instead of typed in, so that the white point and the inverse
// always agree with the forward matrix.
struct XyzTables
{
    double white[3];   // XYZ of sRGB white (Y = 100)
    double inv[3][3];  // XYZ (0..1 scale) to linear RGB
    XyzTables()
    {
        // White is linear RGB (1, 1, 1), so its XYZ is the sum of each matrix row: about 95.047,
        // 100 and 108.883.
        for (int i = 0; i < 3; ++i)
            white[i] = 100.0 * (kRgb2Xyz[i][0] + kRgb2Xyz[i][1] + kRgb2Xyz[i][2]);
        cv::Matx33d m(kRgb2Xyz[0][0], kRgb2Xyz[0][1], kRgb2Xyz[0][2],
                      kRgb2Xyz[1][0], kRgb2Xyz[1][1], kRgb2Xyz[1][2],
                      kRgb2Xyz[2][0], kRgb2Xyz[2][1], kRgb2Xyz[2][2]);
        const cv::Matx33d mi = m.inv(cv::DECOMP_LU);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                inv[r][c] = mi(r, c);
    }
};

const XyzTables& xyzTables()
{
    // Built on the first call; the language runs the initialiser once even if several threads
    // arrive together.
    static const XyzTables t;
    return t;
}

// Companding of IEC 61966-2-1. The linear segment of the inverse starts
// where the forward one ends (0.04045 / 12.92), so the pair is exactly
// inverse. Negative values are mirrored so that out-of-gamut colours survive
// a round trip.
const double kLinearEdge = 0.04045;

double srgbToLinear(double v)
{
    const double a = std::fabs(v);
    // Example: 128 / 255 = 0.502 lies above the edge and gives about 0.216.
    const double r = a <= kLinearEdge ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return v < 0 ? -r : r;
}

// Negative input does occur here, from Lab colours outside the sRGB gamut. The power is taken of
// the magnitude because std::pow of a negative base with a fractional exponent is NaN.
double linearToSrgb(double v)
{
    const double a = std::fabs(v);
    const double r = a <= kLinearEdge / 12.92 ? a * 12.92 : 1.055 * std::pow(a, 1.0 / 2.4) - 0.055;
    return v < 0 ? -r : r;
}

// CIE constants in their exact rational form.
const double kEpsilon = 216.0 / 24389.0;
const double kKappa = 24389.0 / 27.0;

// Both branches meet at kEpsilon: the cube root of 216 / 24389 is 6 / 29, and the line gives (8 +
// 16) / 116, the same 0.2069. The line also covers t = 0, where 16 / 116 makes L* exactly the
// black level 0.
double labF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// Undoes labF by testing the cube against the same limit. For f = 0.2 the cube 0.008 is below
// kEpsilon, so the line is used and gives about 0.00797.
double labFInv(double f)
{
    const double f3 = f * f * f;
    return f3 > kEpsilon ? f3 : (116.0 * f - 16.0) / kKappa;
}

// Mode 1 means B, G, R; any other value is read as R, G, B. writeRgb makes the same choice, so a
// round trip needs the same mode on both sides.
void readRgb(const CvScalar& in, int mode, double& r, double& g, double& b)
{
    if (mode == 1) {
        b = in.val[0]; g = in.val[1]; r = in.val[2];
    } else {
        r = in.val[0]; g = in.val[1]; b = in.val[2];
    }
}

void writeRgb(CvScalar& out, int mode, double r, double g, double b)
{
    if (mode == 1) {
        out.val[0] = b; out.val[1] = g; out.val[2] = r;
    } else {
        out.val[0] = r; out.val[1] = g; out.val[2] = b;
    }
    out.val[3] = 0;
}

void rgbToXyz(double r, double g, double b, double xyz[3])
{
    // The matrix holds for linear light, so the companding has to be removed before the channels
    // are mixed.
    const double lin[3] = {srgbToLinear(r / 255.0), srgbToLinear(g / 255.0), srgbToLinear(b / 255.0)};
    for (int i = 0; i < 3; ++i)
        xyz[i] = 100.0 * (kRgb2Xyz[i][0] * lin[0] + kRgb2Xyz[i][1] * lin[1] + kRgb2Xyz[i][2] * lin[2]);
}

// Hue in degrees [0, 360) from the RGB extremes; 0 for grey.
double hueOf(double r, double g, double b, double mx, double mn)
{
    const double d = mx - mn;
    // Grey has no hue, and the early return also keeps d out of the divisions below.
    if (d <= 0)
        return 0.0;
    double h;
    // The exact comparison works because mx is a copy of one of the channels. On a tie red wins
    // over green: yellow (255, 255, 0) gives 60 * 1 = 60 degrees.
    if (mx == r)
        h = 60.0 * std::fmod((g - b) / d, 6.0);
    else if (mx == g)
        h = 60.0 * ((b - r) / d + 2.0);
    else
        h = 60.0 * ((r - g) / d + 4.0);
    if (h < 0)
        h += 360.0;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would leave the promised
    // range.
    if (h >= 360.0)
        h -= 360.0;
    return h;
}

// RGB from hue (degrees), chroma C and the offset m that lifts every channel.
void hueToRgb(double h, double c, double m, double& r, double& g, double& b)
{
    double hp = std::fmod(h, 360.0);
    if (hp < 0)
        hp += 360.0;
    hp /= 60.0;
    // The second largest channel rises and falls within each pair of 60-degree sectors. At 90
    // degrees hp is 1.5 and x is c / 2, so sector 1 yields red c / 2 and green c.
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r1 = 0, g1 = 0, b1 = 0;
    switch (int(hp)) {
    case 0: r1 = c; g1 = x; break;
    case 1: r1 = x; g1 = c; break;
    case 2: g1 = c; b1 = x; break;
    case 3: g1 = x; b1 = c; break;
    case 4: r1 = x; b1 = c; break;
    // Takes sector 5, and also hp = 6, which rounding can produce from a tiny negative hue; x is
    // then 0 and the result is pure red, as for hue 0.
    default: r1 = c; b1 = x; break;
    }
    r = r1 + m; g = g1 + m; b = b1 + m;
}

} // namespace

// ---------------------------------------------------------------- images

QImage ImgCvt::cvmatToQImage(cv::Mat mat)
{
    return cvMat2QImage(mat);
}

QImage ImgCvt::cvMat2QImage(const cv::Mat& mat)
{
    // A matrix with more than two dimensions has no usable rows and cols, so it is turned away
    // here.
    if (mat.empty() || mat.depth() != CV_8U || mat.dims != 2)
        return QImage();
    QImage::Format format;
    switch (mat.channels()) {
    case 1: format = QImage::Format_Grayscale8; break;
    case 3: format = QImage::Format_RGB32; break;
    case 4: format = QImage::Format_ARGB32; break;
    default: return QImage();
    }
    QImage out(mat.cols, mat.rows, format);
    if (out.isNull())
        return QImage(); // allocation failed
    // The header writes into out without detaching, which is sound because out is new and shares
    // its pixels with no other image. Its size and type already fit, so copyTo and cvtColor fill
    // this buffer and do not allocate another.
    cv::Mat dst = wrapQImage(out);
    switch (mat.channels()) {
    case 1: mat.copyTo(dst); break;
    // BGR2BGRA sets the fourth byte to 255, the value RGB32 expects there.
    case 3: cv::cvtColor(mat, dst, cv::COLOR_BGR2BGRA); break;
    default: mat.copyTo(dst); break;
    }
    return out;
}

cv::Mat ImgCvt::QImageTocvmat(QImage image, bool flag)
{
    Q_UNUSED(flag);
    return qimageToMat(image, false);
}

cv::Mat ImgCvt::QImageToGray(const QImage& image)
{
    return qimageToGrey(image);
}

IplImage* ImgCvt::ConvertToIplImage(const QImage& image, int mode)
{
    if (image.isNull())
        return nullptr;
    if (mode == 1) {
        int channels;
        switch (image.format()) {
        case QImage::Format_Grayscale8: channels = 1; break;
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: channels = 4; break;
        default:
            qDebug() << "ImgCvt::ConvertToIplImage: no B, G, R layout for image format" << image.format();
            return nullptr;
        }
        // bits() detaches a shared image, so drawing changes only the caller's image.
        uchar* data = const_cast<QImage&>(image).bits();
        IplImage* header = cvCreateImageHeader(cvSize(image.width(), image.height()), IPL_DEPTH_8U, channels);
        if (!header)
            return nullptr;
        // The header takes over the image's padded row step but not the ownership of the pixels.
        // Drawing through it bypasses QImage's copy on write, so a QImage copy taken after this
        // point changes as well.
        cvSetData(header, data, image.bytesPerLine());
        return header;
    }
    if (mode != 0)
        return nullptr;
    cv::Mat m;
    // An OpenCV failure, such as running out of memory, ends as a null result and does not reach
    // the caller as an exception.
    try {
        m = qimageToMat(image, true);
    } catch (const cv::Exception& e) {
        qDebug() << "ImgCvt::ConvertToIplImage:" << e.what();
        return nullptr;
    }
    if (m.empty())
        return nullptr;
    IplImage* out = cvCreateImage(cvSize(m.cols, m.rows), IPL_DEPTH_8U, m.channels());
    if (!out)
        return nullptr;
    // Rows are copied one at a time because cvCreateImage aligns them: 5 pixels of 3 channels are
    // 15 bytes in m but 16 in the IplImage.
    const size_t rowBytes = size_t(m.cols) * size_t(m.channels());
    for (int y = 0; y < m.rows; ++y)
        std::memcpy(out->imageData + size_t(y) * size_t(out->widthStep), m.ptr(y), rowBytes);
    return out;
}

QImage ImgCvt::ConvertToQImage(IplImage* image)
{
    if (!image || !image->imageData || image->depth != IPL_DEPTH_8U || image->width <= 0 || image->height <= 0)
        return QImage();
    const int ch = image->nChannels;
    if (ch != 1 && ch != 3 && ch != 4)
        return QImage();
    cv::Mat view(image->height, image->width, CV_MAKETYPE(CV_8U, ch), image->imageData, size_t(image->widthStep));
    if (image->roi) {
        const IplROI* r = image->roi;
        // A selected channel of interest would mean a one-channel picture, which is not supported.
        if (r->coi != 0)
            return QImage();
        // Clipping the region to the image keeps the view inside the buffer: offset 90 and width
        // 20 in 100 columns leave 10. A region wholly outside leaves an empty view and so a null
        // image.
        view = view(cv::Rect(r->xOffset, r->yOffset, r->width, r->height) & cv::Rect(0, 0, view.cols, view.rows));
    }
    cv::Mat upright = view;
    if (image->origin == IPL_ORIGIN_BL)
        cv::flip(view, upright, 0);
    return cvMat2QImage(upright);
}

// -------------------------------------------------------------- colours

void ImgCvt::pixsRgb2XYZ(CvScalar& in, CvScalar& out, int mode)
{
    double r, g, b, xyz[3];
    readRgb(in, mode, r, g, b);
    rgbToXyz(r, g, b, xyz);
    out.val[0] = xyz[0]; out.val[1] = xyz[1]; out.val[2] = xyz[2]; out.val[3] = 0;
}

void ImgCvt::pixsRgb2Lab(CvScalar& in, CvScalar& out, int mode)
{
    double r, g, b, xyz[3];
    readRgb(in, mode, r, g, b);
    rgbToXyz(r, g, b, xyz);
    const XyzTables& t = xyzTables();
    // Dividing by the white point gives 1 for white on every axis, hence L* = 100 and a* = b* = 0.
    // Grey 128 has Y of about 21.6 and gives L* of about 53.6.
    const double fx = labF(xyz[0] / t.white[0]);
    const double fy = labF(xyz[1] / t.white[1]);
    const double fz = labF(xyz[2] / t.white[2]);
    out.val[0] = 116.0 * fy - 16.0;
    out.val[1] = 500.0 * (fx - fy);
    out.val[2] = 200.0 * (fy - fz);
    out.val[3] = 0;
}

void ImgCvt::pixLab2sRgb(CvScalar& in, CvScalar& out, int mode)
{
    const XyzTables& t = xyzTables();
    // Solves the three Lab formulas backwards: L* fixes fy, then a* and b* give the distances of
    // fx and fz from it.
    const double fy = (in.val[0] + 16.0) / 116.0;
    const double fx = fy + in.val[1] / 500.0;
    const double fz = fy - in.val[2] / 200.0;
    // Y from L* directly below the linear knee (kappa * epsilon = 8).
    const double yr = in.val[0] > kKappa * kEpsilon ? fy * fy * fy : in.val[0] / kKappa;
    // The division by 100 is needed because t.inv works on XYZ with white at Y = 1.
    const double xyz[3] = {labFInv(fx) * t.white[0] / 100.0, yr * t.white[1] / 100.0,
                           labFInv(fz) * t.white[2] / 100.0};
    double lin[3];
    for (int i = 0; i < 3; ++i)
        lin[i] = t.inv[i][0] * xyz[0] + t.inv[i][1] * xyz[1] + t.inv[i][2] * xyz[2];
    writeRgb(out, mode, 255.0 * linearToSrgb(lin[0]), 255.0 * linearToSrgb(lin[1]), 255.0 * linearToSrgb(lin[2]));
}

void ImgCvt::pixsRgb2HSV(CvScalar& in, CvScalar& out, int mode)
{
    double r, g, b;
    readRgb(in, mode, r, g, b);
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double h = hueOf(r, g, b, mx, mn);
    // Black would divide by zero, so it gets saturation 0. Example: (200, 100, 50) gives H = 20, S
    // = 150 / 200 = 0.75 and V = 200.
    const double s = mx > 0 ? (mx - mn) / mx : 0.0;
    out.val[0] = h; out.val[1] = s; out.val[2] = mx; out.val[3] = 0;
}

void ImgCvt::pixHSV2Rgb(CvScalar& in, CvScalar& out, int mode)
{
    const double h = in.val[0], s = in.val[1], v = in.val[2];
    // The chroma is the spread between the largest and smallest channel, and v - c is the
    // smallest. H = 20, S = 0.75, V = 200 gives c = 150 and offset 50, which leads back to (200,
    // 100, 50).
    const double c = v * s;
    double r, g, b;
    hueToRgb(h, c, v - c, r, g, b);
    writeRgb(out, mode, r, g, b);
}

void ImgCvt::pixsRgb2HSL(CvScalar& in, CvScalar& out, int mode)
{
    double r, g, b;
    readRgb(in, mode, r, g, b);
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double h = hueOf(r, g, b, mx, mn);
    const double l = (mx + mn) / 2.0;            // 0..255
    const double d = (mx - mn) / 255.0;          // chroma 0..1
    const double ln = l / 255.0;
    // The largest chroma possible at this lightness; it falls to 0 at black and at white, where s
    // is set to 0 instead of dividing. (200, 100, 50) has l = 125, den = 0.980 and s = 0.588 /
    // 0.980 = 0.6.
    const double den = 1.0 - std::fabs(2.0 * ln - 1.0);
    const double s = (d <= 0 || den <= 0) ? 0.0 : d / den;
    out.val[0] = h; out.val[1] = s; out.val[2] = l; out.val[3] = 0;
}

void ImgCvt::pixHSL2sRgb(CvScalar& in, CvScalar& out, int mode)
{
    const double h = in.val[0], s = in.val[1];
    const double ln = in.val[2] / 255.0;
    const double c = (1.0 - std::fabs(2.0 * ln - 1.0)) * s;
    double r, g, b;
    // Half the chroma lies on either side of the lightness, so ln - c / 2 is the smallest channel.
    // The work is done in 0..1 and scaled to 255 afterwards.
    hueToRgb(h, c, ln - c / 2.0, r, g, b);
    writeRgb(out, mode, 255.0 * r, 255.0 * g, 255.0 * b);
}

void ImgCvt::pixRgb2Gray709D65(CvScalar& in, CvScalar& out, int mode)
{
    double r, g, b;
    readRgb(in, mode, r, g, b);
    // The weights act on the companded values as they come, with no step to linear light. They add
    // up to 1, so a neutral grey keeps its value.
    out.val[0] = 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
