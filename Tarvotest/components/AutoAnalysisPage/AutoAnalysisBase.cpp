/*
 * Loads one photograph for the automatic pages, puts a reduced copy into two image providers and
 * hands the full-size one to the analyser. setImgPath has to succeed first: it fills m_srcImg,
 * which preAnalysis forwards and releasePhotograph empties again. The providers in use may be this
 * object's own or shared ones, so separate pointers record which of them it must delete.
 */
#include "AutoAnalysisBase.h"

#include "AnalysisPage/ImgPreview.h"
#include "AnalysisPage/ImgProvider.h"
#include "MainPage/ScreenArea.h"
#include "ResultPages/SharedImgProvider.h"

#include "CommonFunc.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "PatchBase.h"
#include "ReadImg.h"
#include "Roi.h"

#include <QDebug>

AutoAnalysisBase::AutoAnalysisBase(QObject* parent)
    : QObject(parent)
    , m_pOwnFirst(new ImgProvider())
    , m_pOwnSecond(new ImgProvider())
{
    m_pFirstProvider = m_pOwnFirst;
    m_pSecondProvider = m_pOwnSecond;
}

AutoAnalysisBase::~AutoAnalysisBase()
{
    clearRunRois();
    delete m_pOwnFirst;
    delete m_pOwnSecond;
}

void AutoAnalysisBase::useSharedProviders(const QString& firstId, const QString& secondId)
{
    m_pFirstProvider = sharedImgProvider(firstId);
    // The own provider is deleted only after the pointer in use has moved to the shared one.
    // Setting it to null keeps the destructor from deleting it twice. With an empty SECONDID the
    // second provider stays this object's own.
    delete m_pOwnFirst;
    m_pOwnFirst = nullptr;
    if (!secondId.isEmpty()) {
        m_pSecondProvider = sharedImgProvider(secondId);
        delete m_pOwnSecond;
        m_pOwnSecond = nullptr;
    }
}

float AutoAnalysisBase::displayScale(const QSize& avail, const QSize& img)
{
    return ImgPreview::displayScale(avail, img);
}

void AutoAnalysisBase::setSetting(QObject* pObj)
{
    m_pSetting = pObj;
    emit settingChanged();
}

void AutoAnalysisBase::setPatchInterface(QObject* pObj)
{
    m_pPatchInterface = pObj;
    emit patchInterfaceChanged();
}

void AutoAnalysisBase::setprofile(QObject* pObj)
{
    m_pProfile = pObj;
    emit profileChanged();
}

void AutoAnalysisBase::setScale(float scale)
{
    m_fScale = scale;
}

void AutoAnalysisBase::release()
{
    qDebug() << "In AutoAnalysisBase::release";
}

void AutoAnalysisBase::autoAnalysis()
{
}

void AutoAnalysisBase::setImgPath(QString szImgPath)
{
    FUNCTION_TRACE;
    if (!isFileExist(szImgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("file not exist"));
        return;
    }
    qDebug() << "Before readImgFromPath m_szImgPath = " << szImgPath;
    // Decoded into a temporary: a picture that cannot be decoded leaves the
    // photograph, its path and its pictures as they were.
    // The photograph the preview opened is not decoded a second time.
    QImage decoded = ImgPreview::photograph(szImgPath);
    qDebug() << __FILE__ << "setImgPath" << __LINE__;
    if (decoded.isNull()) {
        logBoth(LOG_ERROR, QStringLiteral("picture not decoded: %1").arg(szImgPath));
        notifyCritical(tr("Error"), tr("The picture could not be decoded: %1").arg(szImgPath));
        return;
    }
    m_szImgPath = szImgPath;
    m_srcImg = decoded;
    m_fScale = 1.0f;
    // Example by the rule in the header: a 4000 x 3000 picture on a 1920 x 1080 area gives
    // min(0.48, 0.36) * 2/3, about 0.24, so the pages get roughly 960 x 720.
    m_fScale = displayScale(availableScreenSize(), m_srcImg.size());
    Logger::instance()->logToConsole(LOG_DEBUG, "scale:%.3f", double(m_fScale));
    QImage scaled;
    if (!m_srcImg.isNull())
        scaled = m_srcImg.scaled(int(m_srcImg.width() * m_fScale), int(m_srcImg.height() * m_fScale),
                                 Qt::IgnoreAspectRatio, Qt::FastTransformation);
    m_pFirstProvider->setImage(scaled);
    m_pSecondProvider->setImage(scaled);
    emit imgPathChanged();
    emit updateImg();
}

void AutoAnalysisBase::preAnalysis()
{
    // The cast gives null for an unset pointer and also for an object that is no PatchBase; both
    // end in the log entry.
    PatchBase* analyser = qobject_cast<PatchBase*>(m_pPatchInterface);
    if (!analyser) {
        logBoth(LOG_ERROR, QStringLiteral("don't set the patches interface"));
        return;
    }
    analyser->setSrcImg(m_srcImg);
    analyser->setprofile(m_pProfile);
    analyser->setSetting(m_pSetting);
}

Roi* AutoAnalysisBase::newRunRoi(const cv::Rect& rect)
{
    // The list holds pointers, so its growth never moves a ROI, and addresses returned earlier
    // stay valid until clearRunRois. Callers must not delete them.
    m_runRois.emplace_back(new Roi(rect, nullptr));
    return m_runRois.back().get();
}

void AutoAnalysisBase::releasePhotograph()
{
    // A QImage shares its pixels between copies, and the memory is freed only when the last copy
    // goes, so every holder is emptied. The path and the scale stay.
    m_srcImg = QImage();
    m_pFirstProvider->setImage(QImage());
    m_pSecondProvider->setImage(QImage());
    ImgPreview::releasePhotograph();
}

void AutoAnalysisBase::clearRunRois()
{
    // This deletes the ROIs, so pointers to them kept elsewhere, such as in a QVariantList, must
    // not be used afterwards.
    m_runRois.clear();
}
