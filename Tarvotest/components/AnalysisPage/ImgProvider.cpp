/*
 * Serves the one held picture under a lock. setImage keeps the replaced picture until the lock is
 * released, so freeing its pixels does not hold up a reader.
 */
#include "ImgProvider.h"

#include <QMutexLocker>

ImgProvider::ImgProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

ImgProvider::~ImgProvider() = default;

QImage ImgProvider::image() const
{
    QMutexLocker lock(&m_lock);
    return m_image;
}

void ImgProvider::setImage(const QImage& img)
{
    QImage old;
    {
        QMutexLocker lock(&m_lock);
        old = m_image;   // released outside the lock
        m_image = img;
    }
}

QImage ImgProvider::requestImage(const QString&, QSize*, const QSize&)
{
    QMutexLocker lock(&m_lock);
    return m_image;
}
