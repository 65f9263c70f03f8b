/*
 * Carries the caller's chart data into a colour run as borrowed pointers. The setters fill the
 * record before CallAlg, whose dispatch reads the kind set by the constructor.
 */
#include "Color24Input.h"

Color24Input::Color24Input(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_COLOR24;
}

Color24Input::~Color24Input()
{
    // Only the pointers are dropped; the caller still has to free the grids.
    srgb = nullptr;
    drgb = nullptr;
    difrgb = nullptr;
    dlab = nullptr;
    diflab = nullptr;
}

QVariantList* Color24Input::getRoiListPara() const { return roiListPara; }

void Color24Input::setImgPath(QString szImgPath) { imgPath = szImgPath; }
// The pointer's value is copied, so a grid the caller reallocates later must be set again.
void Color24Input::setColorSrgb(CvScalar**& grid) { srgb = grid; }
void Color24Input::setColorDrgb(CvScalar**& grid) { drgb = grid; }
void Color24Input::setColorDifrgb(CvScalar**& grid) { difrgb = grid; }
void Color24Input::setColorDlab(CvScalar**& grid) { dlab = grid; }
void Color24Input::setColorDiflab(CvScalar**& grid) { diflab = grid; }
void Color24Input::setVecColorPat(QVector<QImage>& vec) { vecColorPat = &vec; }
void Color24Input::setVecStdColor(QVector<cv::Scalar>& vec) { vecStdColor = &vec; }
void Color24Input::setRoiListPara(QVariantList* list) { roiListPara = list; }
void Color24Input::setRoiImg(IplImage* img) { roiImg = img; }
void Color24Input::setColorMethod(int method) { colorMethod = method; }

// The patch count is stored as given, not derived from r x c.
void Color24Input::setSize(int r, int c, int s)
{
    rows = r;
    cols = c;
    sourcesize = s;
}
