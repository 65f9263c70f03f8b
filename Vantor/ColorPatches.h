#pragma once
// Grey-step chart analyser: places one patch region per grey step of the
// profile's layout inside the main ROI and measures the dynamic range from
// the patch views, the setting's densities and exposure data.
#include "SingleRoiVantor.h"

#include <QPointer>
#include <opencv2/core.hpp>
#include <vector>

class ColorPatches : public SingleRoiVantor
{
    Q_OBJECT
    Q_PROPERTY(int type MEMBER type WRITE setType NOTIFY typeChanged)
public:
    explicit ColorPatches(QObject* parent = nullptr);

    TARVORETURN doAnalysis(ObjectBase** ppResult) override;

    double getRatio() const { return ratio; }
    // Lays the patches out from the profile's grey-step layout.
    void updatePatches();
    // The chart whose main ROI is FORROI was found with the corners of its
    // patch field at CORNERS (image pixels: top-left, top-right,
    // bottom-right, bottom-left). While FORROI is the main ROI the patches
    // are laid at the cell centres mapped through those corners, so that a
    // turned or keystoned chart is measured where its steps are; any other
    // main ROI drops them. Fewer than four corners drop them too.
    void setChartCorners(Roi* forRoi, const std::vector<cv::Point2d>& corners);

    int type = 0;                                // not read by the analysis
    QString m_imgPath;                           // set by setImgPath; not read
    double ratio = static_cast<double>(0.7f);    // patch side as a fraction of a cell

public slots:
    void clearPatches();
    Roi* getPatch(int index);
    void addPatch(QObject* pObj);
    void setRoi(QObject* pRoi) override;
    void setType(int type);
    void setImgPath(QString szImgPath);
    void setRatio(double ratio);

signals:
    void typeChanged();

private:
    // Patch (PX, PY)'s centre and size (pixels, relative to the main ROI)
    // through the chart corners' homography H; false when H maps no field.
    bool mappedPatch(const cv::Matx33d& H, float px, float py, int cols, int rows, cv::Point2d& centre,
                     cv::Size2d& size) const;

    QPointer<Roi> cornersRoi;                 // the main ROI the corners belong to
    std::vector<cv::Point2d> cornersInRoi;    // corners relative to that ROI (0..1)
};
