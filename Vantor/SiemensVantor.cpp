#include "SiemensVantor.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "Logger.h"
#include "Notifier.h"
#include "SiemensStarInput.h"

namespace {

const float kChartCols = 14.74f;
const float kChartRows = 13.74f;
const int kGreyPatches = 16;
const float kPatchPos[kGreyPatches][2] = {
    {13.24f, 10.24f}, {13.24f, 11.24f}, {11.74f, 12.74f}, {10.74f, 12.74f}, {3.0f, 12.74f}, {2.0f, 12.74f},
    {0.5f, 11.4f},    {0.5f, 10.24f},   {0.5f, 2.5f},     {0.5f, 1.5f},     {2.0f, 0.0f},   {3.0f, 0.0f},
    {10.74f, 0.0f},   {11.74f, 0.0f},   {13.24f, 1.5f},   {13.24f, 2.5f},
};
const double kPatchSide = 0.7;

} // namespace

SiemensVantor::SiemensVantor(QObject* parent)
    : SingleRoiVantor(parent)
{
}

void SiemensVantor::setRoi(QObject* pRoi)
{
    FUNCTION_TRACE;
    followRoi(pRoi);
    updatePatches();
}

void SiemensVantor::updatePatches()
{
    FUNCTION_TRACE;
    if (!roi) {
        logFailure("roi not set");
        return;
    }
    const int X = roi->x, Y = roi->y;
    const int Wi = roi->width, Hi = roi->height;
    const float W = static_cast<float>(Wi), H = static_cast<float>(Hi);
    const float cw = W / kChartCols;
    const float ch = H / kChartRows;

    m_patches.clear();
    patchCenters.clear();
    patchSizes.clear();
    for (int i = 0; i < kGreyPatches; ++i) {
        const float cx = cw * kPatchPos[i][0] + cw * 0.5f;
        const float cy = ch * kPatchPos[i][1] + ch * 0.5f;
        patchCenters.emplace_back(cx / W, cy / H);
        const int pw = static_cast<int>(cw * kPatchSide);
        const int ph = static_cast<int>(ch * kPatchSide);
        patchSizes.emplace_back(pw / W, ph / H);
        Roi* p = new Roi(static_cast<int>(X + (cx - cw * 0.5 * kPatchSide)),
                         static_cast<int>(Y + (cy - ch * 0.5 * kPatchSide)), pw, ph, nullptr);
        m_patches.append(QVariant::fromValue(p));
    }

    const int sx = static_cast<int>(1.0f * cw);
    const int sy = static_cast<int>(0.5f * ch);
    const int sw = static_cast<int>(12.74f * cw);
    const int sh = static_cast<int>(12.74f * ch);
    patchCenters.emplace_back((sw / 2 + sx) / W, (sh / 2 + sy) / H);
    patchSizes.emplace_back(sw / W, sh / H);
    starRect = cv::Rect(X + sx, Y + sy, sw, sh);
    m_patches.append(QVariant::fromValue(new Roi(starRect, nullptr)));

    const int hx = static_cast<int>(W * 0.5f);
    const int hy = static_cast<int>(H * 0.5f);
    m_patches.append(QVariant::fromValue(new Roi(static_cast<int>(X + (hx - cw * 0.5f)),
                                                 static_cast<int>(Y + (hy - ch * 0.5f)), static_cast<int>(cw),
                                                 static_cast<int>(ch), nullptr)));
    patchCenters.emplace_back(hx / W, hy / H);
    patchSizes.emplace_back(cw / W, ch / H);
    emit patchesChanged();
}

TARVORETURN SiemensVantor::doAnalysis(ObjectBase** ppResult)
{
    BaseSetting* set = qobject_cast<BaseSetting*>(setting);
    if (!profile || !setting || !set) {
        logFailure("profile or set obj not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    if (srcImg.isNull()) {
        logFailure("src img not set");
        return TARVO_ERROR_FAILED;
    }
    const cv::Mat M = wholeImageMatrix();
    SiemensStarInput input(nullptr);
    // The star area as it is shown now: fine adjustments move the patch
    // regions (with the ROI, or one at a time), never the last layout.
    if (Roi* star = patchAt(kGreyPatches))
        starRect = star->rect();
    input.setRoi(starRect);
    input.m_image = M;
    input.setNSegment(setting->property("nSegment").toInt());
    input.setNRadiusSample(setting->property("nRadius").toInt());

    if (set->densities.size() != kGreyPatches) {
        Logger::instance()->logToConsole(LOG_ERROR, "patch number not right: %d", set->densities.size());
        Logger::instance()->logToFile(LOG_ERROR, "patch number not right");
        return TARVO_ERROR_INVALID_PARAM;
    }
    input.setDensity(std::vector<float>(set->densities.begin(), set->densities.end()));

    if (!(m_patches.size() > kGreyPatches)) {
        assertLine("m_patches.size() > info.nPatch", __PRETTY_FUNCTION__, __FILE__, __LINE__);
        Logger::instance()->logToConsole(LOG_ERROR, "patch number not right:%d-%d", m_patches.size(), kGreyPatches);
        Logger::instance()->logToFile(LOG_ERROR, "patch number not right");
        return TARVO_ERROR_INVALID_PARAM;
    }
    std::vector<cv::Rect> rects;
    for (int i = 0; i < kGreyPatches; ++i) {
        Roi* p = patchAt(i);
        rects.push_back(p ? p->rect() : cv::Rect());
    }
    input.setPatches(rects);
    input.setSiemensType(static_cast<enSiemensType>(setting->property("type").toInt()));

    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&input, &output);
    if (hr < 0) {
        delete output;  // a failed star measurement is not handed out
        notifyCritical(tr("Error!"), tr("Analysis failed, please reselect ROI!"));
        return hr;
    }
    if (!output)
        return hr;  // the kind's algorithm is not part of this build
    output->m_nResult = hr;
    *ppResult = output;
    keepInRoi(output);
    emit analysisFinished(output);
    return hr;
}
