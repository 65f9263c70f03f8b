#pragma once
// ESF page of one slanted-edge result: the edge spread function of R, G, B
// and Y, the chromatic-aberration and rise readings of the edge, and a small
// picture of the ROI with the fitted edge line, served as "imgProvider3".
#include "ResultPages/ResultBase.h"

#include <QImage>
#include <QVariantList>

class ImgProvider;
class MtfResult;

class EsfResult : public ResultBase
{
    Q_OBJECT
    Q_PROPERTY(float lcaArea MEMBER m_lcaArea WRITE setLcaArea NOTIFY lcaAreaChanged)
    Q_PROPERTY(float lcaAreaPrecent MEMBER m_lcaAreaPrecent WRITE setLcaAreaPrecent NOTIFY lcaAreaPrecentChanged)
    Q_PROPERTY(float lcaCrPre MEMBER m_lcaCrPre WRITE setLcaCrPre NOTIFY lcaCrPreChanged)
    Q_PROPERTY(float lcaCr MEMBER m_lcaCr WRITE setLcaCr NOTIFY lcaCrChanged)
    Q_PROPERTY(float rgCrShift MEMBER m_rgCrShift WRITE setRgCrShift NOTIFY rgCrShiftChanged)
    Q_PROPERTY(float bgCrShift MEMBER m_bgCrShift WRITE setBgCrShift NOTIFY bgCrShiftChanged)
    Q_PROPERTY(float rgCrShiftPre MEMBER m_rgCrShiftPre WRITE setRgCrShiftPre NOTIFY rgCrShiftPreChanged)
    Q_PROPERTY(float bgCrShiftPre MEMBER m_bgCrShiftPre WRITE setBgCrShiftPre NOTIFY bgCrShiftPreChanged)
    Q_PROPERTY(float rgXShift MEMBER m_rgXShift WRITE setRgXShift NOTIFY rgXShiftChanged)
    Q_PROPERTY(float bgXShift MEMBER m_bgXShift WRITE setBgXShift NOTIFY bgXShiftChanged)
    Q_PROPERTY(float rise MEMBER m_rise WRITE setRise NOTIFY riseChanged)
    Q_PROPERTY(QVariantList range MEMBER m_range WRITE setRange NOTIFY rangeChanged)

public:
    explicit EsfResult(QObject* parent = nullptr);
    ~EsfResult() override;

    // The ROI of the record's picture with the fitted edge line in red
    // (a null picture when the ROI is not inside an 8-bit BGR picture).
    static QImage fitEdgeImage(const MtfResult& r);
    // Pixels across the edge per ESF sample (the step of the record's ESF
    // axis); NaN when the record has no axis.
    static float samplePixels(const MtfResult& r);

public slots:
    // Stores the record, copies its readings, then emits resultChanged.
    void setResult(QObject* pObj) override;
    void setLcaArea(float v) { m_lcaArea = v; }
    void setLcaAreaPrecent(float v) { m_lcaAreaPrecent = v; }
    void setLcaCrPre(float v) { m_lcaCrPre = v; }
    void setLcaCr(float v) { m_lcaCr = v; }
    void setRgCrShift(float v) { m_rgCrShift = v; }
    void setBgCrShift(float v) { m_bgCrShift = v; }
    void setRgCrShiftPre(float v) { m_rgCrShiftPre = v; }
    void setBgCrShiftPre(float v) { m_bgCrShiftPre = v; }
    void setRgXShift(float v) { m_rgXShift = v; }
    void setBgXShift(float v) { m_bgXShift = v; }
    void setRise(float v) { m_rise = v; }
    void setRange(QVariantList v) { m_range = v; }
    // Rebuilds the curves, the ROI information and the fit-edge picture.
    void update();

signals:
    void imgReady();
    void lcaAreaChanged();
    void lcaAreaPrecentChanged();
    void lcaCrPreChanged();
    void lcaCrChanged();
    void rgCrShiftChanged();
    void bgCrShiftChanged();
    void rgCrShiftPreChanged();
    void bgCrShiftPreChanged();
    void rgXShiftChanged();
    void bgXShiftChanged();
    void riseChanged();
    void rangeChanged();
    void updateData(QVariantList points, QVariantList names, QVariantList range);
    void sendRoiInfo(int roiWidth, int roiHeight);
    void sendImgInfo(int imgWidth, int imgHeight);
    void sendDegress(float degress);
    void updateFitEdge();

private:
    MtfResult* record() const;
    void dealResult();
    void notifyRoiInfo();
    void drawFitEdge();

    ImgProvider* m_provider = nullptr;
    float m_centerToRoi = 0.0f;
    float m_lcaArea = 0.0f;
    float m_lcaAreaPrecent = 0.0f;
    float m_lcaCrPre = 0.0f;
    float m_lcaCr = 0.0f;
    float m_rgCrShift = 0.0f;
    float m_bgCrShift = 0.0f;
    float m_rgCrShiftPre = 0.0f;
    float m_bgCrShiftPre = 0.0f;
    float m_rgXShift = 0.0f;
    float m_bgXShift = 0.0f;
    float m_rise = 0.0f;
    QVariantList m_range;
};
