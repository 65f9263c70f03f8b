#pragma once
// Slanted-edge SFR/MTF of one edge ROI (kind 1).
//
// The ROI is split into the planes R, G, B and luminance Y; each plane is
// turned so that the edge runs along the columns, its edge line is fitted,
// the pixels are projected into an edge spread function (ESF) over-sampled
// by MtfInput::overSample bins per pixel, the ESF is differentiated into a
// line spread function (LSF), windowed and transformed into the MTF, and the
// readings (MTF30/MTF50, the value at 0.5 cycles per pixel, the 10-90 % rise
// and the lateral chromatic aberration) are taken off the curves.
#include "AlgBase.h"

#include <opencv2/core.hpp>
#include <map>
#include <utility>
#include <vector>

class MtfInput;
class MtfResult;

class MTFAlg : public AlgBase
{
public:
    explicit MTFAlg(ObjectBase* in);
    virtual ~MTFAlg();

    TARVORETURN doExcute() override;

    // Smallest ROI side the run accepts (the orientation test reads the
    // fourth row and column from each side, the direction test five columns
    // at each side).
    static const int kMinRoiSide = 6;

private:
    friend struct MTFAlgProbe;  // white-box access for the unit tests

    TARVORETURN checkInput();
    TARVORETURN overSample();
    void rotate();
    TARVORETURN findEdge();
    // Refits plane I's edge line from each row's derivative read within a
    // few edge widths of the line found so far (PTS: scratch list).
    void refineEdgeLine(int i, std::vector<cv::Point2f>& pts);
    TARVORETURN checkGray(bool& direction);
    TARVORETURN checkAngle();
    void correctScale();

    void derivativeCorrection(int n, int m);
    void frequencyAxis();
    void setupProjectionFrame(float slope);
    void project(cv::InputArray plane, float slope, cv::OutputArray esf);
    TARVORETURN deriveLsf(cv::InputArray esf, cv::OutputArray lsf);
    void correctCenter(cv::InputArray lsf, cv::OutputArray centred);
    void saveEsf(cv::InputArray esf, int shift);
    TARVORETURN spectrum(cv::InputArray windowedLsf, cv::OutputArray mtf);

    void evalEsf();
    void evalMtf();
    // MTF of PLANE at FREQ (unit of the frequency axis), from the transform of
    // its windowed LSF at that frequency itself; the readings are taken with
    // it between the bins of the curve.
    double mtfAt(int plane, double freq) const;
    // Frequency between F0 (MTF M0 >= LEVEL) and F1 (M1 < LEVEL) at which
    // PLANE's MTF reaches LEVEL.
    double levelCrossing(int plane, double f0, double m0, double f1, double m1, double level) const;

    // LSF window (nn x 1) for the plane whose ESF is ESF and whose LSF was
    // centred with SHIFT: sized to the edge's width, not to the ROI.
    cv::Mat lsfWindow(const cv::Mat& esf, int shift) const;
    // Distances (samples) from CENTRE to the left and right within which the
    // LSF of ESF stands out of its noise; infinite where no noise is seen.
    std::pair<double, double> significantExtent(const cv::Mat& esf, int centre, double reach) const;
    // 10-90 % rise of a 1 x n ESF in samples, searched outwards from CENTRE.
    static float edgeRise(const cv::Mat& esf, int centre);
    static cv::Mat hammingWindow(int n, int mid);
    static float centroid(cv::InputArray values);
    const cv::Mat& cachedWindow(int n, int mid);

    MtfInput* input() const;
    MtfResult* output() const;

    std::vector<cv::Mat> m_overSampleData;  // working planes R, G, B, Y (CV_32F)
    cv::Mat m_edgeKernel;                   // 1 x 2 derivative kernel for edge location
    cv::Mat m_lsfKernel;                    // 1 x 3 derivative kernel for the LSF
    cv::Mat m_edgeLine;                     // planes x 3: slope, offset, unused
    cv::Mat m_edgePos;                      // planes x h: edge position per row
    cv::Mat m_freq;                         // nn x 1 frequency axis
    cv::Mat m_derivCorr;                    // nn2 x 1 derivative correction factors
    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_lsfShift;            // per plane: shift applied to centre its LSF

    int m_dftLen = 0;       // length of the transform (nn padded to a fast size)
    int m_binOffset = 0;    // bin frame shared by every plane's projection
    int m_binStart = 0;
    std::vector<cv::Mat> m_windowedLsf;     // per plane: the windowed, centred LSF that was transformed
    std::map<int, cv::Mat> m_windowCache;   // hamming windows of the edge search, by centre
};

// Descending order for integer lists.
bool greaterThan(int a, int b);
