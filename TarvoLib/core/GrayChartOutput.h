#pragma once
// Output of the grey chart (kind 5). Tables are CV_32F, one row per patch
// (Slope one row fewer). The run keeps its status in m_nResult.
#include "ObjectBase.h"

#include <QString>
#include <vector>

class GrayChartOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit GrayChartOutput(QObject* parent = nullptr);
    ~GrayChartOutput() override;

    // The four channels of the per-channel columns, in this order.
    enum Channel { ChY, ChR, ChG, ChB, Channels };
    // Columns of LogExpAnaLeLu.
    enum LogExpColumn {
        LeLuma,          // Y of the patch mean
        LeNormLuma,      // Yn = Y / 255
        LeLogExposure,   // -density
        LeLogNormLuma,   // log10(Yn)
        LeWidth,         // rectangle width
        LeHeight,        // rectangle height
        LeArea,          // width x height
        LeColumns
    };
    // Columns of DensityPixLev; the per-channel groups add a Channel.
    enum DensityColumn {
        DpChartDensity,
        DpImageDensity,        // -log10 of the normalised signal, Y R G B
        DpSignal = DpImageDensity + Channels,  // patch mean, Y R G B
        DpMedianLuma = DpSignal + Channels,    // Y of the patch medians
        DpSignalAgain,                         // R G B of the means once more
        DpColumns = DpSignalAgain + 3
    };
    // Columns of Slope (row j: patches j and j + 1).
    enum SlopeColumn {
        SlChartDensity,        // density of patch j
        SlImageDensity,        // slope of the image density, Y R G B
        SlColumns = SlImageDensity + Channels
    };
    // Columns of SnSNR.
    enum SnColumn {
        SnRatio,               // signal / noise, Y R G B
        SnDecibel = SnRatio + Channels,  // 20 log10 of the ratio
        SnColumns = SnDecibel + Channels
    };
    // Columns of NoiseSNRiso.
    enum NoiseColumn {
        NsNoise,               // standard deviation, Y R G B
        NsSceneSnr = NsNoise + Channels,  // scene-referred SNR
        NsColumns = NsSceneSnr + Channels
    };
    // Entries of dynamicRange.
    enum RangeEntry { DrR, DrG, DrB, DrY };

    int rows = 0;                       // copied from the input by the run
    int cols = 0;
    cv::Mat LogExpAnaLeLu;              // patches x 7
    cv::Mat DensityPixLev;              // patches x 13
    cv::Mat Slope;                      // (patches - 1) x 5
    cv::Mat SnSNR;                      // patches x 8
    cv::Mat NoiseSNRiso;                // patches x 8
    float gamma = 0.0f;
    float sos = 0.0f;                   // standard output sensitivity
    float sat = 0.0f;                   // saturation-based sensitivity
    float veilingFlare = 0.0f;          // per cent; -1 not computable, 0 not asked for
    double dynamicRange[4] = {0.0, 0.0, 0.0, 0.0};  // R, G, B, Y
    float exposeError = 0.0f;           // f-stops; grey row of the colour chart only
    std::vector<cv::Vec3f> fitCurve;    // per patch: 1st-order fit, 2nd-order fit, ideal pixel
    std::vector<float> density;         // the first cols densities of the input
    QString strReserve1;
    QString strReserve2;
    int visualPatch = 0;                // set whenever the photograph loads

    // (Re)allocate the named table as rows x cols CV_32F; kept when it
    // already has that size and type.
    void createLogExpAnaLeLu(int r, int c);
    void createDensityPixLev(int r, int c);
    void createSlope(int r, int c);
    void createSnSNR(int r, int c);
    void createNoiseSNRiso(int r, int c);

    int getVisualPatch() const;
    void setVisualPatch(int v);
};
