/*
 * Carries the star's settings from the caller to the measurement. The setters store what they get
 * without checks, and the getters hand back copies, so a changed setting has to be set again to
 * take effect.
 */
#include "SiemensStarInput.h"

SiemensStarInput::SiemensStarInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_SIEMENS;
}

SiemensStarInput::~SiemensStarInput() = default;

std::vector<cv::Rect> SiemensStarInput::patches() const { return m_patches; }
std::vector<float> SiemensStarInput::density() const { return m_density; }
int SiemensStarInput::nSegment() const { return m_nSegment; }
int SiemensStarInput::nRadiusSample() const { return m_nRadiusSample; }
cv::Rect SiemensStarInput::roi() const { return m_roi; }
enSiemensType SiemensStarInput::siemensType() const { return m_siemensType; }

// Patches and densities arrive through separate calls and their lengths are not compared, so
// keeping the two lists in step falls to the caller.
void SiemensStarInput::setPatches(const std::vector<cv::Rect>& v) { m_patches = v; }
void SiemensStarInput::setDensity(const std::vector<float>& v) { m_density = v; }
void SiemensStarInput::setNSegment(int n) { m_nSegment = n; }
void SiemensStarInput::setNRadiusSample(int n) { m_nRadiusSample = n; }
void SiemensStarInput::setRoi(const cv::Rect& r) { m_roi = r; }
void SiemensStarInput::setSiemensType(const enSiemensType& t) { m_siemensType = t; }
