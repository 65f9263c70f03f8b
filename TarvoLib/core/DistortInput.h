#pragma once
// Input of the grid or chessboard distortion measurement (kind 7). The
// setters are slots and store without emitting anything.
#include "ObjectBase.h"

#include <QString>
#include <QVariantList>
#include <vector>

class DistortInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit DistortInput(QObject* parent = nullptr);
    ~DistortInput() override;

    QString imgPath;                        // path of the photograph
    QVariantList roiList;                   // ROI entries of the manual capture
    int autoManualType = 0;                 // not 0: regions come from roiList
    int picType = 0;                        // chart picture type
    float scaleW = 0.0f;                    // horizontal scale
    float scaleH = 0.0f;                    // vertical scale
    int corrMe = 0;                         // correction model (0, 3, 5)
    std::vector<float> onlyCorrectPara;     // parameters of the correction-only run
    int entryType = 0;                      // 1: correction only; else the full analysis

public slots:
    void setImgPath(QString szImgPath);
    void setRoiList(QVariantList list);
    void setAutoManualType(int type);
    void setPicType(int t_type);
    void setScaleInfo(float t_sw, float t_sh);
    void setCorrMe(int t_corrme);
    void setOnlyCorrectPara(std::vector<float>& t_v);
    void setEntryType(int& t_type);
};
