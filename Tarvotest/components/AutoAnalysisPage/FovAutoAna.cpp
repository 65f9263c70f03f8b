/*
 * Runs the field-of-view calculation on a whole photograph and reports the outcome by signal.
 * setImgPath must come before addRoi, which takes the ROI from the picture's size and starts the
 * run at once.
 */
#include "FovAutoAna.h"

#include "AnalysisPage/ImgPreview.h"

#include "SettingPage/SetPageData.h"

#include "CallAlg.h"
#include "FovInput.h"
#include "FovOutput.h"
#include "Notifier.h"
#include "ReadImg.h"
#include "RunReason.h"
#include "StatusText.h"

#include <QDebug>
#include <QImage>

FovAutoAna::FovAutoAna()
    : QObject(nullptr)
{
}

FovAutoAna::~FovAutoAna() = default;

void FovAutoAna::setImgPath(QString str)
{
    m_imgPath = str;
}

void FovAutoAna::addRoi(int index)
{
    m_chartIndex = index;
    const QImage img = ImgPreview::photograph(m_imgPath);
    // Both sizes are one less than the picture's: 4000 x 3000 gives 3999 x 2999.
    m_roi = cv::Rect(0, 0, img.width() - 1, img.height() - 1);
    if (img.isNull())
        m_roi = cv::Rect(0, 0, -1, -1);
    startAnalysis();
}

void FovAutoAna::startAnalysis()
{
    FovInput input(nullptr);
    input.roi = m_roi;
    input.index = m_chartIndex;
    input.imgPath = m_imgPath;
    input.distance = getCCDistFov();
    getMinAngFov(input.minAngle, input.scaAng);
    getMaxScaXYFov(input.scaX, input.scaY, m_bExternPara);
    input.externPara = m_bExternPara;

    // This deletes the last record, so a pointer received from an earlier analysisFinished ends
    // here.
    m_pOutput.reset();
    ObjectBase* out = nullptr;
    const int ret = CallAlg(&input, &out);
    // An output of another type casts to null and is deleted directly below.
    m_pOutput.reset(dynamic_cast<FovOutput*>(out));
    if (!m_pOutput && out)
        delete out;
    qDebug() << "After Alg." << "void FovAutoAna::startAnalysis()";
    if (ret == 0 && m_pOutput) {
        emit analysisFinished(m_pOutput.get());
        return;
    }
    // A zero return without a usable record counts as TARVO_ERROR_FAILED.
    const QString why = failureText(ret ? ret : TARVO_ERROR_FAILED, runReason(m_pOutput.get()));
    notifier()->message(Notifier::Critical, QString(), why);
    emit analysisFailed(why);
}
