#pragma once
// Output of the slanted-edge MTF (kind 1). Per-channel lists hold the
// channels R, G, B and luminance Y in that order. The field order is read
// by position elsewhere: keep it.
#include "ObjectBase.h"

#include <QVector>

class MtfResult : public ObjectBase
{
    Q_OBJECT
public:
    explicit MtfResult(QObject* parent = nullptr);
    ~MtfResult() override;

    QVector<float> vReserve1;
    QVector<float> vReserve2;
    QVector<float> mtf30;              // frequency at MTF 0.3, per channel
    QVector<float> mtf50;              // frequency at MTF 0.5, per channel
    QVector<float> vReserve3;
    QVector<float> vReserve4;
    QVector<float> mtf30P;             // second reading at 0.3, per channel
    QVector<float> mtf50P;             // second reading at 0.5, per channel
    QVector<float> nqmtf;              // per channel, shown as nqmtf
    QVector<QVector<float>> esfCurve;  // edge spread function per channel
    QVector<float> esfAxis;            // sample positions of the ESF curves
    QVector<QVector<float>> lsfCurve;  // line spread function per channel
    QVector<QVector<float>> mtfCurve;  // MTF per channel
    QVector<float> freq;               // frequencies of the MTF curves
    QVector<float> esfExtra;           // written by the ESF evaluation
    float centerToRoi = 0.0f;          // image centre to ROI centre, pixels
    float lcaArea = 0.0f;
    float lcaAreaPrecent = 0.0f;       // lcaArea / centerToRoi
    float lcaCr = 0.0f;
    float lcaCrPre = 0.0f;             // lcaCr / centerToRoi
    float rgCrShift = 0.0f;            // never written
    float rgCrShiftPre = 0.0f;         // rgXShift / centerToRoi
    float bgCrShift = 0.0f;            // never written
    float bgCrShiftPre = 0.0f;         // bgXShift / centerToRoi
    float rgXShift = 0.0f;             // R-G edge shift
    float bgXShift = 0.0f;             // B-G edge shift
    float rise = 0.0f;                 // 10-90 % rise distance
    float angle = 0.0f;                // edge angle, degrees
    float edgeLineA = 0.0f;            // fitted edge line, first value
    float edgeLineB = 0.0f;            // fitted edge line, second value
    bool bRotated = false;             // the run turned the ROI image
    cv::Rect roi;                      // copy of MtfInput::roi
};
