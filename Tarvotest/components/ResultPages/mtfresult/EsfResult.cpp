#include "EsfResult.h"

#include "AnalysisPage/ImgProvider.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "MtfResult.h"
#include "ResultPages/SharedImgProvider.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <limits>

EsfResult::EsfResult(QObject* parent)
    : ResultBase(parent)
{
    setObjectName(QStringLiteral("EsfImg"));
    m_provider = sharedImgProvider(QStringLiteral("imgProvider3"));
}

EsfResult::~EsfResult() = default;

MtfResult* EsfResult::record() const
{
    return dynamic_cast<MtfResult*>(m_result);
}

void EsfResult::setResult(QObject* pObj)
{
    FUNCTION_TRACE;
    m_result = pObj;
    dealResult();
    emit resultChanged();
}

float EsfResult::samplePixels(const MtfResult& r)
{
    if (r.esfAxis.size() < 2)
        return std::numeric_limits<float>::quiet_NaN();
    return std::fabs(r.esfAxis[1] - r.esfAxis[0]);
}

void EsfResult::dealResult()
{
    FUNCTION_TRACE;
    MtfResult* r = record();
    if (!r)
        return;
    m_rise = r->rise;
    m_lcaArea = r->lcaArea;
    m_lcaAreaPrecent = r->lcaAreaPrecent;
    m_centerToRoi = r->centerToRoi;
    // The crossing figures are kept in ESF samples; the page shows every
    // length in pixels, as the rise: one sample is one step of the ESF axis.
    const float px = samplePixels(*r);
    m_lcaCr = r->lcaCr * px;
    m_lcaCrPre = r->lcaCrPre * px;
    m_rgCrShiftPre = r->rgCrShiftPre * px;
    m_bgCrShiftPre = r->bgCrShiftPre * px;
    m_rgXShift = r->rgXShift * px;
    m_bgXShift = r->bgXShift * px;
    // The edge run measures the R-G and B-G crossing shifts as rgXShift and
    // bgXShift (its rgCrShift / bgCrShift stay unset): show those.
    m_rgCrShift = r->rgCrShift != 0.0f ? r->rgCrShift * px : m_rgXShift;
    m_bgCrShift = r->bgCrShift != 0.0f ? r->bgCrShift * px : m_bgXShift;
    Logger::instance()->logToConsole(LOG_DEBUG, "rise: %.4f; lca:%.4f; R-G shift: %.4f; B-G shift: %.4f",
                                     double(m_rise), double(m_lcaArea), double(m_rgXShift), double(m_bgXShift));
}

void EsfResult::update()
{
    FUNCTION_TRACE;
    MtfResult* r = record();
    if (!r)
        return;
    QVariantList points;
    for (const QVector<float>& channel : r->esfCurve) {
        QVariantList series;
        const int n = std::min(channel.size(), r->esfAxis.size());
        for (int j = 0; j < n; ++j)
            series.append(QPointF(r->esfAxis[j], channel[j]));
        points.append(QVariant(series));
    }
    m_range = QVariantList{-6.0f, 10.0f, -0.2f, 1.2f};
    emit updateData(points, QVariantList{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                         QStringLiteral("Y")},
                    m_range);
    notifyRoiInfo();
    drawFitEdge();
}

void EsfResult::notifyRoiInfo()
{
    FUNCTION_TRACE;
    MtfResult* r = record();
    if (!r) {
        logBoth(LOG_ERROR, QStringLiteral("result object not exist"));
        return;
    }
    emit sendRoiInfo(r->roi.width, r->roi.height);
    emit sendImgInfo(r->m_image.cols, r->m_image.rows);
    emit sendDegress(r->angle);
}

QImage EsfResult::fitEdgeImage(const MtfResult& r)
{
    const cv::Mat& img = r.m_image;
    if (img.empty() || img.type() != CV_8UC3) {
        logBoth(LOG_ERROR, QStringLiteral("fit edge: the picture is not 8-bit with three channels"));
        return QImage();
    }
    const cv::Rect roi = r.roi;
    if (roi.width <= 0 || roi.height <= 0 || (roi & cv::Rect(0, 0, img.cols, img.rows)) != roi) {
        logBoth(LOG_ERROR, QStringLiteral("fit edge: the ROI (%1, %2, %3 x %4) is not inside the picture")
                               .arg(roi.x).arg(roi.y).arg(roi.width).arg(roi.height));
        return QImage();
    }
    cv::Mat crop = img(roi).clone();
    const int w = crop.cols;
    const int h = crop.rows;
    const cv::Vec3b red(0, 0, 255);
    // The run's edge position of a row is the centroid of the derivative
    // P(x) - P(x - 1) counted from 1 (less half a sample): one more than the
    // column of the edge's pixel centre.
    const double lineToColumn = -1.0;
    if (!r.bRotated) {
        // The line x = slope * y + offset, one pixel per row.
        for (int y = 0; y < h; ++y) {
            const double x = std::nearbyint(double(r.edgeLineA) * y + double(r.edgeLineB) + lineToColumn);
            if (x >= 0 && x < w)
                crop.at<cv::Vec3b>(y, int(x)) = red;
        }
    } else {
        // The run measured the ROI turned a quarter clockwise: its row c is
        // column c of the ROI and its column j is row h - 1 - j, one pixel
        // per column.
        for (int x = 0; x < w; ++x) {
            const double j = std::nearbyint(double(r.edgeLineA) * x + double(r.edgeLineB) + lineToColumn);
            const double y = h - 1 - j;
            if (y >= 0 && y < h)
                crop.at<cv::Vec3b>(int(y), x) = red;
        }
    }
    return ImgCvt::cvMat2QImage(crop);
}

void EsfResult::drawFitEdge()
{
    MtfResult* r = record();
    if (!r)
        return;
    const QImage picture = fitEdgeImage(*r);
    if (picture.isNull())
        return;
    m_provider->setImage(picture);
    emit updateFitEdge();
}
