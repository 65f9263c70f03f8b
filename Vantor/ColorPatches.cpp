/*
 * Turns the profile's grey-step layout into measuring regions and feeds the image under them to
 * the dynamic range measurement. updatePatches works out a centre and size per step, upright or
 * through the stored chart corners, and publishes them as Roi objects in m_patches and as
 * fractions in patchCenters and patchSizes, which PatchBase uses to move them with the ROI. setRoi
 * and setRatio lay the patches out again, while setChartCorners just stores the corners for the
 * next layout. doAnalysis measures m_patches as they stand, so patches moved by hand count where
 * they were put.
 */
#include "ColorPatches.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "DynamicRangeInput.h"
#include "Logger.h"
#include "Notifier.h"
#include "SDrPatchInfo.h"
#include "StatusText.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

ColorPatches::ColorPatches(QObject* parent)
    : SingleRoiVantor(parent)
{
    m_patches.clear();
}

void ColorPatches::clearPatches()
{
    // Empties just the list: the Roi objects live on as children of the analyser, and the relative
    // centres and sizes wait for the next layout to replace them.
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
    // The cast gives null for an object that is not a Roi, yet the entry is still appended;
    // doAnalysis then refuses the run at that entry.
    m_patches.append(QVariant::fromValue(qobject_cast<Roi*>(pObj)));
    emit patchesChanged();
}

void ColorPatches::setRoi(QObject* pRoi)
{
    FUNCTION_TRACE;
    // Corners outlive this call when they belong to the ROI being set, so setChartCorners may come
    // first. They are dropped before updatePatches, which would otherwise find corners of another
    // chart.
    if (!cornersRoi || static_cast<QObject*>(cornersRoi.data()) != pRoi) {
        cornersRoi = nullptr;
        cornersInRoi.clear();
    }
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
    // The new layout replaces every patch, so positions changed by hand are lost here.
    updatePatches();
}

void ColorPatches::setChartCorners(Roi* forRoi, const std::vector<cv::Point2d>& corners)
{
    // The old corners go before the checks, so a refused call leaves none behind and the next
    // layout is upright.
    cornersRoi = nullptr;
    cornersInRoi.clear();
    if (!forRoi || corners.size() != 4 || forRoi->width <= 0 || forRoi->height <= 0)
        return;
    cornersRoi = forRoi;
    // Stored as fractions of the ROI, the corners follow it when it is moved or resized. With x =
    // 100 and width 200, a corner at 150 becomes 0.25.
    for (const cv::Point2d& c : corners)
        cornersInRoi.emplace_back((c.x - forRoi->x) / forRoi->width, (c.y - forRoi->y) / forRoi->height);
}

bool ColorPatches::mappedPatch(const cv::Matx33d& H, float px, float py, int cols, int rows, cv::Point2d& centre,
                               cv::Size2d& size) const
{
    const double W = roi->width, Hgt = roi->height;
    // A point of the upright field (0..1 across the ROI) on the picture, in
    // pixels from the ROI's corner.
    bool ok = true;
    auto map = [&](double u, double v) {
        const cv::Vec3d q = H * cv::Vec3d(u, v, 1.0);
        // Written as a negated comparison so that NaN is refused too. One bad point clears ok for
        // the whole patch, and the later calls of map return the origin.
        if (!(q[2] > 1e-9))
            ok = false;
        return ok ? cv::Point2d(q[0] / q[2] * W, q[1] / q[2] * Hgt) : cv::Point2d();
    };
    // Cell centre in field fractions: column 2, row 1 of a 6 x 4 grid gives u = 2.5 / 6 = 0.417
    // and v = 1.5 / 4 = 0.375.
    const double u = (px + 0.5) / cols, v = (py + 0.5) / rows;
    const double du = 0.5 / cols, dv = 0.5 / rows;
    centre = map(u, v);
    // The cell's middle lines on the picture: its local width, height and turn.
    const cv::Point2d ex = map(u + du, v) - map(u - du, v);
    const cv::Point2d ey = map(u, v + dv) - map(u, v - dv);
    // Signed area of the mapped cell. Near zero the cell has collapsed to a line, and the inverse
    // below would divide by it.
    const double det = ex.x * ey.y - ex.y * ey.x;
    if (!ok || !(std::abs(det) > 1e-9))
        return false;
    const double w0 = ratio * cv::norm(ex), h0 = ratio * cv::norm(ey);
    // An upright patch of w0 x h0 shrunk until it lies inside the patch
    // turned with the chart (the ratio of the mapped cell), so that it keeps
    // as far from the step's edges as on an upright chart.
    const double i00 = ey.y / det, i01 = -ey.x / det, i10 = -ex.y / det, i11 = ex.x / det;
    // Full extent of the upright w0 x h0 rectangle along the cell's own axes. For a square cell of
    // side 100 turned by 45 degrees at ratio 0.5, w0 and h0 are 50, both reaches are 0.707, k
    // becomes 0.707 and the patch shrinks to about 35 pixels.
    const double reachU = std::abs(i00) * w0 + std::abs(i01) * h0;
    const double reachV = std::abs(i10) * w0 + std::abs(i11) * h0;
    double k = 1.0;
    if (reachU > ratio)
        k = std::min(k, ratio / reachU);
    if (reachV > ratio)
        k = std::min(k, ratio / reachV);
    size = cv::Size2d(w0 * k, h0 * k);
    // Sizes are cut to whole pixels later, so anything under 1 would become an empty patch.
    return std::isfinite(centre.x) && std::isfinite(centre.y) && size.width >= 1.0 && size.height >= 1.0;
}

