#pragma once
// Frame of one distortion measurement (kind 7): loads the picture, prepares
// the grey working image, hands the point detection to the grid or
// chessboard analyser, corrects the picture with the chosen model, builds the
// local-distortion tables, draws the matches and fills the DistortOutput.
// Also runs the correction-only road with typed coefficients.
//
// Order of use: constructor, exactly one of ExecuteStdAnalysis and
// ExParaCorrOnly, getOutput, destructor. The analysers and the correction
// work on the public members below and on the working state of
// DistortState.h; only one frame may run at a time.
#include "DistortInput.h"
#include "DistortOutput.h"
#include "ObjectBase.h"
#include "StatusCodes.h"

#include <QString>
#include <opencv2/core/core_c.h>
#include <vector>

class DistortCorrectAlg;

class QDistortLib : public ObjectBase
{
public:
    explicit QDistortLib(ObjectBase* in);
    ~QDistortLib() override;
    QDistortLib(const QDistortLib&) = delete;
    QDistortLib& operator=(const QDistortLib&) = delete;

    void ExecuteStdAnalysis();
    void ExParaCorrOnly();
    DistortOutput* getOutput();

    // Reads PATH into a new IplImage (1 or 3 channels, 8 bit) owned by the
    // caller; null when it cannot be read.
    static IplImage* LoadPic(const QString& path, QString& fileName, QString& absFilePath);

    // One run for CallAlg: builds the frame on IN (a DistortInput), runs the
    // road that entryType chooses and hands the output over, whatever the
    // status. Returns the run's status.
    static TARVORETURN runDistortion(ObjectBase* in, ObjectBase** out);

    // Preparation, pitch scan, match drawing, spacing and geometry helpers.
    void normalizeWhiteLevel(IplImage* gray);
    void whitenOutsideRoi(CvPoint& topLeft, CvPoint& bottomRight, IplImage* gray);
    void scanRunsNearCenter(IplImage* gray);
    // RUNS: (length, class) pairs, class 1 bright and 0 dark. -1 for fewer
    // than three runs, else 0 after storing the two central run lengths.
    int centralRunLengths(const std::vector<CvPoint>& runs, int axis);
    void drawMatches(IplImage* pic, std::vector<CvScalar>& matches);
    void drawArrow(IplImage* img, CvPoint& start, CvPoint& end, int barbLength, int barbAngleDeg,
                   CvScalar& color, int thickness, int lineType);
    void CalDtxDty();
    void sortPtsByCoord(std::vector<CvPoint>& pts, int mode);
    double vertexAngle(CvPoint& a, CvPoint& b, CvPoint& vertex);

    DistortInput* m_pInput = nullptr;
    DistortOutput* m_pOutput = nullptr;
    CvMemStorage* m_pStorage = nullptr;
    CvSeq* m_pCenterSeq = nullptr;           // detected centres (CvPoint2D32f)
    IplImage* m_pimgSrc = nullptr;           // picture as loaded; matches are drawn onto it
    IplImage* m_pimgGrayt = nullptr;         // grey working image
    QString m_fileName;
    QString m_absFilePath;
    QString m_imgPath;
    CvPoint m_cellCorners[4];                // cell (square) around the centre
    CvPoint m_gridExtremes[4];               // outermost crossings or corners
    int m_nCenterY = 0;
    int m_nCenterX = 0;
    int m_nPitchY = 0;
    int m_nPitchX = 0;
    int m_nShortRun = 0;
    CvPoint2D32f m_horStep;                  // grid step along a row
    CvPoint2D32f m_verStep;                  // grid step along a column
    CvSeq* m_pStdSeq = nullptr;              // ideal points (CvPoint)
    CvSeq* m_pTraSeq = nullptr;              // traced points
    std::vector<CvPoint2D32f> m_resultPts;   // analyser list the frame does not read
    std::vector<CvPoint2D32f> m_forDetaR;    // per band: (ideal radius, traced radius)
    std::vector<CvPoint> m_resultPts2;       // analyser lists the frame does not read
    std::vector<CvPoint> m_resultPts3;
    std::vector<float> m_rRangek;            // per band: mean radial coefficient
    int m_picType = 0;
    TARVORETURN m_reErrCode = TARVO_OK;
    std::vector<CvScalar> m_matchVec;        // (traced x, traced y, ideal x, ideal y); ideal x -1: no match
    std::vector<CvPoint3D32f> m_stdVec;
    std::vector<CvScalar> m_traVec;
    int m_corrMe = 0;
    std::vector<std::vector<float> > m_coefSets;  // third order, fifth order, tangent

private:
    // Point detection of the two chart types; each leaves its status in
    // m_reErrCode.
    void runGridAnalysis();
    void runChessboardAnalysis();
    // Whole picture as ROI when none was given; checks a given one.
    TARVORETURN applyRoi(int width, int height);
    void failRun(TARVORETURN code, const char* why);
    // Reads the picture named by the input into m_pimgSrc; false (the run
    // failed with its code) without an input or a readable picture.
    bool loadSourcePicture();
    // Corrects m_pimgSrc with the coefficient set of the model m_corrMe into
    // the output; TARVO_ERROR_FAILED when that set is too short or the model
    // is unknown, else the corrector's code.
    TARVORETURN correctPicture(DistortCorrectAlg& corrector);

    bool m_roiGiven = false;
    bool m_roiMalformed = false;
    CvRect m_roi = cvRect(0, 0, 0, 0);
};
