#pragma once
// Dot-pattern chart analysis (kind 11): a square grid of dark round dots on a
// light ground.
//
// One run has four steps:
//   1. locateValiDots: finds the dots inside the input's ROI, rejects blobs
//      that are not round or whose size differs from the median, writes the
//      size statistics (dotResult) and builds the dot list;
//   2. sortDots: places the dots on the chart's square grid, anchored at the
//      dot nearest the image centre, linking neighbours and giving each placed
//      dot its ideal position (pitch and anchor from the sub-pixel blob
//      centroids of the centre dot and its left neighbour);
//   3. findDotCenter: measures every dot's centre in the red, green and blue
//      planes (lighting-normalised, weighted by darkness) and its radial
//      figures (lateral colour);
//   4. anchorIdealGrid and calcDistortion: re-anchors the ideal grid at the
//      origin dot's measured centre with the steps fitted along the central
//      row and column, fits the per cent distortion against the normalised
//      radius with a cubic (sub-pixel centres) and stores it in
//      dotDistortion; dots that do not follow the fit refuse the picture.
// The dot list reaches the output only when all four steps succeed.
//
// Images are B, G, R (optionally with a fourth plane): the red centre is
// measured on plane 2, green on plane 1, blue on plane 0, and the record
// fields channelCenter / channelRadius hold red, green, blue in that order.
#include "AlgBase.h"
#include "SDotInfo.h"

#include <opencv2/core.hpp>
#include <map>
#include <vector>

class DotPatternInput;
class DotPatternOutput;

class DotPatternAlg : public AlgBase
{
public:
    explicit DotPatternAlg(ObjectBase* in);
    ~DotPatternAlg();

    TARVORETURN doExcute() override;
    ObjectBase* getOutput() override;

    // Step 1; 0, -2 for an unusable image or ROI, -1 when no blob passes the
    // shape test.
    TARVORETURN locateValiDots();
    // Step 2; 0 or -1 (no dot, no left neighbour of the origin dot, or a grid
    // walk that could not be completed).
    TARVORETURN sortDots();
    // Step 3; always 0.
    TARVORETURN findDotCenter();
    // Step 4; 0 or -1 when the fit cannot be solved or the dots do not
    // follow it (no regular dot lattice).
    TARVORETURN calcDistortion();
    // Between steps 3 and 4: the ideal grid anchored at the origin dot's
    // measured green centre, with the steps fitted along the central row and
    // column of measured centres. 0, or -1 when the central row or column
    // holds no second dot or does not keep the pitch.
    TARVORETURN anchorIdealGrid();

    // Morphological closing in place; 0.
    TARVORETURN closeMask(cv::Mat& mask, cv::Mat_<uchar>& kernel);
    // Fills small outer blobs (holes included); 0, -2 for a multi-channel mask.
    TARVORETURN fillSmallBlobs(cv::Mat& mask);
    // Size check against the median; writes dotResult. 0, or -1 when no
    // candidate is left to take the median of.
    TARVORETURN checkDotSize(cv::Mat_<uchar>& dotCheck, cv::Mat_<float>& dotSize);
    // Sizes of the entries whose flag is set, as a k x 1 matrix.
    cv::Mat_<float> getCheckSize(cv::Mat_<uchar>& dotCheck, cv::Mat_<float>& dotSize);
    // X(r, c) = x0 + c, Y(r, c) = y0 + r; 32-bit integers, (y1 - y0) x (x1 - x0).
    void meshGrid(int x0, int x1, int y0, int y1, cv::Mat& X, cv::Mat& Y);
    // Centre of gravity of the non-zero pixels of a one-channel image (every
    // non-zero pixel weighs 1), rounded half away from zero; (0, 0) when none.
    cv::Point calcBrayCenter(cv::Mat& dotImg);

    // Grid walks of sortDots.
    void searchStep1(SDotInfo* start, float pitch);
    // 0, or -1 when the links turned out to loop (the walk is abandoned).
    TARVORETURN searchStep2(SDotInfo* start);
    void clearPlaceholders();

    std::vector<SDotInfo> m_vecDots;            // accepted dots, in acceptance order
    std::vector<SDotInfo*> m_vecPlaceholders;   // owned; grid positions without a dot
    float m_fDotPitch = 0.0f;                   // origin dot to its left neighbour (blob centroids), pixels

private:
    DotPatternInput* input() const;
    DotPatternOutput* output() const;
    // Measures one plane of a dot; writes the dot's working images.
    // EXACT (optional) receives the unrounded centre.
    void measureChannel(SDotInfo& dot, const cv::Mat& plane, const cv::Mat& X, const cv::Mat& Y,
                        const cv::Mat& e3, const cv::Mat& e2, cv::Point& centre, cv::Point2d* exact = nullptr);
    // Measured green centre of a dot: sub-pixel when measured in this run.
    cv::Point2d greenCentre(const SDotInfo& dot) const;
    SDotInfo* newPlaceholder(const cv::Point& at);
    // Sub-pixel centroid of a listed dot's blob (its whole-pixel centre when unknown).
    cv::Point2f blobCentre(const SDotInfo& dot) const;
    // Exact ideal position of a grid position during the walk.
    cv::Point2f idealOf(const SDotInfo* dot) const;
    void setIdeal(SDotInfo* dot, const cv::Point2f& at);
    // First dot of the list whose centre lies closer than RADIUS to P.
    SDotInfo* findDotNear(const cv::Point& p, float radius);

    DotPatternInput* m_pDotInput = nullptr;  // m_pInput as its record type; null when it is not one
    std::vector<cv::Point2f> m_blobCentres;  // parallel to m_vecDots: blob centroids, image pixels
    std::map<const SDotInfo*, cv::Point2f> m_idealPos;  // ideal positions of the current walk
    std::map<const SDotInfo*, cv::Point2d> m_greenExact;  // sub-pixel green centres
    SDotInfo* m_pOrigin = nullptr;                     // the dot the grid is anchored at
};
