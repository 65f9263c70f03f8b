#pragma once
// Siemens-star analyser: places the 16 grey patches, the star area and the
// centre cell of the built-in chart layout inside the main ROI and measures
// the star. A failed measurement is reported, its record is not handed out.
#include "SingleRoiVantor.h"

class SiemensVantor : public SingleRoiVantor
{
    Q_OBJECT
public:
    explicit SiemensVantor(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;
    // Lays the regions out from the built-in chart layout.
    void updatePatches();

    cv::Rect starRect;   // the star area last laid out or measured

public slots:
    void setRoi(QObject* pRoi) override;

signals:
    void sendInterRoi(Roi* pRoi);
};
