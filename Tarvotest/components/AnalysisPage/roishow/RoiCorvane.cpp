/*
 * Cuts a region of interest with some padding out of the current photograph and passes the piece
 * to an image provider and to listeners. The photograph arrives by signal and the region through
 * setRoi; changes of region, padding or position all end in cropImg, which needs both. The moves
 * and the crop are worked out by static functions on plain rectangles, and the results are then
 * written back to the region.
 */
#include "RoiCorvane.h"

#include "MainPage/AppEngine.h"
#include "AnalysisPage/ImgProvider.h"
#include "LogBoth.h"
#include "Logger.h"
#include "ResultMsgManager.h"
#include "Roi.h"
#include "VantorMsgManager.h"

#include <algorithm>

namespace {

void logRoi(const QRect& r)
{
    logBoth(LOG_DEBUG, QStringLiteral("x:%1;y:%2;width:%3,height:%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}

bool insideImage(const QRect& r, int w, int h)
{
    // The right and bottom edges are exclusive, so x + width may equal the image width.
    return r.width() >= 1 && r.height() >= 1 && r.x() >= 0 && r.y() >= 0 && r.x() + r.width() <= w
        && r.y() + r.height() <= h;
}

} // namespace

RoiCorvane::RoiCorvane(QObject* parent)
    : QObject(parent)
    , m_pImgProvider(new ImgProvider())
{
    // The provider stays owned here, and is deleted in the destructor, when no engine takes it.
    m_ownsProvider = !addEngineImageProvider(QStringLiteral("imgProvider2"), m_pImgProvider);
    // The shared instance must exist before the connections below are made to it.
    if (!VantorMsgManager::m_pInstance)
        VantorMsgManager::m_pInstance = new VantorMsgManager();
    connect(this, &RoiCorvane::sendRoiImg, VantorMsgManager::m_pInstance, &VantorMsgManager::newRoiImg);
    connect(VantorMsgManager::m_pInstance, &VantorMsgManager::imgPath, this, &RoiCorvane::setSrcImg);
    connect(ResultMsgManager::instance(), &ResultMsgManager::tvlineAdjustImg, this, &RoiCorvane::setAdjustImg);
}

RoiCorvane::~RoiCorvane()
{
    if (m_ownsProvider)
        delete m_pImgProvider;
}

QObject* RoiCorvane::roi() const
{
    return m_pRoi.data();
}

int RoiCorvane::stepOf(int index)
{
    static const int steps[3] = {1, 5, 25};
    // An index outside 0 to 2 gives a step of 0.
    return (index >= 0 && index < 3) ? steps[index] : 0;
}

void RoiCorvane::setRoi(QObject* pRoi)
{
    // An object of another type becomes null; no crop is made then, but the change is still
    // signalled.
    m_pRoi = qobject_cast<Roi*>(pRoi);
    cropImg();
    emit roiChanged();
}

void RoiCorvane::setPadding(int padding)
{
    m_padding = std::max(0, padding);
    // Cropping may lower the padding to what fits, so the signal comes after it.
    cropImg();
    emit paddingChanged();
}

void RoiCorvane::setModelIndex(int model)
{
    if (m_pRoi)
        m_pRoi->method = model;
}

void RoiCorvane::setActualy(int index)
{
    m_stepIndex = index;
}

void RoiCorvane::fineRoi(int type, int index)
{
    FUNCTION_TRACE;
    if (!m_pRoi)
        return;
    const int step = stepOf(m_stepIndex);
    // Any other type moves nothing, but the region is still cropped and signalled again.
    if (type == 0)
        moveWhole(step, index);
    else if (type == 1)
        moveEdge(step, index);
    logRoi(QRect(m_pRoi->x, m_pRoi->y, m_pRoi->width, m_pRoi->height));
    cropImg();
    emit imgReady();
}

void RoiCorvane::setSrcImg(QImage& img)
{
    FUNCTION_TRACE;
    logDebug(QStringLiteral("收到全图"));
    // Only stores the photograph; a crop from it follows with the next change of region, padding
    // or position.
    m_srcImg = img;
}

void RoiCorvane::setAdjustImg(QImage& adjustImg)
{
    FUNCTION_TRACE;
    logDebug(QStringLiteral("收到调整后的tvline图"));
    // Bypasses the crop: this image stays in the provider until cropImg next replaces it.
    m_pImgProvider->setImage(adjustImg);
}

QRect RoiCorvane::cropRect(const QRect& roi, int w, int h, int& padding)
{
    if (!insideImage(roi, w, h))
        return QRect();
    const int l = roi.x(), t = roi.y(), r = roi.x() + roi.width(), b = roi.y() + roi.height();
    // The padding is held to the smallest distance to a border so that it is equal on all sides,
    // and the caller's value is lowered too. Region 10, 20, 50, 40 in a 200 x 100 image with
    // padding 30 has distances 10, 20, 140 and 40, so padding becomes 10 and the crop 0, 10, 70,
    // 60.
    const int m = std::min({l, t, w - r, h - b});
    if (padding > m)
        padding = m;
    const int p = std::max(0, padding);
    const int left = l - p, top = t - p;
    int cw = roi.width() + 2 * p, ch = roi.height() + 2 * p;
    // A crop that reaches the right border ends before the last column: left 150 in a width of 200
    // gives 49 columns.
    if (r + p >= w - 1)
        cw = w - 1 - left;
    if (b + p >= h - 1)
        ch = h - 1 - top;
    // A ROI that reaches the last column or row keeps at least its own pixels.
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    return QRect(left, top, cw, ch);
}

void RoiCorvane::cropImg()
{
    FUNCTION_TRACE;
    logBoth(LOG_DEBUG, QStringLiteral("crop image"));
    if (m_srcImg.isNull()) {
        logBoth(LOG_ERROR, QStringLiteral("src img not set"));
        return;
    }
    if (!m_pRoi)
        return;
    const QRect roiRect(m_pRoi->x, m_pRoi->y, m_pRoi->width, m_pRoi->height);
    const QRect crop = cropRect(roiRect, m_srcImg.width(), m_srcImg.height(), m_padding);
    if (crop.isEmpty()) {
        logBoth(LOG_ERROR, QStringLiteral("roi outside the image: x:%1,y:%2,width:%3,height:%4")
                               .arg(roiRect.x()).arg(roiRect.y()).arg(roiRect.width()).arg(roiRect.height()));
        return;
    }
    Logger::instance()->logToConsole(LOG_DEBUG, "RoiCorvane::cropImg() m_pRoi: x:%d,y:%d,width:%d,height:%d", crop.x(),
                                     crop.y(), crop.width(), crop.height());
    Logger::instance()->logToFile(LOG_DEBUG, "x:%d,y:%d,width:%d,height:%d", crop.x(), crop.y(), crop.width(),
                                  crop.height());
    QImage img = m_srcImg.copy(crop);
    m_pImgProvider->setImage(img);
    emit sendRoiImg(img);
    Logger::instance()->logToConsole(LOG_DEBUG, "RoiCorvane::cropImg() After emit sendRoiImg(m_pImgProvider->m_image)");
}

QRect RoiCorvane::movedWhole(const QRect& roi, int step, int direction, int w, int h)
{
    int l = roi.x(), t = roi.y();
    const int rw = std::max(1, std::min(roi.width(), w));
    const int rh = std::max(1, std::min(roi.height(), h));
    // Directions 0 to 3 are up, right, down and left. A right or down move that would reach the
    // border stops one pixel short: x 150, width 40 and step 25 in a width of 200 give x 159.
    switch (direction) {
    case 0: t = std::max(t - step, 0); break;
    case 1: l = (l + rw + step < w) ? l + step : w - 1 - rw; break;
    case 2: t = (t + rh + step < h) ? t + step : h - 1 - rh; break;
    case 3: l = std::max(l - step, 0); break;
    default: break;
    }
    // Keep the whole ROI on the picture.
    l = std::max(0, std::min(l, w - rw));
    t = std::max(0, std::min(t, h - rh));
    return QRect(l, t, rw, rh);
}

QRect RoiCorvane::movedEdge(const QRect& roi, int step, int edgeCase, int w, int h)
{
    int l = roi.x(), t = roi.y(), r = roi.x() + roi.width(), b = roi.y() + roi.height();
    // The cases come in pairs for the top, right, bottom and left edge, the first of each moving
    // it up, right, down or left and the second back. The opposite edge stays put and at least one
    // pixel remains: left 10, right 14 and step 25 in case 3 give right 11.
    switch (edgeCase) {
    case 0: t = std::max(t - step, 0); break;
    case 1: t = std::min(t + step, b - 1); break;
    case 2: r = (r + step < w) ? r + step : w - 1; break;
    case 3: r = std::max(r - step, l + 1); break;
    case 4: b = (b + step < h) ? b + step : h - 1; break;
    case 5: b = std::max(b - step, t + 1); break;
    case 6: l = std::max(l - step, 0); break;
    case 7: l = std::min(l + step, r - 1); break;
    default: break;
    }
    // Inside the picture and at least one pixel in each direction.
    l = std::max(0, std::min(l, w - 1));
    t = std::max(0, std::min(t, h - 1));
    // Left and top are settled first because the lower bounds of right and bottom build on them.
    r = std::max(l + 1, std::min(r, w));
    b = std::max(t + 1, std::min(b, h));
    return QRect(l, t, r - l, b - t);
}

void RoiCorvane::writeRoi(const QRect& r)
{
    // Needs a region to be set; fineRoi has checked that before either move.
    m_pRoi->setX(r.x());
    m_pRoi->setY(r.y());
    m_pRoi->setWidth(r.width());
    m_pRoi->setHeight(r.height());
}

void RoiCorvane::moveWhole(int step, int direction)
{
    FUNCTION_TRACE;
    const QRect before(m_pRoi->x, m_pRoi->y, m_pRoi->width, m_pRoi->height);
    logRoi(before);
    // Without a photograph there are no borders to keep to, so the region stays where it is.
    if (m_srcImg.isNull())
        return;
    const QRect after = movedWhole(before, step, direction, m_srcImg.width(), m_srcImg.height());
    // The patch analysers follow the ROI from its geometry when the
    // notification arrives, so it comes after the new geometry is written.
    writeRoi(after);
    // Sends the distance really moved, not the step: stopped at the border from 150 to 159, it
    // reports 9.
    m_pRoi->triggerSizeChange(after.x() - before.x(), after.y() - before.y(), 0, 0);
}

void RoiCorvane::moveEdge(int step, int edgeCase)
{
    FUNCTION_TRACE;
    const QRect before(m_pRoi->x, m_pRoi->y, m_pRoi->width, m_pRoi->height);
    logRoi(before);
    if (m_srcImg.isNull())
        return;
    writeRoi(movedEdge(before, step, edgeCase, m_srcImg.width(), m_srcImg.height()));
    // An edge move reports no shift, only that the geometry has changed.
    m_pRoi->triggerSizeChange(0, 0, 0, 0);
}
