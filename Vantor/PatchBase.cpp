/*
 * Holds the state shared by the analysers and drives a run from start to signal. Images arrive
 * through the message hub's signals, and startAnalysis passes control to the derived doAnalysis
 * and turns a negative code or a standard exception into analysisFailed. Patches are kept twice,
 * as Roi objects in pixels and as fractions of the main ROI: updateMove computes the pixels from
 * the fractions, and moveRoi writes a hand-made shift back into them.
 */
#include "PatchBase.h"

#include "BaseSetting.h"
#include "CommonFunc.h"
#include "ImgCvt.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "Roi.h"
#include "StatusText.h"
#include "UserFile.h"
#include "VantorMsgManager.h"

#include <QDebug>
#include <exception>

PatchBase::PatchBase(QObject* parent)
    : QObject(parent)
{
    // One hub serves every analyser, so an image it announces reaches all those connected.
    if (!VantorMsgManager::m_pInstance)
        VantorMsgManager::m_pInstance = new VantorMsgManager(nullptr);
    connect(VantorMsgManager::m_pInstance, &VantorMsgManager::imgPath, this, &PatchBase::setSrcImg);
    connect(VantorMsgManager::m_pInstance, &VantorMsgManager::newRoiImg, this, &PatchBase::setRoiImg);
}

PatchBase::~PatchBase() = default;

void PatchBase::handOut(ObjectBase* record)
{
    // The old record is held until this function returns, after the signal, so directly connected
    // listeners can let go of it first. RECORD must be a new object: passing the one already held
    // would give it two owners.
    std::unique_ptr<ObjectBase> previous = std::move(m_handedOut);
    m_handedOut.reset(record);
    emit analysisFinished(record);
}

void PatchBase::logFailure(const char* msg)
{
    logBoth(LOG_ERROR, QString::fromUtf8(msg));
}

bool PatchBase::rectInside(const cv::Rect& r, int cols, int rows)
{
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0)
        return false;
    // Widened before adding, because x + width could overflow an int. In 100 columns, x = 90 fits
    // with width 10 but not with 11.
    return static_cast<long long>(r.x) + r.width <= cols && static_cast<long long>(r.y) + r.height <= rows;
}

bool PatchBase::clipToImage(std::vector<cv::Rect>& rects, const cv::Rect& image)
{
    for (cv::Rect& r : rects) {
        // Works in place and stops at the first rectangle with nothing left, so after false the
        // later ones are still unclipped.
        r &= image;
        if (r.empty())
            return false;
    }
    return true;
}

QVariantList PatchBase::getPatches() const
{
    return m_patches;
}

Roi* PatchBase::patchAt(int i) const
{
    if (i < 0 || i >= m_patches.size())
        return nullptr;
    return qobject_cast<Roi*>(m_patches.at(i).value<QObject*>());
}

cv::Mat PatchBase::wholeImageMatrix() const
{
    QImage copy = srcImg;
    return ImgCvt::QImageTocvmat(copy, true);
}

void PatchBase::setSetting(QObject* pObj)
{
    setting = pObj;
    emit settingChanged();
}

void PatchBase::setprofile(QObject* pObj)
{
    profile = pObj;
    emit profileChanged();
}

void PatchBase::setPatches(QVariantList patchesList)
{
    // Assigning is skipped when both lists already share their data; the signal is sent either
    // way.
    if (!m_patches.isSharedWith(patchesList))
        m_patches = patchesList;
    emit patchesChanged();
}

void PatchBase::setIndex(int i)
{
    index = i;
    emit indexChanged();
}

void PatchBase::setBAuto(bool b)
{
    bAuto = b;
}

void PatchBase::inputDensity(QString szDensityFile)
{
    FUNCTION_TRACE;
    // The densities read before are replaced only once the file is read. A
    // path that is no regular readable file (a folder, a FIFO, a device) is
    // named for what it is before anything opens it.
    QVector<float> values;
    QString why = userFileProblem(szDensityFile, kMaxTextFileBytes);
    // The checks run in order: the file is read only if userFileProblem found nothing, and why
    // carries the reason from either step to the operator.
    if (!why.isEmpty() || !BaseSetting::readDensityFile(szDensityFile, values, &why)) {
        logFailure("density file refused");
        notifyCritical(tr("Error"), why);
        emit densityInputFailed();
        return;
    }
    densityList = values.toList();
    emit densityInputOk();
}

