/*
 * Tags the record as a grey-chart output and allocates its result tables on request, each with the
 * size the caller passes.
 */
#include "GrayChartOutput.h"

GrayChartOutput::GrayChartOutput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_GRAYCHART;
}

GrayChartOutput::~GrayChartOutput() = default;

// create() does not clear: new cells are uninitialised and a kept table still holds its earlier
// values, so write each cell before reading it.
void GrayChartOutput::createLogExpAnaLeLu(int r, int c) { LogExpAnaLeLu.create(r, c, CV_32F); }
void GrayChartOutput::createDensityPixLev(int r, int c) { DensityPixLev.create(r, c, CV_32F); }
void GrayChartOutput::createSlope(int r, int c) { Slope.create(r, c, CV_32F); }
void GrayChartOutput::createSnSNR(int r, int c) { SnSNR.create(r, c, CV_32F); }
void GrayChartOutput::createNoiseSNRiso(int r, int c) { NoiseSNRiso.create(r, c, CV_32F); }

int GrayChartOutput::getVisualPatch() const { return visualPatch; }
void GrayChartOutput::setVisualPatch(int v) { visualPatch = v; }
