/*
 * Carries the star readings from the run to whoever shows them. Each value is set on its own, with
 * no check that the curves, frequencies and radii agree in length.
 */
#include "SiemensStarOutput.h"

SiemensStarOutput::SiemensStarOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_SIEMENS;
}

SiemensStarOutput::~SiemensStarOutput() = default;

int SiemensStarOutput::cycle() const { return m_cycle; }
float SiemensStarOutput::maxFreq() const { return m_maxFreq; }
std::vector<float> SiemensStarOutput::freq() const { return m_freq; }
std::vector<float> SiemensStarOutput::angle() const { return m_angle; }
// Copies the outer list and each inner one, so a loop should fetch the curves once rather than
// call this per element.
std::vector<std::vector<float>> SiemensStarOutput::mtf() const { return m_mtf; }
std::vector<int> SiemensStarOutput::radius() const { return m_radius; }
// The struct's two vectors are copied along with gamma, so the returned data stays valid after the
// record is deleted.
SGrayStepResult SiemensStarOutput::grayStepRes() const { return m_grayStepRes; }
std::vector<std::vector<float>> SiemensStarOutput::metric() const { return m_metric; }

void SiemensStarOutput::setCycle(int c) { m_cycle = c; }
void SiemensStarOutput::setMaxFreq(float f) { m_maxFreq = f; }
void SiemensStarOutput::setFreq(const std::vector<float>& v) { m_freq = v; }
void SiemensStarOutput::setAngle(const std::vector<float>& v) { m_angle = v; }
void SiemensStarOutput::setMtf(const std::vector<std::vector<float>>& v) { m_mtf = v; }
void SiemensStarOutput::setRadius(const std::vector<int>& v) { m_radius = v; }
void SiemensStarOutput::setGrayStepRes(const SGrayStepResult& r) { m_grayStepRes = r; }
void SiemensStarOutput::setMetric(const std::vector<std::vector<float>>& v) { m_metric = v; }
