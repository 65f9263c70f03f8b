#pragma once
// Turns the ROI the operator works on into a picture for the fine-adjustment
// dialogs: crops it with a margin (the padding) out of the whole photograph,
// serves the crop as "image://imgProvider2" and relays it to every analyser;
// moves the ROI or one of its edges by 1, 5 or 25 pixels, always keeping it
// inside the photograph and at least one pixel wide and high. It also shows
// the adjusted wedge image the result side sends after a TV-line run.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

class ImgProvider;
class Roi;

class RoiCorvane : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int padding READ padding WRITE setPadding NOTIFY paddingChanged)
    Q_PROPERTY(QObject* roi READ roi WRITE setRoi NOTIFY roiChanged)

public:
    explicit RoiCorvane(QObject* parent = nullptr);
    ~RoiCorvane() override;

    int padding() const { return m_padding; }
    QObject* roi() const;
    ImgProvider* provider() const { return m_pImgProvider; }
    QImage srcImg() const { return m_srcImg; }

    // Pixels per fine move for a step index (0 -> 1, 1 -> 5, 2 -> 25, else 0).
    static int stepOf(int index);
    // The crop of ROI (x, y, width, height) in an image of size W x H with
    // padding PADDING, which is lowered to the largest margin that fits on
    // every side. An empty rectangle when the ROI is not inside the image.
    static QRect cropRect(const QRect& roi, int w, int h, int& padding);
    // The ROI after a whole move (direction 0 up, 1 right, 2 down, 3 left) or
    // an edge move (cases 0..7) by STEP inside a W x H image.
    static QRect movedWhole(const QRect& roi, int step, int direction, int w, int h);
    static QRect movedEdge(const QRect& roi, int step, int edgeCase, int w, int h);

public slots:
    void setRoi(QObject* pRoi);
    void setPadding(int padding);
    void setModelIndex(int model);
    void fineRoi(int type, int index);
    void setActualy(int index);
    void setSrcImg(QImage& img);
    void setAdjustImg(QImage& adjustImg);

signals:
    void roiChanged();
    void paddingChanged();
    void imgReady();
    void srcImgObjChanged();
    void sendRoiImg(QImage& roiImg);

private:
    void cropImg();
    void moveWhole(int step, int direction);
    void moveEdge(int step, int edgeCase);
    void writeRoi(const QRect& r);

    ImgProvider* m_pImgProvider = nullptr;
    bool m_ownsProvider = false;
    QPointer<Roi> m_pRoi;
    int m_padding = 20;
    int m_stepIndex = 0;
    QImage m_srcImg;
};
