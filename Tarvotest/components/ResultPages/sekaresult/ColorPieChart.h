#pragma once
// The colour-difference chart of a colour-chart result
// ("ColorPieChartClass"): the a*b* plane of CIELAB at L* 90 painted in its
// own colours, the sRGB gamut outline, a 20-unit grid, and for every patch
// its reference colour ("Ideal", a square) and the camera's ("Camera", a
// circle) joined by a line and numbered. The operator zooms about a point;
// tick values go to QML as JSON text. At zoom 1 the statistics text of the
// chart's colour errors goes with each picture.
//
// The object keeps its own copies of the record's tables and of the few
// figures it reports, so a record freed after setResult is never read.
// Every table holds B, G, R, so every conversion passes the B, G, R flag.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <opencv2/core.hpp>
#include <opencv2/core/types_c.h>
#include <vector>

class ColorPieChart : public QObject
{
    Q_OBJECT
public:
    explicit ColorPieChart(QObject* parent = nullptr);
    ~ColorPieChart() override;

    // The current view: a* of the left and right edges, b* of the top and
    // bottom edges, and the zoom factor.
    double viewLeft() const { return m_curTopLeft.val[1]; }
    double viewRight() const { return m_curBottomRight.val[1]; }
    double viewTop() const { return m_curTopLeft.val[2]; }
    double viewBottom() const { return m_curBottomRight.val[2]; }
    float scale() const { return m_fScale; }
    // The last picture (also held by the provider "ColorPieChartClassImage1").
    const cv::Mat& canvas() const { return m_lastCanvas; }
    // Pixel positions of the last drawing's markers, one per drawn patch
    // (patch number from 1, ideal centre, camera centre).
    struct Marker
    {
        int number;
        cv::Point ideal;
        cv::Point camera;
    };
    const std::vector<Marker>& markers() const { return m_markers; }

    // R, G, B of the sRGB gamut outline point of CIE XYZ (X, Y, Z): gamma
    // companded, times 255, at most 255.
    static CvScalar xyzToSrgb(float X, float Y, float Z);

    // Redraws the current view at WIDTH x HEIGHT.
    void drawChart(int width, int height);

signals:
    void imgReady();
    void axisScaleInfo(QString jsonhor, QString jsonvert);
    void colorErrInfo(QString crErrInfo);
    void colorErrInfoPub(QVariantList list);

public slots:
    // Takes a Color24Output (of kind 4, 9 or 10: the 24-patch chart or the
    // colour patches of the eSFR or SFRplus chart) and draws its full view.
    void setResult(QObject* pObj, int iCallbackType);
    // The number of patches to draw, ICUSTOMROWS x ICUSTOMCOLS (the record's
    // own size until set; a size below 1 keeps it).
    void setCustomPara(bool bCustomColorChart, int iCustomRows, int iCustomCols);
    void needClrDifInfoPub();
    // [[x, y], [s]]: zoom to factor S (at least 1) about pixel (x, y).
    void setScaleInfo(QVariantList scaleinfo);
    void enlarge();

private:
    cv::Mat createBackground(const CvScalar& topLeft, const CvScalar& bottomRight, int w, int h);
    void addGamutBoundary(cv::Mat& canvas, const CvScalar& topLeft, const CvScalar& bottomRight);
    void addColorChecker(cv::Mat& canvas, const CvScalar& topLeft, const CvScalar& bottomRight);
    void addScaleMarks(cv::Mat& canvas);
    void addOtherInfo();
    void releaseTables();

    int m_iCustomRows = 0;
    int m_iCustomCols = 0;
    bool m_bCustomColorChart = false;
    float m_fScale = 1.0f;
    double m_dLightness = 90.0;
    int m_iWidth = 490;
    int m_iHeight = 560;
    CvScalar m_fullTopLeft;
    CvScalar m_fullBottomRight;
    CvScalar m_curTopLeft;
    CvScalar m_curBottomRight;
    QVector<CvScalar> m_horScale;
    QVector<CvScalar> m_vertScale;
    CvScalar** m_ppSbgr = nullptr;
    CvScalar** m_ppDbgr = nullptr;
    int m_iRows = 0;
    int m_iCols = 0;
    int m_bDrawing = 0;
    // Figures of the record kept for the statistics.
    bool m_hasResult = false;
    float m_saturation = 0.0f;
    std::vector<CvScalar> m_summaries;   // entry 0 of CIE76, CIE94, CIEDE2000, CMC (when present)
    cv::Mat m_lastCanvas;
    std::vector<Marker> m_markers;
};
