#pragma once
// Back-end of the manual capture page of the grey-step, colour, white-balance
// and distortion charts ("SrcRoiOffer"). It shows the photograph fitted to
// half the available screen area ("image://SrcRoiImage1", each axis scaled by
// itself), serves a magnifier of the area under the cursor
// ("image://SrcEnLgImg2"), converts the chart and patch rectangles drawn on
// the page into image pixels and runs the chart's measurement: grey chart,
// distortion (full or correction only), colour chart with its grey row, or
// white balance. Output records go to QML with analysisFinished /
// correctOnlyFinished; the object keeps the latest record of each kind and
// frees it once the next record of that kind has been handed out.
#include "ObjectBase.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <map>
#include <memory>
#include <vector>

class ImgProvider;
class SrcRoiOffer;

// The capture's process-wide state, read by the colour and grey result pages.
extern SrcRoiOffer* g_pSrcRoiOffer;
extern QVector<QRect> g_vecRoiRects;   // chart then patch rectangles, image pixels
extern float g_fRoiScaleX;             // page x = image x * g_fRoiScaleX
extern float g_fRoiScaleY;
extern QSize g_anaGridSize;            // columns, rows of the last grey or colour run

// A modal box with TEXT, through the program's notifier.
void showErrorBox(QString text);

class SrcRoiOffer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ImgPath READ imgPath WRITE setImgPath NOTIFY imgPathChanged)
    Q_PROPERTY(QSize blkNum READ blkNum WRITE writeBlkNum NOTIFY blkNumChanged)

public:
    SrcRoiOffer();
    ~SrcRoiOffer() override;

    ImgProvider* m_pSrcImgProvider;        // "SrcRoiImage1"
    ImgProvider* m_pEnlargedImgProvider;   // "SrcEnLgImg2"
    QImage m_srcImg;                       // full-resolution photograph
    QString m_imgPath;
    QSize m_blkNum{-1, -1};                // block grid: columns as width, rows as height
    int m_iPatchNum = 0;                   // patch rectangles of the last addRoi
    int m_iChartIdx = -1;                  // chart index of the last addRoi
    QVariantList m_roiList;                // method entry, chart and patches in image pixels
    bool m_ifCalFlare = false;
    bool m_bBusy = false;
    int m_iCorParaType = 0;
    std::vector<float> m_vecCorPara;

    // Method of the last addRoi (3 grey, 4 distortion, 5 colour, 6 white balance).
    static int m_method;

    QString imgPath() const { return m_imgPath; }
    QSize blkNum() const { return m_blkNum; }
    void writeBlkNum(const QSize& sz);

    // Half of the available screen area, truncated, and the scale of each
    // axis for an image of IMG: limit / size when the image is larger, else 1.
    static QSize halfScreenLimit(const QSize& avail);
    static float axisScale(int limit, int size);
    // True when RECT (image pixels) holds the centre of an image of IMG:
    // x <= W/2, y <= H/2, x + w > W/2, y + h > H/2.
    static bool holdsCentre(const QRect& rect, const QSize& img);

    // Runs the measurement of the last capture (called by addRoi).
    void analysis();
    // Adds the two providers to the engine as "SrcRoiImage1" and
    // "SrcEnLgImg2" (the engine owns them from then on); without an engine
    // this object keeps and frees them.
    void registerProviders();

signals:
    void imgPathChanged();
    void blkNumChanged();
    void enlargedLcRoiRdy(int mousex, int mousey);
    void analysisFinished(QObject* pObj, int t_method);
    void correctOnlyFinished(QObject* pObj, int t_method);

public slots:
    void setImgPath(QString path);
    void addRoi(QVariantList pRoi, int idx);
    void calFlare(QVariant t_v);
    void setBusyTrue();
    void setBusyFalse();
    void needEnlarged(QVariant t_mousex, QVariant t_mousey);
    void setBlkNum(QSize t_sz);
    void setOnlyCorParaDist(int t_type, QVariantList t_para);
    void release();

private:
    bool m_ownsProviders = true;
    // The latest record handed out under each key (the kind, or the kind
    // plus kCorrectOnlyKey for correction-only runs).
    std::map<int, std::unique_ptr<ObjectBase>> m_records;
    static constexpr int kCorrectOnlyKey = 1000;
    // Keeps RECORD under KEY and signals it with analysisFinished (or
    // correctOnlyFinished) and METHOD; then frees the record it replaces.
    void handOut(ObjectBase* record, int method, bool correctOnly = false);
    void magnify(int x, int y);
    void analyseGreyChart();
    void analyseDistortion();
    void analyseColourChart();
    // Checks PROI before anything is taken from it; false (after a message)
    // for an empty list, a method entry that is no number or a rectangle
    // entry without four numbers.
    bool checkRoiList(const QVariantList& pRoi);
};
