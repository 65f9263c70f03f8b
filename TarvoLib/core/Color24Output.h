#pragma once
// Output of the 24-patch colour chart (kind 4). The three tables are sized
// from the library-wide chart size (MACBETH_HEIGHT x MACBETH_WIDTH) when the
// record is built. When the chart size changed since, each create function
// reallocates all three tables to the new size (zero-filled) and sets rows,
// cols to it, so the three tables always hold rows x cols cells. Each table
// is freed with the row count it was allocated with. The record owns its
// tables, the SColorChecker and the checker's two matrices. Do not build one
// while a colour run is in progress.
#include "ObjectBase.h"
#include "SColorChecker.h"

#include <QString>
#include <opencv2/core/types_c.h>
#include <vector>

class Color24Output : public ObjectBase
{
    Q_OBJECT
    Q_PROPERTY(float lErr MEMBER lErr WRITE setLErr NOTIFY lErrChanged)
    Q_PROPERTY(float aErr MEMBER aErr WRITE setAErr NOTIFY aErrChanged)
    Q_PROPERTY(float bErr MEMBER bErr WRITE setBErr NOTIFY bErrChanged)
    Q_PROPERTY(float labErr MEMBER labErr WRITE setLabErr NOTIFY labErrChanged)
    Q_PROPERTY(float abErr MEMBER abErr WRITE setAbErr NOTIFY abErrChanged)
public:
    explicit Color24Output(QObject* parent = nullptr);
    ~Color24Output() override;

    bool bCustomChart = false;                 // the manual run found a custom chart size
    float lErr = 0.0f;                         // mean |dL*|
    float aErr = 0.0f;                         // mean |da*|
    float bErr = 0.0f;                         // mean |db*|
    float labErr = 0.0f;                       // mean colour difference
    float abErr = 0.0f;                        // mean chroma difference
    float saturation = 0.0f;                   // mean measured chroma, % of reference
    float exposeError = 0.0f;                  // not written by the library
    int rows = 0;                              // rows of the three tables
    int cols = 0;                              // columns of the three tables
    std::vector<CvScalar> vWhiteBalance;       // [0] mean difference, then one per grey pair
    CvScalar** dbgr = nullptr;                 // measured colour per patch
    CvScalar** sbgr = nullptr;                 // reference colour per patch
    CvScalar** errLab = nullptr;               // Lab-error table; no run writes it
    SColorChecker* pChecker = nullptr;         // chart located by the automatic finder
    int errCode = 0;                           // 0, or the negative code of a failed run
    std::vector<float> vReserve1;
    std::vector<float> vReserve2;
    std::vector<float> vReserve3;
    std::vector<cv::Vec4f> vPatchClrDif;       // per-patch colour-difference records
    std::vector<CvScalar> vCIE76;
    std::vector<CvScalar> vCIE94;
    std::vector<CvScalar> vCIEDE2000;
    std::vector<CvScalar> vCMC;
    std::vector<cv::Size> vPatchSize;          // patch rectangle sizes of the manual run
    std::vector<CvScalar> vClrDifSummary;      // colour-difference summary records
    std::vector<float> SN;                     // S/N of the grey patches
    std::vector<float> SNR;                    // SNR of the grey patches
    std::vector<float> gray;                   // grey levels of the grey patches
    QString errText;                           // why the automatic run refused, naming the patches at fault

    // Hand out the measured / reference table and set the two ints and
    // rows, cols to the current chart size. Every create call first fits all
    // three tables to that size (a table of the size it already has is kept
    // with its contents), so each table always holds rows x cols cells.
    void createDbgr(CvScalar**& grid, int& r, int& c);
    void createSbgr(CvScalar**& grid, int& r, int& c);
    void createErrLab(CvScalar**& grid);

    std::vector<float> getSN() const;
    std::vector<float> getSNR() const;
    std::vector<float> getGray() const;
    void setSN(const std::vector<float>& v);
    void setSNR(const std::vector<float>& v);
    void setGray(const std::vector<float>& v);

public slots:
    void setLErr(float v);
    void setAErr(float v);
    void setBErr(float v);
    void setLabErr(float v);
    void setAbErr(float v);

signals:
    void lErrChanged();
    void aErrChanged();
    void bErrChanged();
    void labErrChanged();
    void abErrChanged();

private:
    // Reallocates TABLE (zero-filled) when its allocated size is not the
    // current chart size.
    void fitTable(CvScalar**& table, int& allocRows, int& allocCols);
    // Fits all three tables to the current chart size and stores it in rows, cols.
    void fitTables();

    int m_dbgrRows = 0, m_dbgrCols = 0;
    int m_sbgrRows = 0, m_sbgrCols = 0;
    int m_errLabRows = 0, m_errLabCols = 0;
};
