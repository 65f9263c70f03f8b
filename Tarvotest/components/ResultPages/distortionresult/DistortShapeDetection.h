#pragma once
// Result side of a grid or chessboard distortion run: the corrected
// photograph and the key-point picture through the providers
// "DistortImage1" and "DistortImage2", the TV-distortion and spacing texts,
// the lens-geometric-distortion curves of the three correction models with
// their range and corner values, and the corrected photograph saved as JPEG.
// A failed run shows its failure text and no figures.
#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

class DistortOutput;
class ObjectBase;
class ImgProvider;

class DistortShapeDetection : public QObject
{
    Q_OBJECT
public:
    explicit DistortShapeDetection(QObject* parent = nullptr);
    ~DistortShapeDetection() override;

    // The two texts of a record (choice 1: TV distortion and coefficients;
    // choice 2: grid spacing). A failed run gives its failure text.
    static QString typeText(const DistortOutput& record);
    static QString spacingText(const DistortOutput& record);
    // The name of the corrected photograph for the time NOW.
    static QString correctedFileName(const QDateTime& now);

signals:
    void analysisFinished(QObject* pObj);
    void textReady(QString str, int choice);
    void imgReadyCross(int choice);
    void curveDataReady(QVariantList list, int choice);
    void setYRange(float ymin, float ymax);
    void setMaxLGDVal(QVariantList list, int choice);
    // A corrected photograph that could not be written; TEXT says why.
    void saveFailed(QString text);

public slots:
    void executeDistortAnalysis(QString t_filepath);
    void setResult(QObject* pObj);
    void setExParaCorRes(QObject* pObj);
    // Saves the corrected photograph into the folder T_FOLDER (a path or a
    // file URL); true when the file was written.
    bool saveResultPic(QString t_folder, int i);

private:
    void showCurves(const DistortOutput& record);

    DistortOutput* m_result = nullptr;
    // The record of the latest executeDistortAnalysis, freed once the next
    // one has been handed out.
    std::unique_ptr<ObjectBase> m_ownRecord;
    QImage m_image;
    ImgProvider* m_corrected = nullptr;
    ImgProvider* m_keyPoints = nullptr;
};
