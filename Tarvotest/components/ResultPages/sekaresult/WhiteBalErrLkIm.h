#pragma once
// The look image of a manual 24-patch colour-chart analysis
// ("WhiteBalLkIm"): the photograph with every patch repainted in its
// reference colour (with the camera's luminance response, and unchanged in
// an inner square), an exaggerated view of the grey row's white balance,
// and text lines with the exposure error and, per grey patch, the chroma
// error, the HSV saturation and the colour-temperature error in kelvin and
// mireds. The three white-balance lists are stored into the record.
// Pictures go to the image provider "WhBaImg1".
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <opencv2/core/types_c.h>
#include <vector>

class Color24Output;
class QPaintDevice;

// Paints RECT on DEVICE in COLOUR (B, G, R when ORDER is 1, else R, G, B;
// values rounded and limited to 0 .. 255): outline and fill.
void fillRectColor(QPaintDevice* device, CvScalar colour, int order, QRect rect);
// The saturation (value 1) mapped through the exaggeration curve.
void exaggerateSat(CvScalar& hsv);
// The coordinate three quarters into the band that follows the patch of
// RECT in DIRECTION (1 up, 2 right, 3 down, 4 left), scanning IMG from the
// rectangle's centre with grey tolerance TOL; the border (0, *WIDTH or
// *HEIGHT) when the scan leaves the image first.
void findPatchEdge(const QImage& img, QRect rect, int* height, int* width, int direction, int tol, int* result);

class WhiteBalErrLkIm : public QObject
{
    Q_OBJECT
public:
    explicit WhiteBalErrLkIm(QObject* parent = nullptr);

    // The white-balance errors of the grey row (the record's last row), one
    // value per grey patch: HSV saturation of the measured colour, the
    // colour-temperature error in kelvin (whole) and in mireds.
    static void whiteBalanceErrors(const Color24Output& record, std::vector<float>& sat, std::vector<float>& kelvin,
                                   std::vector<float>& mired);

    // Picture 1 and picture 2 of the last setResult.
    QImage picture1() const { return m_picture1; }
    QImage picture2() const { return m_picture2; }

signals:
    void imgReady(int i);
    void txtReady1(QString t_str, int i);

public slots:
    void setResult(QObject* pOut);

private:
    void genOrgCorUco();
    void addOtherInfo1();
    void addWhiteBalErrInfo();
    QRect exaggerateGrayRow(QImage& img);

    Color24Output* m_pOut = nullptr;
    QImage m_picture1;
    QImage m_picture2;
};
