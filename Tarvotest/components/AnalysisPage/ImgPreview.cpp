/*
 * Decodes a picture file in the background and publishes it as the current photograph. setImgPath
 * checks the path and then either starts a worker or parks the path in m_nextPath. The worker
 * fills a Decoded that only it touches while it runs, and its finished signal brings the result
 * back to the preview's thread, where decodingFinished publishes or drops it. Each decoding
 * carries the value m_openSerial had at its start, and a difference at the end means that a newer
 * open has replaced it.
 */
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
#include <QThread>

#include <algorithm>
#include <memory>
#include <new>

// The image and its path are shared by all previews and change together, because photograph
// compares the path to decide whether the image can be reused.
QImage ImgPreview::s_srcImg;
QString ImgPreview::s_srcImgPath;

namespace {
const float kTwoThirds = 0.6666667f;
}

ImgPreview::ImgPreview(QObject* parent)
    : QObject(parent)
    , m_pImageProvider(new ImgProvider())
{
    // When the engine does not take the provider, the preview keeps ownership and the destructor
    // deletes it.
    m_ownsProvider = !addEngineImageProvider(QStringLiteral("imgProvider1"), m_pImageProvider);
    m_scale = 1.0f;
    if (!VantorMsgManager::m_pInstance)
        VantorMsgManager::m_pInstance = new VantorMsgManager();
    connect(this, &ImgPreview::sendSrcImg, VantorMsgManager::m_pInstance, &VantorMsgManager::imgPath);
}

ImgPreview::~ImgPreview()
{
    if (m_worker) {
        // The worker refers to this preview: it ends before the preview.
        m_worker->disconnect(this);
        // A running decoding is not cancelled, so this blocks until it is through. The finished
        // handler was disconnected first, as it would dispose of the worker too.
        m_worker->wait();
        delete m_worker;
    }
    if (m_ownsProvider)
        delete m_pImageProvider;
}

