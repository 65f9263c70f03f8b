#pragma once
// Tone and noise statistics of the grey-step patches of a photographed tone
// chart. Every operation is static, takes all its inputs as arguments and
// returns a status (TARVO_OK, TARVO_ERROR_FAILED, TARVO_ERROR_INVALID_PARAM).
//
// Statistics matrices are n x 4 CV_32F: columns 0, 1, 2 are image channels
// 0, 1, 2 (blue, green, red), column 3 the grey image
// (0.299 R + 0.587 G + 0.114 B, 8-bit).
#include "StatusCodes.h"

#include <opencv2/core.hpp>
#include <vector>

class PatchesBase
{
public:
    // Means and population standard deviations of every patch. -2 for fewer
    // than two patches, an image without three 8-bit channels, or a
    // rectangle that is empty or not wholly inside the image.
    static TARVORETURN calcMeanStd(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches,
                                   cv::Mat& mean, cv::Mat& stddev);
    // mean / deviation per element (0 where the deviation is 0).
    static TARVORETURN calcSN(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches, cv::Mat& sn);
    // 20 log10(mean / deviation) per element.
    static TARVORETURN calcStdSNR(const cv::Mat& srcImg, const std::vector<cv::Rect>& patches, cv::Mat& snr);
    // Slope and offset of the line through (-D, log10(grey / 255)) of the
    // patches that are neither saturated nor black. TARVO_ERROR_FAILED when
    // fewer than two such patches remain (the line cannot be fitted); the
    // outputs are then untouched.
    static TARVORETURN calcGamma(const cv::Mat& srcImg, const std::vector<float>& density,
                                 const std::vector<cv::Rect>& patches, float& gamma, float& offset);
    // The same line from an already computed n x 4 mean matrix of the patches.
    static TARVORETURN gammaFromMeans(const cv::Mat& mean, const std::vector<float>& density,
                                      float& gamma, float& offset);
    // Standard output and saturation-based ISO sensitivities. -1 when no
    // patch lies between 10 % and 90 % of full scale (after the "Patches size
    // is 0" message) or when the density curve cannot be fitted through them.
    static TARVORETURN calcISOSensitivity(const std::vector<float>& level, const std::vector<float>& density,
                                          float incidentLux, float aperture, float shotTime,
                                          float& sos, float& sat);
    // Noise of every patch in f-stops: noise / (d level / d stop). The slope
    // comes from a polynomial fitted to the patches in the 25.5..230 window,
    // used strictly between the first and last exposure it was fitted to;
    // elsewhere from ln(level) of the patch and its neighbouring exposures.
    // -2 for unequal lengths or fewer than three patches; -1 when the level
    // curve cannot be fitted (fewer than three distinct exposures in the
    // window). The output is cleared first.
    static TARVORETURN calcFStopNoise(std::vector<float> level, std::vector<float> noise,
                                      std::vector<float> density, std::vector<float>& fstopNoise);
};
