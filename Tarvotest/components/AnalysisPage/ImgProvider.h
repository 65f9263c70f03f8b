#pragma once
// The program's QML image provider: holds one picture and serves it for
// every request of its id, whatever suffix or size the request names. The
// owner replaces the picture with setImage and then tells its page to reload
// "image://<id>". Requests of asynchronous Image elements arrive on Qt
// Quick's loading thread, so the picture is guarded by a lock.
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

class ImgProvider : public QQuickImageProvider
{
public:
    ImgProvider();
    ~ImgProvider() override;

    // A shallow copy of the held picture (null before the first setImage).
    QImage image() const;
    // Replaces the held picture.
    void setImage(const QImage& img);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    mutable QMutex m_lock;
    QImage m_image;
};
