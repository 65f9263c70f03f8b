#pragma once
// The tester's view of a picture: "image://tester/ID", ID the picture's file
// URL in URL-component encoding. The picture is made on a worker thread at
// the size the view asks for (aspect ratio kept, never larger than the file's
// own), and a file the photograph checks refuse is refused before anything is
// decoded, its reason the error of the load. A PNG, and an uncompressed BMP
// (read from the file one row at a time), is read row by row and box-averaged
// straight into the small picture, so its full-size picture never exists;
// other formats are decoded scaled by their readers.
#include <QImage>
#include <QQuickAsyncImageProvider>
#include <QSize>
#include <QString>
#include <QThreadPool>

class TesterImageProvider : public QQuickAsyncImageProvider
{
public:
    // The host name of the provider's URLs.
    static const char* const kProviderId;

    TesterImageProvider();
    ~TesterImageProvider() override;

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The picture of the file at LOCALPATH for a view of REQUESTEDSIZE (a side
    // of 0 or less leaves that side to the aspect ratio; both such gives the
    // file's size). A null image with *ERROR set when it is refused or cannot
    // be decoded.
    static QImage picture(const QString& localPath, const QSize& requestedSize, QString* error);

    // The size a W x H picture is shown at in a view of REQUESTEDSIZE: inside
    // it with the aspect ratio kept, at least 1 x 1, never above W x H.
    static QSize shownSize(int w, int h, const QSize& requestedSize);

private:
    QThreadPool m_pool;
};
