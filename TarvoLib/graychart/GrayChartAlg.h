#pragma once
// Grey-chart analysis (measurement kind 5): one photograph of a row (or two
// rows) of neutral patches of known density, marked by hand. Fills a
// GrayChartOutput with OECF data, image densities and their slopes, noise
// and S/N per channel, dynamic range, the two ISO 12232 sensitivities, gamma,
// veiling flare and the number of visually distinct steps; for the grey row
// of a 24-patch colour chart (picture type 0) gamma, exposure error and the
// fitted curves.
//
// A run that cannot measure stores a negative status in the output's
// m_nResult and measures nothing. A figure that cannot be computed is -1.
// Luminance everywhere: Y = 0.2126 R + 0.7152 G + 0.0722 B.
#include "GrayChartInput.h"
#include "GrayChartOutput.h"
#include "ObjectBase.h"
#include "OwnedIplImage.h"
#include "StatusCodes.h"

#include <QString>
#include <QVector>
#include <opencv2/core.hpp>
#include <opencv2/core/types_c.h>
#include <vector>

class GrayChartAlg : public ObjectBase
{
public:
    explicit GrayChartAlg(ObjectBase* in);
    ~GrayChartAlg() override;

    // The whole run; results (and the status in m_nResult) in the output.
    void gryChrtCall();
    // Kind 5 of CallAlg: one object, gryChrtCall, the output handed out in
    // every case (an exception becomes TARVO_ERROR_FAILED in m_nResult).
    // Answers TARVO_OK; the run's status is the output's m_nResult.
    static TARVORETURN runGrayChart(ObjectBase* input, ObjectBase** output);
    GrayChartOutput* getOutput() const { return m_pOut; }

    // Patch measurement over the pixels of RECT inside the picture (3 x 8-bit,
    // B, G, R): mean (B, G, R, Y), sample deviations (sB, sG, sR, sY) and
    // noise (sY, var(R-Y), var(B-Y), ISO 15739 visual noise).
    void rectAverageRMSE(cv::Rect rect, IplImage* img, CvScalar& mean, CvScalar& stddev, CvScalar& noise);
    // Median of B, G and R over the same pixels (0 when there are none).
    void rectMedian(cv::Rect rect, IplImage* img, CvScalar& median);

    // Ideal pixel 255 * (10^-D / 1.01)^(1/2.2) of every density, appended.
    void getDensityAnCalIdlPix(const float* density, int& rows, int& cols, QVector<float>& idealPix);
    // Gamma of all points, of the part below and of the part above mid grey
    // (x = log exposure, y = log10 of normalised luminance); -1 where a set
    // has fewer than two points or its fit cannot be solved.
    void calGamma(std::vector<cv::Point_<float> >& points, int order, float& gamma0, float& gamma1,
                  float& gamma2);
    // First- and second-order fits evaluated at every point (third member 0).
    void LogELogNorPixFstSndFit(std::vector<cv::Point_<float> >& points, std::vector<cv::Vec3f>& curve);
    // Veiling flare in per cent from the patch luminances, or -1.
    void calCamVeilingFlare(const std::vector<double>& luma, float& flare, float gamma);
    // Standard output and saturation-based sensitivities from the points
    // (log10 normalised luminance, density); -1 both when the density curve
    // cannot be fitted.
    void calSentity(std::vector<cv::Point_<float> >& points, float lux, float aperture, float time,
                    float& sos, float& sat);
    // Scene-referred SNR of every patch (appended; -1 for a patch without
    // noise) and the channel's dynamic range (a ratio; -1 when not computable)
    // from the points (noise, signal) and the densities.
    void calSNRAnDyRng(std::vector<cv::Point_<float> >& points, const float* density, std::vector<float>& snr,
                       float& dynamicRange);
    // Densities whose cube-root luminances are evenly spaced (not used by the run).
    void generateTestCardDensity(int n, double contrast, double dMin, double dMax, std::vector<double>& out);

    GrayChartOutput* m_pOut = nullptr;   // belongs to the caller
    GrayChartInput* m_pInput = nullptr;  // not owned
    QString m_imgPath;
    int m_nRoiNum = 0;
    std::vector<cv::Rect> m_pRoiRects;   // every rectangle of the ROI list
    int m_iRoiMethod = 0;
    int m_picType = -1;

private:
    // What the patch measurement hands on to the evaluations, one entry per
    // patch in chart order.
    struct Patches
    {
        int count = 0;                                  // patches measured
        std::vector<cv::Point_<float> > logExpPoints;   // (-density, log10 Yn)
        std::vector<cv::Point_<float> > densityPoints;  // (log10 Yn, density)
        std::vector<double> luma;                       // Y
        std::vector<cv::Vec4f> sigma;                   // standard deviation of Y, R, G, B
    };

    TARVORETURN run();

    // The steps every picture type runs, in this order.
    // Sizes, densities, picture type and the ideal pixel of each density.
    TARVORETURN takeDensities();
    // The photograph as 3 x 8-bit B, G, R.
    TARVORETURN loadPicture();
    // The rectangles of the ROI list; every patch inside the picture.
    TARVORETURN takePatchRects();
    // Means, medians and deviations of every patch into LogExpAnaLeLu and
    // DensityPixLev, the visual step count, and m_patches.
    TARVORETURN measurePatches();

    // Picture type 0, the grey row of a 24-patch colour chart: gamma of the
    // inner patches, exposure error against the ideal tone curve, fitted
    // curves.
    TARVORETURN colourChartGreyRow();

    // The grey chart, in this order.
    TARVORETURN sensitivities();
    TARVORETURN densitySlopes();
    // NoiseSNRiso and the dynamic range of every channel.
    TARVORETURN noiseAndDynamicRange();
    TARVORETURN signalToNoise();
    // Gamma and veiling flare (over the first row of a two-row chart).
    TARVORETURN gammaAndFlare();

    OwnedIplImage m_img;
    QVector<float> m_idealPix;
    Patches m_patches;
};
