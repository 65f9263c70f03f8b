#pragma once
// Siemens-star MTF (kind 8).
//
// Counts the star's dark/bright cycles on a circle around the ROI centre
// (a ROI whose circle does not alternate like a star is refused as no star),
// fits the camera's gamma from the grey reference patches, picks sample
// radii (outermost first) with their frequencies, and measures per angular
// segment and radius the modulation of the star's pattern along the arc,
// normalised to the outermost radius.
//
// Angles are radians in [0, 2*pi) from the image's +x direction, growing
// counter-clockwise as the image is seen; clockwise means decreasing angle.
#include "AlgBase.h"
#include "TarvoVec.h"

#include <opencv2/core.hpp>
#include <vector>

class SiemensStarInput;
class SiemensStarOutput;

class SiemensStarAlg : public AlgBase
{
public:
    explicit SiemensStarAlg(ObjectBase* in);
    ~SiemensStarAlg();

    TARVORETURN doExcute() override;

private:
    friend struct SiemensStarAlgProbe;  // white-box access for the unit tests

    TARVORETURN checkCycle();
    TARVORETURN linearDeal();
    TARVORETURN calcFreq();
    TARVORETURN calcMtf();

    // Traces the circle of `radius` around `center` clockwise from `startAngle`
    // to `endAngle` and samples the one-channel image on it.
    TARVORETURN segmentSignals(cv::Mat& img, const cv::Point& center, float radius, float startAngle,
                               float endAngle, cv::Mat& signal, TarvoVec<cv::Point_<int> >::dim1& samplePts);

    cv::Point pointAtAngle(const cv::Point& center, float radius, float angle);
    bool isBackward(const cv::Point& center, const cv::Point& p, const cv::Point& q, bool clockwise);
    cv::Point nextPoint(const cv::Point& center, float radius, const cv::Point& current, bool clockwise);

    // Whether the counted CHANGES (sample indices on a closed circle of N
    // samples) alternate as a star does: enough periods, evenly spaced.
    static bool starAlternates(const std::vector<int>& changes, int n);
    // Sign changes of a closed circle of samples (dark below the threshold).
    static int countSignChanges(const std::vector<int>& signs);
    // Sample indices at which the counted changes happen, in circle order.
    static std::vector<int> signChanges(const std::vector<int>& signs);
    // Grey copy of an 8-bit image region (3 or 4 channels converted, 1 taken as is).
    static bool toGrey(const cv::Mat& src, cv::Mat& grey);

    SiemensStarInput* input() const;
    SiemensStarOutput* output() const;

    std::vector<int> m_radius;  // sample radii in pixels, outermost first
};