float ImgPreview::displayScale(const QSize& avail, const QSize& img)
{
    if (avail.width() <= 0 || avail.height() <= 0 || img.width() <= 0 || img.height() <= 0)
        return 1.0f;
    const double rw = double(img.width()) / avail.width();
    const double rh = double(img.height()) / avail.height();
    // The scale never exceeds 1. On an area of 1920 x 1080, a 6000 x 4000 image gets min(0.32,
    // 0.27) * 2/3 = 0.18 and is shown at 1080 x 720, while a 1200 x 700 image stays below two
    // thirds both ways and keeps 1.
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

struct ImgPreview::Decoded
{
    QImage picture;  // full resolution; null when not decoded
    QImage preview;  // scaled by SCALE for the screen
    float scale = 1.0f;
};

void ImgPreview::setImgPath(QString szImgPath)
{
    if (szImgPath.isEmpty())
        return;
    qDebug() << "In ImgPreview::setImgPath szImgPath = " << szImgPath;
    // This open supersedes every earlier one, refused or not.
    ++m_openSerial;
    // A waiting path is forgotten even if the new one is refused below.
    m_nextPath.clear();
    if (!isFileExist(szImgPath)) {
        notifyCritical(tr("Error"), tr("The file does not exist or there are special characters in the file name!!"));
        emit openFailed(szImgPath);
        return;
    }
    if (!isPictureSuffix(szImgPath)) {
        logBoth(LOG_ERROR, QStringLiteral("picture format not supported: %1").arg(szImgPath));
        notifyCritical(tr("Error"), tr("Only JPG, PNG and BMP pictures can be opened: %1").arg(szImgPath));
        emit openFailed(szImgPath);
        return;
    }
    // One decoding at a time: a picture chosen meanwhile waits for the
    // worker, whose result is then dropped.
    if (m_worker) {
        m_nextPath = szImgPath;
        return;
    }
    startDecoding(szImgPath);
}

void ImgPreview::startDecoding(const QString& path)
{
    // The serial and the screen size are taken here, on the calling thread, and copied into the
    // worker, so it need not read members that may change meanwhile.
    const quint64 serial = m_openSerial;
    const QSize avail = availableScreenSize();
    auto decoded = std::make_shared<Decoded>();
    // Decoded into a temporary: a file that cannot be decoded leaves the
    // photograph, its preview and its path as they were.
    m_worker = QThread::create([this, path, serial, avail, decoded] {
        readImgFromPath(path, decoded->picture);
        if (decoded->picture.isNull())
            return;
        QMetaObject::invokeMethod(
            this, [this, serial] { if (serial == m_openSerial) setProgress(0.8f); }, Qt::QueuedConnection);
        try {
            decoded->scale = displayScale(avail, decoded->picture.size());
            // A very thin image could round down to zero: 3 rows at scale 0.213 give 0, and the
            // null preview would make the open fail.
            const int w = std::max(1, int(decoded->picture.width() * decoded->scale));
            const int h = std::max(1, int(decoded->picture.height() * decoded->scale));
            decoded->preview = decoded->picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        } catch (const std::bad_alloc&) {
            // An exception leaving the thread function would end the program, so lack of memory is
            // turned into a null preview.
            decoded->preview = QImage();
        }
        if (decoded->preview.isNull())
            decoded->picture = QImage();  // no room for its preview: not opened
    });
    m_worker->setObjectName(QStringLiteral("photo decoding"));
    connect(m_worker, &QThread::finished, this, [this, path, serial, decoded] {
        m_worker->wait();  // finished is emitted just before the thread ends
        m_worker->deleteLater();
        // Cleared before decodingFinished runs, because that may start the next worker and store
        // it here, and because busy must already read false when busyChanged is emitted.
        m_worker = nullptr;
        decodingFinished(path, serial, *decoded);
    });
    setProgress(0.0f);
    m_worker->start();
    emit busyChanged();
}

void ImgPreview::decodingFinished(const QString& path, quint64 serial, Decoded& decoded)
{
    if (serial != m_openSerial) {
        // A later open came meanwhile: this picture is dropped unseen.
        qDebug() << "In ImgPreview: dropped the superseded picture" << path;
        decoded = Decoded();
        // The parked path belongs to the latest serial, which startDecoding picks up. Without one,
        // the latest open was refused and there is nothing left to decode.
        if (!m_nextPath.isEmpty()) {
            const QString next = m_nextPath;
            m_nextPath.clear();
            startDecoding(next);
            return;
        }
        emit busyChanged();
        return;
    }
    setProgress(1.0f);
    emit busyChanged();
    if (decoded.picture.isNull()) {
        logBoth(LOG_ERROR, QStringLiteral("QImage load image failed"));
        notifyCritical(tr("Error"), tr("The picture could not be decoded: %1").arg(path));
        emit openFailed(path);
        return;
    }

    s_srcImg = decoded.picture;
    // The thread's handlers still hold the Decoded until the thread object is deleted, so its
    // images are let go here.
    decoded.picture = QImage();
    s_srcImgPath = path;
    m_imgPath = path;
    const bool newScale = m_scale != decoded.scale;
    m_scale = decoded.scale;
    qDebug() << "In ImgPreview::setImgPath s_srcImg.w, h, m_scale =" << s_srcImg.width() << s_srcImg.height()
             << m_scale;
    // The provider gets the new preview before imgPathChanged, so a page that reloads on that
    // signal finds it.
    m_pImageProvider->setImage(decoded.preview);
    decoded.preview = QImage();
    emit imgPathChanged();
    if (newScale)
        emit scaleChanged();
    emit sendSrcImg(s_srcImg);
    emit opened(path);
}

void ImgPreview::setProgress(float progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

QImage ImgPreview::photograph(const QString& path)
{
    // The paths must match exactly. On a match the file is not read again, even if it has changed
    // on disk.
    if (!s_srcImg.isNull() && !path.isEmpty() && path == s_srcImgPath)
        return s_srcImg;
    QImage img;
    readImgFromPath(path, img);
    return img;
}

void ImgPreview::releasePhotograph()
{
    s_srcImg = QImage();
    s_srcImgPath.clear();
    // Only the shared image is withdrawn. The preview on screen and each preview's m_imgPath stay
    // as they are.
    if (VantorMsgManager::m_pInstance) {
        QImage none;
        emit VantorMsgManager::m_pInstance->imgPath(none);
    }
}

void ImgPreview::updateSrcImg()
{
    FUNCTION_TRACE;
}

void ImgPreview::setScale(float scale)
{
    // Lasts until the next successful open, which sets its own scale.
    m_scale = scale;
    emit scaleChanged();
}