void PatchBase::setSrcImg(QImage& img)
{
    FUNCTION_TRACE;
    srcImg = img;
}

void PatchBase::setRoiImg(QImage& img)
{
    roiImg = QImage();
    roiImg = img.convertToFormat(QImage::Format_RGB888);
}

void PatchBase::startAnalysis()
{
    FUNCTION_TRACE;
    emit analysising();
    qDebug() << "In PatchBase::startAnalysis image path = " << szImgPath;
    ObjectBase* output = nullptr;
    TARVORETURN hr = TARVO_ERROR_FAILED;
    try {
        hr = doAnalysis(&output);
    } catch (const std::exception& e) {
        // No exception may reach the page that started the analysis.
        logBoth(LOG_ERROR, QStringLiteral("analysis stopped by an exception: %1").arg(QString::fromUtf8(e.what())));
        hr = TARVO_ERROR_FAILED;
    }
    // Success is not signalled here; that is left to doAnalysis, which knows its record.
    if (hr < 0)
        emit analysisFailed();
}

void PatchBase::updateMove(int delax, int deltay, int deltaw, int deltah)
{
    FUNCTION_TRACE;
    logBoth(LOG_DEBUG, QStringLiteral("x:%1;y:%2;width:%3,height:%4").arg(delax).arg(deltay).arg(deltaw).arg(deltah));
    if (!roi) {
        logFailure("roi not set");
        return;
    }
    // Positions come from the ROI's present geometry, so the ROI must be changed before this call.
    // Working from fractions keeps rounding errors from adding up over many moves.
    const int X = roi->x, Y = roi->y;
    const double W = roi->width, H = roi->height;
    for (int i = 0; i < m_patches.size(); ++i) {
        Roi* p = patchAt(i);
        // Patches appended without a layout have no relative place to follow.
        if (!p || i >= static_cast<int>(patchCenters.size()) || i >= static_cast<int>(patchSizes.size()))
            continue;
        const cv::Point2f c = patchCenters[static_cast<size_t>(i)];
        const cv::Point2f s = patchSizes[static_cast<size_t>(i)];
        // The size deltas only tell whether to resize; their amounts are not used. Resizing comes
        // first because the position below depends on the patch's width and height.
        if (deltaw != 0 || deltah != 0) {
            p->setWidth(static_cast<int>(W * s.x));
            p->setHeight(static_cast<int>(H * s.y));
        }
        // With ROI x = 100 and width 200, centre 0.25 and patch width 20, x = 50 - 10 + 100 = 140.
        p->setX(static_cast<int>(W * c.x - p->width * 0.5 + X));
        p->setY(static_cast<int>(H * c.y - p->height * 0.5 + Y));
    }
    emit patchesChanged();
}

void PatchBase::moveRoi(int i, int dir)
{
    FUNCTION_TRACE;
    Roi* p = patchAt(i);
    if (i < 0 || i >= m_patches.size() || !p) {
        logFailure("patches number wrong");
        return;
    }
    if (!roi) {
        logFailure("roi not set");
        return;
    }
    const int X = roi->x, Y = roi->y, W = roi->width, H = roi->height;
    const int s = moveStep;
    // Directions are 0 left, 1 up, 2 right and 3 down; another value moves nothing.
    switch (dir) {
    case 0:
        p->setX(p->x - s < 0 ? 0 : p->x - s);
        break;
    case 1:
        p->setY(p->y - s < 0 ? 0 : p->y - s);
        break;
    case 2:
        // A step that would reach the ROI's right edge stops one pixel short of it. With X + W =
        // 300, width 20 and step 3, a patch at 278 goes to 279.
        p->setX(p->x + p->width + s < X + W ? p->x + s : X + W - p->width - 1);
        break;
    case 3:
        p->setY(p->y + p->height + s < Y + H ? p->y + s : Y + H - p->height - 1);
        break;
    default:
        break;
    }
    // Storing the new relative centre makes the shift survive the next updateMove. An empty ROI is
    // left out because of the division, and a patch without a layout entry has nothing to update.
    if (W != 0 && H != 0 && static_cast<size_t>(i) < patchCenters.size()) {
        patchCenters[static_cast<size_t>(i)] = cv::Point2f(static_cast<float>((p->x - X + p->width * 0.5) / W),
                                                           static_cast<float>((p->y - Y + p->height * 0.5) / H));
    }
    emit patchesChanged();
}
