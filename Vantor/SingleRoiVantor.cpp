/*
 * Checks the main ROI against the image, builds the input its method calls for and runs it through
 * CallAlg. The ROI, the profile and the setting must be set before doAnalysis. MTF and dot pattern
 * share runKeepingCode, while TV line stores its result in place because its record carries the
 * code in another field. In both paths the code is written before the ROI and the listeners get
 * the record.
 */
#include "SingleRoiVantor.h"

#include "CallAlg.h"
#include "DotPatternInput.h"
#include "Logger.h"
#include "MtfInput.h"
#include "Notifier.h"
#include "Roi.h"
#include "StatusText.h"
#include "TvLineInput.h"
#include "TvLineResult.h"

#include <QDebug>
#include <opencv2/imgproc.hpp>

SingleRoiVantor::SingleRoiVantor(QObject* parent)
    : PatchBase(parent)
{
}

void SingleRoiVantor::setRoi(QObject* pRoi)
{
    // Null or an object of another class clears the ROI, and roiChanged is emitted even then.
    roi = qobject_cast<Roi*>(pRoi);
    emit roiChanged();
}

void SingleRoiVantor::keepInRoi(ObjectBase* output)
{
    if (roi && output)
        roi->setResult(output);
}

void SingleRoiVantor::followRoi(QObject* pRoi)
{
    // The qualified call bypasses the virtual setRoi: an override that itself calls followRoi
    // would otherwise recurse without end.
    SingleRoiVantor::setRoi(pRoi);
    if (roi)
        connect(roi, &Roi::sizeChanged, this, &PatchBase::updateMove);
}

// A record is handed out even when the code is a failure, so callers must look at the code as well
// as the pointer; without a record ppResult stays untouched.
TARVORETURN SingleRoiVantor::runKeepingCode(ObjectBase* input, ObjectBase** ppResult)
{
    ObjectBase* output = nullptr;
    const TARVORETURN hr = CallAlg(input, &output);
    if (!output)
        return hr;
    // These records have no status field of their own: a failed run keeps
    // its code in m_nResult so that it is never shown as a success.
    output->m_nResult = hr;
    *ppResult = output;
    keepInRoi(output);
    emit analysisFinished(output);
    return hr;
}

TARVORETURN SingleRoiVantor::doAnalysis(ObjectBase** ppResult)
{
    if (!profile || !setting) {
        logFailure("profile or set obj not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    const cv::Mat M = wholeImageMatrix();
    if (!roi) {
        logFailure("roi not set");
        return TARVO_ERROR_INVALID_PARAM;
    }
    const int x = roi->x, y = roi->y, w = roi->width, h = roi->height;
    Logger::instance()->logToConsole(LOG_DEBUG, "x:%d,y:%d,width:%d,height:%d", x, y, w, h);
    Logger::instance()->logToConsole(LOG_DEBUG, "image width: %d, height:%d", srcImg.width(), srcImg.height());
    Logger::instance()->logToConsole(LOG_DEBUG, "rectROI x, y, width, height: %d, %d, %d, %d", x, y, w, h);
    // A region must be a non-empty rectangle inside the image (its edge may
    // touch the border).
    const cv::Rect rect(x, y, w, h);
    // This has to precede M(rect) below, because OpenCV throws on a sub-rectangle that leaves the
    // matrix.
    if (!rectInside(rect, M.cols, M.rows)) {
        notifyCritical(QStringLiteral("ROI Para Error!"), errorText(TARVO_ERROR_INVALID_PARAM));
        return TARVO_ERROR_INVALID_PARAM;
    }

    switch (roi->method) {
    case METHOD_TVLINE: {
        TvLineInput input(nullptr);
        // TV line receives only the grey cut-out, so the height of the whole image travels
        // separately in picHeight; the other kinds get the full image and the rectangle.
        cv::cvtColor(M(rect), input.m_image, cv::COLOR_BGR2GRAY);
        input.type = setting->property("type").toInt();
        input.dir = setting->property("dir").toInt();
        input.picHeight = M.rows;
        Logger::instance()->logToConsole(LOG_DEBUG, "dir:%d,type:%d,width:%d,height:%d", input.dir, input.type,
                                         M.cols, M.rows);
        ObjectBase* output = nullptr;
        const TARVORETURN hr = CallAlg(&input, &output);
        TvLineResult* res = dynamic_cast<TvLineResult*>(output);
        if (!res) {
            // The kind's algorithm is not part of this build.
            delete output;
            return hr;
        }
        res->errCode = hr;
        qDebug() << "lmt:" << res->lmt;
        keepInRoi(res);
        roi->setBSuccess(hr == TARVO_OK);  // a TV-line record keeps its code in errCode
        // The record is still read and returned after this signal, so a directly connected slot
        // must not give the ROI another result, which would delete it.
        emit analysisFinished(res);
        qDebug() << "lmt:" << res->lmt;
        *ppResult = res;
        return hr;
    }
    case METHOD_MTF: {
        MtfInput input(nullptr);
        input.m_image = M;
        input.overSample = 4;
        input.bFlag = false;
        input.fScale = 1.0f;
        input.roi = rect;
        return runKeepingCode(&input, ppResult);
    }
    case METHOD_DOTPATTERN: {
        DotPatternInput input(nullptr);
        input.m_image = M;
        input.setMaxCode(255.0f);
        input.setRoi(rect);
        return runKeepingCode(&input, ppResult);
    }
    // Here and in the default case nothing is measured, yet the code is TARVO_OK and ppResult is
    // untouched: success alone does not promise a record.
    case -1:
        ASSERT(0);
        return TARVO_OK;
    default:
        return TARVO_OK;
    }
}
