#include "ColorPatches.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "DynamicRangeInput.h"
#include "Logger.h"
#include "Notifier.h"
#include "SDrPatchInfo.h"
#include "StatusText.h"

#include <QDebug>

ColorPatches::ColorPatches(QObject* parent)
    : SingleRoiVantor(parent)
{
    m_patches.clear();
}

void ColorPatches::clearPatches()
{
    m_patches.clear();
}

Roi* ColorPatches::getPatch(int i)
{
    const int nTotal = m_patches.size();
    if (i < 0 || !(nTotal >= i + 1)) {
        assertLine("nTotal >= index + 1", __PRETTY_FUNCTION__, __FILE__, __LINE__);
        return nullptr;
    }
    return patchAt(i);
}

void ColorPatches::addPatch(QObject* pObj)
{
    ASSERT(pObj);
    m_patches.append(QVariant::fromValue(qobject_cast<Roi*>(pObj)));
    emit patchesChanged();
}

void ColorPatches::setRoi(QObject* pRoi)
{
    FUNCTION_TRACE;
    followRoi(pRoi);
    updatePatches();
}

void ColorPatches::setType(int t)
{
    if (t == -1)
        ASSERT(0);
    type = t;
}

void ColorPatches::setImgPath(QString szImgPath)
{
    m_imgPath = szImgPath;
}

void ColorPatches::setRatio(double r)
{
    ratio = r;
    updatePatches();
}

void ColorPatches::updatePatches()
{
    if (!profile || !roi)
        return;
    const int patchType = profile->property("patchType").toInt();
    const SDrPatchInfo info = getPatchInfo(patchType);
    const int X = roi->x, Y = roi->y;
    const float W = static_cast<float>(roi->width), H = static_cast<float>(roi->height);
    const float cw = W / info.fCols;
    const float ch = H / info.fRows;

    m_patches.clear();
    patchCenters.clear();
    patchSizes.clear();
    for (int i = 0; i < info.nPatch; ++i) {
        const float px = info.pPos[i].x, py = info.pPos[i].y;
        const float cx = cw * px + cw * 0.5f;
        const float cy = ch * py + ch * 0.5f;
        const double w = cw * ratio;
        const double h = ratio * ch;
        patchCenters.emplace_back(cx / W, cy / H);
        patchSizes.emplace_back(static_cast<float>(w / W), static_cast<float>(h / H));
        Roi* p = new Roi(nullptr);
        p->setX(static_cast<int>(X + (cx - w * 0.5)));
        p->setY(static_cast<int>(Y + (cy - h * 0.5)));
        p->setWidth(static_cast<int>(w));
        p->setHeight(static_cast<int>(h));
        m_patches.append(QVariant::fromValue(p));
        qDebug() << "In ColorPatches::updatePatches i pTempROI x, y, w, h = " << i << cx - w * 0.5 << cy - h * 0.5 << w
                 << h;
    }
    emit patchesChanged();
}

TARVORETURN ColorPatches::doAnalysis(ObjectBase** ppResult)
{
    FUNCTION_TRACE;
    BaseSetting* set = qobject_cast<BaseSetting*>(setting);
    if (!profile || !setting || !set) {
        logFailure("profile or set obj not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    const int n = m_patches.size();
    DynamicRangeInput input(nullptr);
    input.patches = n;
    input.incidentLux = set->incidentLux;
    input.aperture = set->aperture;
    input.shotTime = set->shotTime;
    const cv::Mat M = wholeImageMatrix();
    input.m_image = M;

    const SDrPatchInfo info = getPatchInfo(profile->property("patchType").toInt());
    if (set->densities.size() != info.nPatch) {
        // The density list does not match the chart's steps: the operator is
        // told so, nothing is measured.
        logFailure("density number not right");
        const TARVORETURN code =
            set->densities.size() < info.nPatch ? TARVO_ERROR_DENSITY_INCOMPLETE : TARVO_ERROR_DENSITY_NOT_SET;
        notifyCritical(QStringLiteral("Error!"), errorText(code));
        return code;
    }
    input.densityVec.assign(set->densities.begin(), set->densities.end());

    input.patchVec.clear();
    for (int i = 0; i < n; ++i) {
        Roi* p = patchAt(i);
        const cv::Rect r = p ? p->rect() : cv::Rect();
        qDebug() << "Before imgMat = srcImg pRoiTemp x, y, w, h = " << r.x << r.y << r.width << r.height;
        // Every patch view must lie inside the image.
        if (!p || !rectInside(r, M.cols, M.rows)) {
            logFailure("patch out of image");
            notifyCritical(QStringLiteral("ROI Para Error!"), errorText(TARVO_ERROR_ROI_OUT_OF_IMAGE));
            return TARVO_ERROR_ROI_OUT_OF_IMAGE;
        }
        SDrPatch patch;
        patch.image = M(r);
        patch.rect = r;
        input.patchVec.push_back(patch);
    }

    return runKeepingCode(&input, ppResult);
}
