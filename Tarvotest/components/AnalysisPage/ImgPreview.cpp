#include "ImgPreview.h"

#include "MainPage/AppEngine.h"
#include "MainPage/ScreenArea.h"
#include "CommonFunc.h"
#include "ImgProvider.h"
#include "LogBoth.h"
#include "Logger.h"
#include "Notifier.h"
#include "ReadImg.h"
#include "VantorMsgManager.h"

#include <QDebug>

#include <algorithm>

QImage ImgPreview::s_srcImg;
QString ImgPreview::s_srcImgPath;

namespace {
const float kTwoThirds = 0.6666667f;
}

ImgPreview::ImgPreview(QObject* parent)
    : QObject(parent)
    , m_pImageProvider(new ImgProvider())
{
    m_ownsProvider = !addEngineImageProvider(QStringLiteral("imgProvider1"), m_pImageProvider);
    m_scale = 1.0f;
    if (!VantorMsgManager::m_pInstance)
        VantorMsgManager::m_pInstance = new VantorMsgManager();
    connect(this, &ImgPreview::sendSrcImg, VantorMsgManager::m_pInstance, &VantorMsgManager::imgPath);
}

ImgPreview::~ImgPreview()
{
    if (m_ownsProvider)
        delete m_pImageProvider;
}

float ImgPreview::displayScale(const QSize& avail, const QSize& img)
{
    if (avail.width() <= 0 || avail.height() <= 0 || img.width() <= 0 || img.height() <= 0)
        return 1.0f;
    const double rw = double(img.width()) / avail.width();
    const double rh = double(img.height()) / avail.height();
    if (rw > double(kTwoThirds) || rh > double(kTwoThirds)) {
        const double s = std::min(double(avail.width()) / img.width(), double(avail.height()) / img.height());
        return float(s * double(kTwoThirds));
    }
    return 1.0f;
}

bool ImgPreview::isPictureSuffix(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? path : path.mid(dot);
    return suffix.compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String(".bmp"), Qt::CaseInsensitive) == 0;
}

void ImgPreview::setImgPath(QString szImgPath)
{
    if (szImgPath.isEmpty())
        return;
    qDebug() << "In ImgPreview::setImgPath szImgPath = " << szImgPath;
    if (!isFileExist(szImgPath)) {
        notifyCritical(tr("Error"), tr("The file does not exist or there are special characters in the file name!!"));
        ASSERT(0);
        return;
    }
    if (!isPictureSuffix(szImgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("picture format not supported: %1").arg(szImgPath));
        notifyCritical(tr("Error"), tr("Only JPG, PNG and BMP pictures can be opened: %1").arg(szImgPath));
        return;
    }
    qDebug() << "In ImgPreview::setImgPath imgPath:" << szImgPath;

    // Decode into a temporary: a file that cannot be decoded leaves the
    // photograph, its preview and its path as they were.
    QImage decoded;
    readImgFromPath(szImgPath, decoded);
    if (decoded.isNull()) {
        logBoth(LOG_ERROR, QStringLiteral("QImage load image failed"));
        notifyCritical(tr("Error"), tr("The picture could not be decoded: %1").arg(szImgPath));
        return;
    }

    const QSize avail = availableScreenSize();
    s_srcImg = decoded;
    decoded = QImage();
    s_srcImgPath = szImgPath;
    m_imgPath = szImgPath;
    m_scale = displayScale(avail, s_srcImg.size());
    qDebug() << "In ImgPreview::setImgPath deskRect.w, h s_srcImg.w, h, m_scale =" << avail.width() << avail.height()
             << s_srcImg.width() << s_srcImg.height() << m_scale;
    const int w = std::max(1, int(s_srcImg.width() * m_scale));
    const int h = std::max(1, int(s_srcImg.height() * m_scale));
    m_pImageProvider->setImage(s_srcImg.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    qDebug() << "After m_pImageProvider->m_image = s_srcImg.scaled";
    emit sendSrcImg(s_srcImg);
}

QImage ImgPreview::photograph(const QString& path)
{
    if (!s_srcImg.isNull() && !path.isEmpty() && path == s_srcImgPath)
        return s_srcImg;
    QImage img;
    readImgFromPath(path, img);
    return img;
}

void ImgPreview::updateSrcImg()
{
    FUNCTION_TRACE;
}

void ImgPreview::setScale(float scale)
{
    m_scale = scale;
    emit scaleChanged();
}
