#pragma once
// Opens the photograph the operator chose: keeps it at full resolution as
// the program's current source image, serves a copy scaled to fit the screen
// as "image://imgProvider1", and hands the full image to every analyser
// through the analysers' image hub (sendSrcImg -> VantorMsgManager::imgPath).
//
// Opening is asynchronous: setImgPath checks the name at once and decodes
// the picture (and its scaled preview) on a worker thread while the window
// keeps running; busy and progress tell the window how far it is. When the
// decoding ends the preview takes the picture and emits opened, or reports
// why it could not and emits openFailed. Only the latest open counts: a
// path chosen while another is decoded is opened after it, and the earlier
// result is dropped unseen. One picture is decoded at a time.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class ImgProvider;
class QThread;

class ImgPreview : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imgPath READ imgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(float scale READ scale WRITE setScale NOTIFY scaleChanged)
    // True while a photograph is being decoded.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // How far the open under way is, 0 to 1.
    Q_PROPERTY(float progress READ progress NOTIFY progressChanged)

public:
    explicit ImgPreview(QObject* parent = nullptr);
    ~ImgPreview() override;

    QString imgPath() const { return m_imgPath; }
    float scale() const { return m_scale; }
    bool busy() const { return m_worker != nullptr; }
    float progress() const { return m_progress; }
    ImgProvider* provider() const { return m_pImageProvider; }

    // The full-resolution photograph last loaded (null before the first).
    static QImage s_srcImg;

    // The photograph at PATH: the one the preview holds when it opened PATH
    // last (no second decoding), otherwise decoded now; null when it cannot
    // be decoded.
    static QImage photograph(const QString& path);
    // Lets go of the current photograph, the program's copy and every
    // analyser's (they receive a null image through the hub), when what it
    // shows was refused: a later use decodes the file again.
    static void releasePhotograph();

    // Display scale of an image of size IMG on a screen area AVAIL: 1.0, or
    // min(A_w / W, A_h / H) * 2/3 when the image takes more than two thirds
    // of the area in either direction.
    static float displayScale(const QSize& avail, const QSize& img);
    // True for the picture suffixes the preview opens (jpg, png, bmp in any
    // letter case).
    static bool isPictureSuffix(const QString& path);

public slots:
    // Starts opening the photograph at SZIMGPATH (see above); an empty path
    // does nothing.
    void setImgPath(QString szImgPath);
    void updateSrcImg();
    void setScale(float scale);

signals:
    void imgPathChanged();
    void sendSrcImg(QImage& img);
    void scaleChanged();
    void newImgPath(QString szImgPath);
    void busyChanged();
    void progressChanged();
    // The photograph at PATH was decoded and is now the current one.
    void opened(QString path);
    // The photograph at PATH was refused or could not be decoded (the
    // operator has been told why); the current one stays.
    void openFailed(QString path);

private:
    struct Decoded;
    void startDecoding(const QString& path);
    void decodingFinished(const QString& path, quint64 serial, Decoded& decoded);
    void setProgress(float progress);

    ImgProvider* m_pImageProvider = nullptr;
    bool m_ownsProvider = false;
    QString m_imgPath;
    float m_scale = 1.0f;
    float m_progress = 0.0f;
    QThread* m_worker = nullptr;  // decodes the picture of the open under way
    quint64 m_openSerial = 0;     // counts the opens; the latest one is kept
    QString m_nextPath;           // chosen while the worker was busy
    static QString s_srcImgPath;  // the file s_srcImg was decoded from
};
