/*
 * Draws a colour chart as a picture of split patches, the reference colour above and the chart's
 * own value below, each half labelled with its R,G,B figures. setResult determines the
 * photograph's size, has DrawColorchecker paint the canvas, and puts the image into the shared
 * provider before imgReady tells the page to fetch it. Patch positions are in photograph pixels
 * and are scaled to the fixed canvas. A record without a usable chart yields a picture with a
 * message instead.
 */
#include "ColorCheckerPlot.h"

#include "AnalysisPage/ImgProvider.h"
#include "ResultPages/SharedImgProvider.h"

#include "Color24Output.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ReadImg.h"
#include "ScalarGrid.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <opencv2/core/core_c.h>
#include <opencv2/imgproc.hpp>

namespace {

const int kCanvasW = 620;
const int kCanvasH = 316;

QString labelOf(const CvScalar& bgr)
{
    char text[64];
    // The scalar is in B,G,R order, so it is read backwards to print R first. Values are rounded
    // and padded to three places: B 10.4, G 128, R 255 prints "255,128, 10".
    std::snprintf(text, sizeof text, "%3.0f,%3.0f,%3.0f", bgr.val[2], bgr.val[1], bgr.val[0]);
    return QString::fromLatin1(text);
}

} // namespace

ColorCheckerPlot::ColorCheckerPlot(QObject* parent)
    : QObject(parent)
{
}

void ColorCheckerPlot::setResult(QObject* pObj)
{
    auto* record = qobject_cast<Color24Output*>(pObj);
    if (!record) {
        logBoth(LOG_ERROR, QStringLiteral("result obj not set"));
        return;
    }
    qDebug() << "Before ColorCheckerPlot::setResult readImgFromPath ImgCvt::ConvertToIplImage";
    // Only the photograph's size matters: the record's own picture when it
    // has one, else the photograph of the run read again.
    cv::Size photo(record->m_image.cols, record->m_image.rows);
    // If the photograph read here is empty too, the size stays 0 and DrawColorchecker writes its
    // message rather than dividing by it.
    if (photo.area() <= 0) {
        QImage img;
        readImgFromPath(g_curImgPath, img);
        photo = cv::Size(img.width(), img.height());
    }
    cv::Mat canvas(kCanvasH, kCanvasW, CV_8UC3, cv::Scalar::all(10));
    DrawColorchecker(*record, canvas, photo);
    m_picture = ImgCvt::cvMat2QImage(canvas);
    sharedImgProvider(QStringLiteral("Color24Image1"))->setImage(m_picture);
    emit imgReady();
}

void ColorCheckerPlot::DrawColorchecker(const Color24Output& record, cv::Mat& canvas, const cv::Size& photo)
{
    canvas.setTo(cv::Scalar::all(10));
    const SColorChecker* chart = record.pChecker;
    const int H = record.rows, W = record.cols;
    // Pointers are tested before they are followed, and both chart matrices must cover H x W
    // because cvGet2D raises an error outside a matrix.
    const bool located = chart && chart->values && chart->points && chart->values->rows >= H
        && chart->values->cols >= W && chart->points->rows >= H && chart->points->cols >= W && record.sbgr
        && record.dbgr && photo.width > 0 && photo.height > 0;
    if (!located) {
        // A run that found no chart: say so on the picture.
        cv::putText(canvas, "no colour chart located", cv::Point(20, kCanvasH / 2), cv::FONT_HERSHEY_SIMPLEX, 0.6,
                    cv::Scalar(200, 200, 200), 1, 8);
        return;
    }
    // Each axis has its own scale, so the whole photograph fills the canvas and patches stretch if
    // its proportions differ.
    const double sx = double(canvas.cols) / photo.width;
    const double sy = double(canvas.rows) / photo.height;
    const int s = int(chart->size * 1.2);
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            const CvScalar m = cvGet2D(chart->values, r, c);
            const CvScalar p = cvGet2D(chart->points, r, c);
            // Enlarges the layout by 1.2 about the point (1000, 500), which maps to itself; s
            // carries the same factor. On a 6200 x 3160 photograph (scale 0.1) a patch there with
            // size 200 has s = 240 and spans x 76 to 124, with the reference half at y 26 to 50
            // and the other at 50 to 74.
            const double X = 1.2 * p.val[0] - 200, Y = 1.2 * p.val[1] - 100;
            const CvScalar ref = record.sbgr[r][c];
            cv::rectangle(canvas, cv::Point(int((X - s) * sx), int((Y - s) * sy)),
                          cv::Point(int((X + s) * sx), int(Y * sy)), cv::Scalar(ref.val[0], ref.val[1], ref.val[2]),
                          cv::FILLED, 8);
            cv::rectangle(canvas, cv::Point(int((X - s) * sx), int(Y * sy)),
                          cv::Point(int((X + s) * sx), int((Y + s) * sy)), cv::Scalar(m.val[0], m.val[1], m.val[2]),
                          cv::FILLED, 8);
        }
    // Label offsets from the patch centre: with s = 240 both texts start 180 to the left, their
    // baselines 60 above and 180 below it.
    const int q3 = 3 * s / 4, q1 = s / 4;
    // A second pass, so that the fill of a neighbouring patch cannot cover a label.
    for (int r = 0; r < H; ++r)
        for (int c = 0; c < W; ++c) {
            qDebug() << "In DrawColorchecker for 2";
            const CvScalar p = cvGet2D(chart->points, r, c);
            const double X = 1.2 * p.val[0] - 200, Y = 1.2 * p.val[1] - 100;
            const CvScalar ref = record.sbgr[r][c];
            const double brightest = std::max({ref.val[0], ref.val[1], ref.val[2]});
            // The reference colour decides the ink for both labels: a brightest channel of 99
            // gives light grey text, 100 gives black.
            const cv::Scalar ink = brightest < 100 ? cv::Scalar(200, 200, 200) : cv::Scalar(0, 0, 0);
            cv::putText(canvas, labelOf(ref).toStdString(), cv::Point(int((X - q3) * sx), int((Y - q1) * sy)),
                        cv::FONT_HERSHEY_SIMPLEX, 0.3, ink, 1, 8);
            cv::putText(canvas, labelOf(record.dbgr[r][c]).toStdString(),
                        cv::Point(int((X - q3) * sx), int((Y + q3) * sy)), cv::FONT_HERSHEY_SIMPLEX, 0.3, ink, 1, 8);
        }
}
