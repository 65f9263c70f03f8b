#pragma once
// Opens the photograph the operator chose: keeps it at full resolution as
// the program's current source image, serves a copy scaled to fit the screen
// as "image://imgProvider1", and hands the full image to every analyser
// through the analysers' image hub (sendSrcImg -> VantorMsgManager::imgPath).
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class ImgProvider;

class ImgPreview : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString imgPath READ imgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(float scale READ scale WRITE setScale NOTIFY scaleChanged)

public:
    explicit ImgPreview(QObject* parent = nullptr);
    ~ImgPreview() override;

    QString imgPath() const { return m_imgPath; }
    float scale() const { return m_scale; }
    ImgProvider* provider() const { return m_pImageProvider; }

    // The full-resolution photograph last loaded (null before the first).
    static QImage s_srcImg;

    // The photograph at PATH: the one the preview holds when it opened PATH
    // last (no second decoding), otherwise decoded now; null when it cannot
    // be decoded.
    static QImage photograph(const QString& path);

    // Display scale of an image of size IMG on a screen area AVAIL: 1.0, or
    // min(A_w / W, A_h / H) * 2/3 when the image takes more than two thirds
    // of the area in either direction.
    static float displayScale(const QSize& avail, const QSize& img);
    // True for the picture suffixes the preview opens (jpg, png, bmp in any
    // letter case).
    static bool isPictureSuffix(const QString& path);

public slots:
    void setImgPath(QString szImgPath);
    void updateSrcImg();
    void setScale(float scale);

signals:
    void imgPathChanged();
    void sendSrcImg(QImage& img);
    void scaleChanged();
    void newImgPath(QString szImgPath);

private:
    ImgProvider* m_pImageProvider = nullptr;
    bool m_ownsProvider = false;
    QString m_imgPath;
    float m_scale = 1.0f;
    static QString s_srcImgPath;  // the file s_srcImg was decoded from
};
