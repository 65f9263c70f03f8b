#pragma once
// Input of the eSFR chart (kind 9). m_image holds the photograph. The four
// patch-list pointers refer to lists of the eSFR analyser, which must outlive
// the call; the record never frees them.
#include "ObjectBase.h"
#include "STvlinePatchInfo.h"

#include <QVector>
#include <vector>

class EsfrInput : public ObjectBase
{
    Q_OBJECT
public:
    explicit EsfrInput(QObject* parent = nullptr);
    ~EsfrInput() override;

    std::vector<float> density;                            // densities of the 20 grey steps
    std::vector<STvlinePatchInfo>* pTvlinePatches = nullptr;
    std::vector<cv::Rect>* pSfrPatches = nullptr;
    std::vector<cv::Rect>* pColorPatches = nullptr;        // the 16 colour patches
    std::vector<cv::Rect>* pGrayPatches = nullptr;         // the 20 grey steps
    QVector<cv::Scalar> stdColors;                         // reference colours of the colour patches
    std::vector<std::vector<cv::Point2f>> lines;           // straight chart lines for the K1 fit

    std::vector<std::vector<cv::Point2f>> getLines() const;
    void setLines(const std::vector<std::vector<cv::Point2f>>& l);
};
