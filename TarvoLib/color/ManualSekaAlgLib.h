#pragma once
// Colour-chart evaluation on operator-drawn patch rectangles (kind 4 with a
// colorMethod other than 0) and on lists of patch images (the colour steps of
// the eSFR and SFRplus analyses), with the evaluation operations the colour
// runs share: ROI-list parsing, patch averaging, mean Lab errors, white
// balance with its colour-cast codes and saturation.
//
// Every colour this class stores is B, G, R (0..255) and is converted to Lab
// with the order flag 1. The library-wide colour state (ColorChartState.h)
// is set from the input at the start of every run. A run that cannot measure
// stores a negative status in m_iStatus and in the output's errCode.
#include "Color24Input.h"
#include "Color24Output.h"
#include "ObjectBase.h"
#include "StatusCodes.h"

#include <QString>
#include <QVariantList>
#include <opencv2/core.hpp>
#include <opencv2/core/types_c.h>
#include <vector>

class ManualSekaAlgLib : public ObjectBase
{
public:
    explicit ManualSekaAlgLib(ObjectBase* in);
    ~ManualSekaAlgLib() override;

    // The manual run on the ROI list of the input; once per object.
    void FindMacbeth();
    // Evaluation of the input's patch images against its reference colours
    // (blue, green, red); the output is one row of n patches.
    void eCallImgBlocks();
    Color24Output* getOutput() const { return m_pOut; }

    // Colour differences over a grid pair (reference and measured B, G, R).
    void CalCIE94Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols);
    void CalCIEDE2000Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols);
    void CalCMCPara(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols);
    // Mean measured chroma in per cent of the mean reference chroma, into
    // g_fSaturation and the output's saturation.
    void genSaturation(CvScalar** sbgr, CvScalar** dbgr, int* rows, int* cols);

    // lErr, aErr, bErr of *OUT: mean |dL*|, |da*|, |db*| over the pairs
    // present in both lists (each list converted with its order flag).
    static void genAbsMeErrLab(const std::vector<CvScalar>& first, const std::vector<CvScalar>& second,
                               Color24Output** out, int order1, int order2);
    // White balance: the output's vWhiteBalance = mean difference (measured
    // minus reference, with its cast code) followed by one entry per pair.
    static void genLabErrTypeWhBa(const std::vector<CvScalar>& ref, const std::vector<CvScalar>& meas,
                                  Color24Output** out, std::vector<CvScalar>& labRef,
                                  std::vector<CvScalar>& labMeas, int order1, int order2);
    // out = b - a in the first three elements, the cast code in the fourth:
    // 0 none, 1 reddish, 2 greenish, 3 bluish, 4 yellowish.
    static void labDiffCast(const CvScalar& a, const CvScalar& b, CvScalar& out);
    // Mean channel 0, 1, 2 and Rec. 709 luminance of the pixels of the
    // rectangle that lie inside the image (a one-channel image counts as grey).
    static void blockAverage(CvScalar& out, int x, int y, int width, int height, IplImage* img);
    // METHOD = first value of entry 0; RECTS[k - 1] = rectangle of entry k.
    // RECTS must hold list.size() - 1 entries.
    static void parseRoiList(int& method, cv::Rect* rects, const QVariantList& list);

    QString m_imgPath;
    cv::Rect* m_pRects = nullptr;
    int m_rectCount = 0;
    Color24Output* m_pOut = nullptr;     // belongs to the caller
    Color24Input* m_pInput = nullptr;    // not owned
    int m_iRoiMethod = 0;
    int m_iStatus = TARVO_OK;
    std::vector<CvScalar> m_vSlab;
    std::vector<CvScalar> m_vDlab;
    std::vector<CvScalar> m_vCIE76;
    std::vector<CvScalar> m_vCIE94;
    std::vector<CvScalar> m_vCIEDE2000;
    std::vector<CvScalar> m_vCMC;
    int m_iCustomRows = 0;
    int m_iCustomCols = 0;
    bool m_bCustomColorChart = false;

private:
    void fail(TARVORETURN code);
    void resetRunState();
    void colourDifferences(CvScalar** sbgr, CvScalar** dbgr, int rows, int cols);
};