void ColorPatches::updatePatches()
{
    // Without a profile or a ROI the present patches stay as they are, and no signal is sent.
    if (!profile || !roi)
        return;
    const int patchType = profile->property("patchType").toInt();
    const SDrPatchInfo info = getPatchInfo(patchType);
    const int X = roi->x, Y = roi->y;
    const float W = static_cast<float>(roi->width), H = static_cast<float>(roi->height);
    const float cw = W / info.fCols;
    const float ch = H / info.fRows;

    // Each cell at its place on the upright ROI and, when the chart's
    // corners are known, at its place on the chart as photographed.
    std::vector<cv::Point2d> centres, sizes;
    // The upright layout is computed in every case, as the fallback and as the reference for the
    // shift test. A 600 x 400 ROI with 6 x 4 cells has cells of 100 x 100, so cell (2, 1) is
    // centred at (250, 150) relative to the ROI.
    for (int i = 0; i < info.nPatch; ++i) {
        const float px = info.pPos[i].x, py = info.pPos[i].y;
        centres.emplace_back(cw * px + cw * 0.5f, ch * py + ch * 0.5f);
        sizes.emplace_back(cw * ratio, ratio * ch);
    }
    if (cornersRoi && cornersRoi.data() == roi && cornersInRoi.size() == 4 && W > 0 && H > 0) {
        // Unit square in the same order as the stored corners: top-left, top-right, bottom-right,
        // bottom-left. Another order would mirror or twist the layout.
        std::vector<cv::Point2f> src = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        std::vector<cv::Point2f> dst;
        for (const cv::Point2d& c : cornersInRoi)
            dst.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
        cv::Matx33d Hm;
        bool ok = true;
        try {
            const cv::Mat m = cv::getPerspectiveTransform(src, dst);
            // Corners that define no proper field can give an empty or non-finite matrix, or an
            // exception; each leads to the upright layout.
            ok = !m.empty() && cv::checkRange(m);
            if (ok)
                m.convertTo(Hm, CV_64F);
        } catch (const cv::Exception&) {
            ok = false;
        }
        std::vector<cv::Point2d> mc(centres.size()), ms(sizes.size());
        double moved = 0;
        // The loop stops at the first cell that cannot be mapped, and mc and ms are then discarded
        // as a whole, so mapped and upright patches are not mixed.
        for (int i = 0; ok && i < info.nPatch; ++i) {
            cv::Size2d sz;
            ok = mappedPatch(Hm, info.pPos[i].x, info.pPos[i].y, info.fCols, info.fRows, mc[size_t(i)], sz);
            ms[size_t(i)] = cv::Point2d(sz.width, sz.height);
            moved = std::max(moved, cv::norm(mc[size_t(i)] - centres[size_t(i)]));
        }
        if (!ok) {
            qDebug() << "In ColorPatches::updatePatches the chart corners give no field; patches laid upright";
        } else if (moved >= 1.0) {
            // A chart square to the picture within a pixel keeps the upright
            // layout; a turned or keystoned one is measured where it lies.
            centres = mc;
            sizes = ms;
        }
    }

    // The three lists are rebuilt together because index i must name the same patch in each of
    // them.
    m_patches.clear();
    patchCenters.clear();
    patchSizes.clear();
    for (int i = 0; i < info.nPatch; ++i) {
        const double cx = centres[size_t(i)].x, cy = centres[size_t(i)].y;
        const double w = sizes[size_t(i)].x, h = sizes[size_t(i)].y;
        patchCenters.emplace_back(static_cast<float>(cx / W), static_cast<float>(cy / H));
        patchSizes.emplace_back(static_cast<float>(w / W), static_cast<float>(h / H));
        Roi* p = new Roi(this); // freed with the analyser: pages may still hold earlier ones
        // The Roi is placed in pixels of the whole image, hence the ROI's corner is added; the
        // centres above are relative to it.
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
    // The count is compared with the layout, not with m_patches. For a layout of 20 steps, 19
    // densities give the incomplete code and 21 the not-set code.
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
        // A null entry is given an empty rectangle so that it can be logged before it is refused.
        const cv::Rect r = p ? p->rect() : cv::Rect();
        qDebug() << "Before imgMat = srcImg pRoiTemp x, y, w, h = " << r.x << r.y << r.width << r.height;
        // Every patch view must lie inside the image.
        if (!p || !rectInside(r, M.cols, M.rows)) {
            logFailure("patch out of image");
            notifyCritical(QStringLiteral("ROI Para Error!"), errorText(TARVO_ERROR_ROI_OUT_OF_IMAGE));
            return TARVO_ERROR_ROI_OUT_OF_IMAGE;
        }
        SDrPatch patch;
        // A view sharing M's pixels, not a copy: writing through it would change the image that
        // the other patches and m_image see.
        patch.image = M(r);
        patch.rect = r;
        input.patchVec.push_back(patch);
    }

    return runKeepingCode(&input, ppResult);
}
