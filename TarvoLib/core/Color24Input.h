#pragma once
// Input of the 24-patch colour chart (kind 4). The record owns none of the
// lists, grids or images it points to: they belong to the caller and must
// outlive the CallAlg call. Setters store without emitting.
#include "ObjectBase.h"

#include <QImage>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <opencv2/core/types_c.h>

struct _IplImage;
typedef struct _IplImage IplImage;

class Color24Input : public ObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString imgPath MEMBER imgPath WRITE setImgPath NOTIFY imgPathChanged)
public:
    explicit Color24Input(QObject* parent = nullptr);
    ~Color24Input() override;

    QVector<QImage>* vecColorPat = nullptr;      // caller's patch images
    QVector<cv::Scalar>* vecStdColor = nullptr;  // caller's reference colours
    QString imgPath;                             // path of the photograph
    CvScalar** srgb = nullptr;                   // caller's reference-colour grid
    CvScalar** drgb = nullptr;                   // caller's measured-colour grid
    CvScalar** difrgb = nullptr;                 // caller's colour-difference grid
    CvScalar** dlab = nullptr;                   // caller's measured-Lab grid
    CvScalar** diflab = nullptr;                 // caller's Lab-difference grid
    int rows = 0;                                // chart rows
    int cols = 0;                                // chart columns
    int sourcesize = 0;                          // number of patches
    int colorMethod = -1;                        // 0: automatic chart finder; else manual ROIs
    QVariantList* roiListPara = nullptr;         // caller's ROI list of the manual capture
    IplImage* roiImg = nullptr;
    int customRows = 0;                          // rows of a custom colour chart
    int customCols = 0;                          // columns of a custom colour chart

    QVariantList* getRoiListPara() const;

public slots:
    void setImgPath(QString szImgPath);
    void setColorSrgb(CvScalar**& grid);
    void setColorDrgb(CvScalar**& grid);
    void setColorDifrgb(CvScalar**& grid);
    void setColorDlab(CvScalar**& grid);
    void setColorDiflab(CvScalar**& grid);
    void setVecColorPat(QVector<QImage>& vec);
    void setVecStdColor(QVector<cv::Scalar>& vec);
    void setRoiListPara(QVariantList* list);
    void setRoiImg(IplImage* img);
    void setColorMethod(int method);
    void setSize(int rows, int cols, int sourcesize);

signals:
    void imgPathChanged();
};
