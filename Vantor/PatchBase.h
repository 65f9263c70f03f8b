#pragma once
// Base of the chart analysers. An analyser keeps the whole image and the ROI
// image it last received through the image hub, a setting and a profile (not
// owned), the main ROI (not owned) and the patch regions a chart layout
// placed inside it (children of the analyser: a new layout does not delete
// the regions of the one before, since pages may still hold them).
// startAnalysis runs the virtual doAnalysis, which builds the measurement's
// input record from the whole image, runs CallAlg and signals the output.
#include "ObjectBase.h"
#include "Roi.h"
#include "StatusCodes.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <opencv2/core.hpp>
#include <memory>
#include <vector>

class PatchBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* setting MEMBER setting WRITE setSetting NOTIFY settingChanged)
    Q_PROPERTY(QObject* profile MEMBER profile WRITE setprofile NOTIFY profileChanged)
    Q_PROPERTY(QVariantList patches READ getPatches WRITE setPatches NOTIFY patchesChanged)
    Q_PROPERTY(int index MEMBER index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(bool bAuto MEMBER bAuto WRITE setBAuto NOTIFY bAutoChanged)
public:
    explicit PatchBase(QObject* parent = nullptr);
    ~PatchBase() override;

    // Builds and runs the measurement; stores the output through ppResult
    // and signals it as each analyser's rules say.
    virtual TARVORETURN doAnalysis(ObjectBase** ppResult) = 0;

    QVariantList getPatches() const;

    QList<float> densityList;                 // read by inputDensity
    QImage srcImg;                            // the whole image under test
    QImage roiImg;                            // the ROI image, RGB888
    QObject* setting = nullptr;               // not owned
    QObject* profile = nullptr;               // not owned
    QVariantList m_patches;                   // patch regions (Roi*) in layout order
    std::vector<cv::Point2f> patchCenters;    // patch centre relative to the main ROI
    std::vector<cv::Point2f> patchSizes;      // patch size relative to the main ROI
    int index = -1;                           // patch picked on the page
    QPointer<Roi> roi;                        // the main ROI; not owned (null once it is gone)
    bool bAuto = false;                       // automatic-mode flag, read by QML
    QString szImgPath;                        // shown in the startAnalysis debug line
    int moveStep = 3;                         // step of moveRoi in pixels

public slots:
    void setSetting(QObject* pObj);
    void setprofile(QObject* pObj);
    void setPatches(QVariantList patchesList);
    void setIndex(int index);
    void setBAuto(bool bAuto);
    void inputDensity(QString szDensityFile);
    void setSrcImg(QImage& img);
    void setRoiImg(QImage& roiImg);
    void startAnalysis();
    void updateMove(int delax, int deltay, int deltaw, int deltah);
    void moveRoi(int index, int dir);

signals:
    void densityInputOk();
    void densityInputFailed();
    void analysisFinished(QObject* pObj);
    void analysisFailed();
    void settingChanged();
    void profileChanged();
    void analysising();
    void patchesChanged();
    void indexChanged();
    void bAutoChanged();

protected:
    // The patch at I of m_patches (null when absent or not a Roi).
    Roi* patchAt(int i) const;
    // The whole image as an 8-bit B, G, R matrix that owns its pixels.
    cv::Mat wholeImageMatrix() const;
    // Logs MSG as an error to the console and to the log file.
    static void logFailure(const char* msg);
    // True when R is a non-empty rectangle inside an image of COLS x ROWS
    // (its edges may touch the border).
    static bool rectInside(const cv::Rect& r, int cols, int rows);
    // Clips RECTS to IMAGE; false when one of them lies wholly outside.
    static bool clipToImage(std::vector<cv::Rect>& rects, const cv::Rect& image);
    // For records that no region takes over: signals RECORD with
    // analysisFinished and keeps it as this analyser's latest record, then
    // frees the record handed out before (its listeners have the new one by
    // then). The record frees its own sub-records.
    void handOut(ObjectBase* record);

private:
    std::unique_ptr<ObjectBase> m_handedOut;  // the latest record of handOut
};
