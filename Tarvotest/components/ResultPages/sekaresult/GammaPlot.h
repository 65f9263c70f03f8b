#pragma once
// Tone curve of a 24-patch colour chart ("GammaPlot"): the luminance the
// camera gave each grey patch of the chart's last row over the luminance of
// its reference colour, as a fitted cubic over a square plot with the
// identity diagonal and the too-bright and too-dark halves marked. The
// picture goes to the image provider "Color24Image2".
#include <QImage>
#include <QObject>

#include <opencv2/core.hpp>
#include <vector>

class Color24Output;

class GammaPlot : public QObject
{
    Q_OBJECT
public:
    explicit GammaPlot(QObject* parent = nullptr);

    // Least-squares polynomial of degree ORDER through POINTS by the normal
    // equations (LU); A becomes (ORDER + 1) x 1 doubles, A(i) the
    // coefficient of x^i. False when the system is singular.
    static bool polynomial_curve_fit(std::vector<cv::Point>& points, int order, cv::Mat& A);

    // The picture of the last setResult (also held by the provider).
    QImage picture() const { return m_picture; }

signals:
    void imgReady();

public slots:
    // Draws the plot of a Color24Output from its own grey row and reference
    // table, then announces imgReady.
    void setResult(QObject* pObj);

private:
    void drawPlotFrame();
    void drawFitCurve(const Color24Output& record);

    QImage m_picture;
};
