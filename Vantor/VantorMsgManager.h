#pragma once
// Process-wide image hub of the analysers: the image viewer re-emits every
// loaded image as imgPath, the ROI cropper every cropped ROI image as
// newRoiImg, and every analyser receives both. There is no accessor: a user
// reads m_pInstance and, when it is null, creates the hub with new and no
// parent and stores it there.
#include <QImage>
#include <QObject>
#include <QString>

class VantorMsgManager : public QObject
{
    Q_OBJECT
public:
    explicit VantorMsgManager(QObject* parent = nullptr);
    ~VantorMsgManager() override;

    static VantorMsgManager* m_pInstance;

signals:
    void newWholeImg(QImage img);   // not emitted
    void newRoiImg(QImage& img);    // the cropped ROI image
    void imgPath(QImage& img);      // the whole loaded image
    void msg(QString szMsg);        // not emitted
    void progress(double prg);      // not emitted
};
