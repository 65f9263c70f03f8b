#pragma once
// Limiting resolution of one line wedge (measurement kind 0).
//
// The wedge image is turned into one orientation (lines vertical, widest at
// the top, converging downwards), the wedge is located, and its rows are
// scanned from the top for the rows in which every line is still resolved.
// The output holds the wedge start, limiting-resolution and end rows, the
// line frequency along the wedge, the modulation of every resolved row, nine
// readings of that curve and the resolution in TV lines per picture height.
#include "AlgBase.h"

#include <QVector>
#include <opencv2/core.hpp>

#include <vector>

class TVLineAlg : public AlgBase
{
public:
    explicit TVLineAlg(ObjectBase* in);
    ~TVLineAlg();

    TARVORETURN doExcute() override;

    // Steps of the run, in order.
    TARVORETURN adjustImg();
    TARVORETURN contoursAnalysis();
    TARVORETURN CalcBgWhiteLevel();
    TARVORETURN CalcNoiseLevel();
    TARVORETURN doSR01();
    void prepare();
    TARVORETURN doMainLoop();
    TARVORETURN evalMtfMetric();
    // Final part of the row scan, from the stored rows: frequency axis,
    // modulation curve and the TV-line value.
    TARVORETURN finishMainLoop();
    // Line period in pixels of a stored row from its edge columns.
    float rowPeriod(const std::vector<int>& edges, int row);
    // Modulation of a stored row at its line period, from the middle of its
    // band of lines.
    float rowModulation(const std::vector<int>& edges, int row, float period);
    // Whether the line frequencies FREQS of the stored rows at offsets ROWS
    // fall down the wedge, which the turned image never does.
    static bool againstDirection(const std::vector<double>& rows, const std::vector<double>& freqs);
    // Centres of the n - 1 light gaps between the lines of a stored row,
    // given its coarse period; false (and no centres) for fewer than three
    // lines or a flat row.
    bool gapCentres(const std::vector<int>& edges, int row, float coarse, std::vector<double>& centre);

    // Turns an 8-bit one-channel image by 45 degrees clockwise onto a canvas
    // of rows + cols rows and rows + cols - 1 columns filled with the mean of
    // its brightest tenth; the picture grows by the square root of 2.
    void rotateClockWise(cv::InputArray src, cv::OutputArray dst);
    // Grey value of the adjusted image, -1 outside it (with an assertion line).
    int getPixel(int x, int y);
    // Depth of the three darkest pixels of the scan window below its mean.
    float CalcBlackHalfA(int row);
    // Scans one row for the wedge's lines; -6 when no line is found.
    TARVORETURN doSR02(int row);

    cv::Mat m_srcImage;
    cv::Mat m_adjustImage;
    int m_lines = 0;
    int m_width = 0;
    int m_height = 0;
    int m_picHeight = 0;
    QVector<int> m_rowPixels;
    float m_whiteLevel = 0;
    float m_noiseLevel = 0;
    int m_nWSL = 0;
    int m_nLMT = 0;
    int m_nWEL = 0;
    float m_eth1 = 0;
    float m_eth2 = 0;
    int m_lst = 0;
    int m_rst = 0;
    std::vector<std::vector<int> > m_edgePosVec;
    std::vector<int> m_edgeIndexVec;
    std::vector<float> m_pitchVec;
    int m_ethStep = 0;
    int m_dtSt = 0;
    int m_nBCT = 0;
    int m_nLy = 0;
    float m_res = 0;
    int m_dir = 0;
    int m_wedgeTopy = 0;
    int m_detectEndy = 0;

private:
    bool m_validInput = false;
};
