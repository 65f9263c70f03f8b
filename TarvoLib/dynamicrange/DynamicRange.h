#pragma once
// Grey-step and high-dynamic-range chart analysis (measurement kind 3).
// Takes a DynamicRangeInput (photograph, patch rectangles, one density per
// patch), sorts the patches by falling density in place, and fills a
// DynamicRangeOutput with per-patch levels, densities and S/N ratios, the
// gamma of the tone line, noise in f-stops, the densities at which the
// f-stop S/N reaches 1, 2, 4 and 10, and the two ISO sensitivities.
//
// Figures that cannot be computed from the patches are -1: gamma when fewer
// than two patches are neither saturated nor black, both sensitivities when
// the density curve cannot be fitted, the four quality densities when the
// f-stop noise cannot be computed.
#include "AlgBase.h"
#include "DynamicRangeInput.h"
#include "DynamicRangeOutput.h"

#include <opencv2/core.hpp>
#include <vector>

class DynamicRange : public AlgBase
{
public:
    explicit DynamicRange(ObjectBase* in);
    ~DynamicRange();

    TARVORETURN doExcute() override;

    TARVORETURN sortPatches();
    TARVORETURN analysisPatch();
    TARVORETURN calcGamma();
    void calcFstopNoise();
    void calaISOSensity();

    void zonePixelMat(const std::vector<float>& pixel, const std::vector<float>& density);
    void zoneDensityMat(const cv::Mat& pixelLevel, const std::vector<float>& density);
    void zoneSNRMat(const cv::Mat& pixelLevel, const cv::Mat& patchStd);
    static void matToVec(const cv::Mat& matrix, std::vector<float>& vec);

    // Runs the analysis on the rectangles RECTS of IMG (each inside it), with
    // one density per rectangle, as a chart's grey-step part. On success OUT
    // is the output record and the caller owns it; on failure the record is
    // deleted and OUT is null. The record's inputDensity is cleared, since
    // the input it points into ends with the call.
    static TARVORETURN analysePatches(const cv::Mat& img, const std::vector<cv::Rect>& rects,
                                      const std::vector<float>& density, int reserved, ObjectBase*& out);

    cv::Mat m_srcImg;  // shares the input's pixels

private:
    std::vector<cv::Rect> rects() const;

    std::vector<SDrPatch>* m_patches = nullptr;   // the input's patchVec
    std::vector<float>* m_density = nullptr;      // the input's densityVec
    cv::Mat* m_zonePixel = nullptr;
    cv::Mat* m_zoneDensity = nullptr;
    cv::Mat* m_zoneSNR = nullptr;
    // Patch statistics of the per-patch step (n x 4 means and deviations),
    // reused by the f-stop and ISO steps on the same image and rectangles.
    cv::Mat m_mean;
    cv::Mat m_stddev;
};
