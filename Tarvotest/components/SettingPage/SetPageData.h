#pragma once
// Back-end of the settings pages of the grey-chart, colour-chart,
// white-balance, field-of-view and distortion families ("SetPageDtOffer").
// It answers a page's request for defaults with ready-made display lists,
// imports the user's colour and density files, keeps the user's last values
// in Charts/<family>/usrClr.txt and usrDen.txt of the application folder,
// and holds the process-wide values the analyses read: field of view, lux,
// aperture, exposure, distortion correction order, densities, grid sizes.
//
// Display lists are lists of string lists, one per block in row order: a
// colour is "R", "G", "B" (%g, 6 digits), a density one "%.2f" text.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <opencv2/core/types_c.h>

// The custom block size of the colour chart (g_iCustomBlockHeight, Width) is
// the colour library's own process-wide pair: the page sets it, the manual
// colour run and the colour result pages read it.
#include "ColorChartState.h"


// Process-wide values of the settings pages (GUI thread only).
extern float g_fCCDistFov;
extern float g_fMaxScaXFov;
extern float g_fMaxScaYFov;
extern bool g_bIfExternPara;
extern float g_fMinAngFov;
extern bool g_bIfScaAng;
extern float g_fIndiLux;
extern float g_fAper;
extern float g_fExpo;
extern int g_iCorrMeDistort;

float getCCDistFov();
void getMaxScaXYFov(float& scaX, float& scaY, bool& externPara);
void getMinAngFov(float& minAngle, bool& scaAng);
void getIndiLuxAperExpo(float& lux, float& aperture, float& exposure);
int getCorrMeDistort();

class SetPageData : public QObject
{
    Q_OBJECT

public:
    explicit SetPageData(QObject* parent = nullptr);
    ~SetPageData() override;

    int m_iCustomRows = 0;       // rows of the colour layout last sent
    int m_iCustomCols = 0;       // columns of that layout
    float m_fIndiLux;            // incident illuminance, lux
    float m_fAper;               // aperture (f-number)
    float m_fExpo;               // exposure time, s
    int m_col = 0;               // columns of the page's block grid
    int m_row = 0;               // rows of that grid
    QString m_svChartDir;        // <app folder>/Charts/<method>
    QString m_svFileNClr;        // "usrClr.txt"
    QString m_svFileNDen;        // "usrDen.txt"
    QVariantList m_lstClr;       // colour list last sent
    QVariantList m_lstDen;       // density list last sent
    int m_iMethod = 0;           // method of the last askForDefaultPara
    int m_iIdx = 0;              // idx of the last askForDefaultPara
    int m_iTypeGry = 0;          // chosen built-in grey table
    int m_iPageData = 0;         // value stored by SaveShowSetting: the MTF plot unit
    float m_fPixelSpace = 0;     // pixel size of the display options (0: none)
    int m_iPixelSpaceType = 0;   // how m_fPixelSpace is expressed (pixelType)
    int m_iSignalIndex = 0;      // sample chart last clicked on the main page

    // Name of the file chooser's last-folder store in the application folder;
    // it keeps the display options (plot unit, pixel size) between runs too.
    static const char* const kLastFolderFile;

signals:
    void fillinDefaultParaGray(QString lstindiLux, QString lstAper, QString lstExpo);
    void fillinDefaultParaClr(QVariantList t_list, QString t_defnums, int t_iffile, int iCustomRows, int iCustomCols);
    void fillinDefaultParaDen(QVariantList t_list, int t_iffile);
    void setMTFPageData(QString qstrMTFPageData);

public slots:
    void askForDefaultPara(int method, int idx = 0);
    void setDefDenGry(int choice);
    int getTypeGry();
    void setIndiLuxAperExpo(QString curindiLux, QString curAper, QString curExpo);
    void setCorrMeDistort(int cormethod);
    void setCCDistFov(float dist);
    void setMaxScaXYFov(float scax, float scay);
    void setIfExternPara(bool t_bl);
    void setMinAngFov(float ang);
    void setIfScaAng(bool type);
    void setBlkNums(int t_row, int t_col);
    void fileOpenDlg(QObject* obj, int idx);
    void repeatClrDtWhBa(int t_row, int t_col);
    void saveUsrParaClr(QVariantList t_clrPara);
    void saveUsrParaDenClr(QVariantList t_denPara);
    void saveUsrParaDenGry();
    void SaveShowSetting(QVariantList qvarShowSetting);
    int GetPageData(QVariantList qstrPageData);
    // The pixel size and its kind chosen on the display options, kept with
    // the plot unit.
    void savePixelSize(float spaceLen, int pixelType);
    // Gives the settings object SETTING the display options chosen last (in
    // this run or an earlier one): plot unit, pixel size and its kind.
    void applyShowSetting(QObject* setting);
    int getFovType();
    int getSignalIndex();
    void setSignalIndex(int iSignalIndex);
    void getCustomPara(bool& bCustomColorChart, int& iCustomRows, int& iCustomCols);
    int getCustomRows();
    int getCustomCols();
    bool getIsCustomColorChart();

public:
    // Parts of the slots, also used by the tests.
    void defaultParaECamGry();
    void defaultParaClr(int method, int idx);
    void defaultParaDenClr(int method, int idx);
    QVariantList genQmlDtClr(CvScalar** table, int tableRows, int tableCols) const;
    QVariantList genQmlDtDen(const QVector<float>& values) const;

private:
    // The display options kept in kLastFolderFile; values a page cannot
    // offer read as the defaults.
    void readShowSetting();
    void keepShowSetting();

    // The reference table colorstd of T_ROW x T_COL cells, each COLOUR (the
    // other tables freed).
    void fillReference(int t_row, int t_col, const CvScalar& colour);

    // <app folder>/Charts/<method>; empty when no family has been asked for
    // (the save slots then keep the values in memory only).
    QString chartDirOf(int method) const;
    // Makes the family folder of m_iMethod and returns it; empty (after a
    // message) when there is none or it cannot be made.
    QString userFileFolder();
    void importColourFile(const QString& path);
    void importColourDensityFile(const QString& path);
    void importGreyDensityFile(const QString& path, int table);
};
