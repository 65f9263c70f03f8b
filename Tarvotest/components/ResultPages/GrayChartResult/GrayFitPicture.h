#pragma once
// The two fit pictures of the grey row of a 24-patch colour chart: the
// normalised pixel level along the row with the first- and second-order
// fits and the nominal levels under the row's photograph strip (440 x 271),
// and the log normalised level over log exposure with the exposure error
// (312 x 242).
#include <QImage>
#include <QRect>
#include <QVector>

class GrayChartOutput;

class GrayFitPicture
{
public:
    explicit GrayFitPicture(GrayChartOutput* record);

    // Picture 1 from the chart photograph, its rectangles (entry 0 the
    // chart's frame, then the patches row by row, the grey row last) and the
    // patches per row. A list too short for the grey row gives a picture
    // that says so.
    void genPNPFstSndFitPic(const QImage& chartImage, const QVector<QRect>& patchRects, const int& cols, QImage& out);
    // Picture 2; without a density above 0 a picture that says so.
    void genLNPLEFstSndFitPic(const int& cols, QImage& out);

private:
    GrayChartOutput* m_pResult = nullptr;
};
