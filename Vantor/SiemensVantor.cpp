#include "SiemensVantor.h"

#include "BaseSetting.h"
#include "CallAlg.h"
#include "Logger.h"
#include "Notifier.h"
#include "RunReason.h"
#include "SiemensLayout.h"
#include "SiemensStarInput.h"
#include "StatusText.h"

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
    const SiemensLayout layout(roi->rect());
    // The old regions are not deleted: pages may still hold them. The
    // analyser frees them all when it goes.
    m_patches.clear();
    for (const cv::Rect& r : layout.regions)
        m_patches.append(QVariant::fromValue(new Roi(r, this)));
    patchCenters = layout.centers;
    patchSizes = layout.sizes;
    starRect = layout.star();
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
    if (Roi* star = patchAt(SiemensLayout::kGreyPatches))
        starRect = star->rect();
    input.setRoi(starRect);
    input.m_image = M;
    input.setNSegment(setting->property("nSegment").toInt());
    input.setNRadiusSample(setting->property("nRadius").toInt());

    if (set->densities.size() != SiemensLayout::kGreyPatches) {
        Logger::instance()->logToConsole(LOG_ERROR, "patch number not right: %d", set->densities.size());
        Logger::instance()->logToFile(LOG_ERROR, "patch number not right");
        const TARVORETURN code =
            set->densities.size() < SiemensLayout::kGreyPatches ? TARVO_ERROR_DENSITY_INCOMPLETE : TARVO_ERROR_DENSITY_NOT_SET;
        notifyCritical(tr("Error!"), errorText(code));
        return code;
    }
    input.setDensity(std::vector<float>(set->densities.begin(), set->densities.end()));

    if (!(m_patches.size() > SiemensLayout::kGreyPatches)) {
        assertLine("m_patches.size() > info.nPatch", __PRETTY_FUNCTION__, __FILE__, __LINE__);
        Logger::instance()->logToConsole(LOG_ERROR, "patch number not right:%d-%d", m_patches.size(), SiemensLayout::kGreyPatches);
        Logger::instance()->logToFile(LOG_ERROR, "patch number not right");
        return TARVO_ERROR_INVALID_PARAM;
    }
    std::vector<cv::Rect> rects;
    for (int i = 0; i < SiemensLayout::kGreyPatches; ++i) {
        Roi* p = patchAt(i);
        rects.push_back(p ? p->rect() : cv::Rect());
    }
    input.setPatches(rects);
    input.setSiemensType(static_cast<enSiemensType>(setting->property("type").toInt()));

    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(&input, &output);
    if (hr < 0) {
        // The reason of the failure (its status text, then what the run
        // found) follows the request to draw again.
        const QString why = failureText(hr, runReason(output));
        delete output;  // a failed star measurement is not handed out
        notifyCritical(tr("Error!"), tr("Analysis failed, please reselect ROI!") + QLatin1Char('\n') + why);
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
