#pragma once
// The hand-made eSFR and SFRplus fixture charts wired into their analysis
// inputs, for the chart tests; each test adds its reference colours (and,
// for eSFR, its wedges, edges and chart lines) to these.
#include "sharp_chart_fixture.h"

#include "CallAlg.h"
#include "EsfrInput.h"
#include "ObjectBase.h"
#include "SFRplusInput.h"
#include "StatusCodes.h"

#include <vector>

namespace chartinput {

// Frees a chart record together with its sub-records, which belong to
// whoever holds the record.
template <class Out>
inline void freeWithSubRecords(Out* out)
{
    if (!out)
        return;
    for (ObjectBase* sub : out->subResults)
        delete sub;
    delete out;
}

// The kinds (m_method) of a chart record's sub-records, in order.
template <class Out>
inline std::vector<int> subKinds(const Out* out)
{
    std::vector<int> k;
    for (ObjectBase* sub : out->subResults)
        k.push_back(sub->m_method);
    return k;
}

// One CallAlg run of a chart input: its code and its record, freed with its
// sub-records when this goes.
template <class Out>
struct ChartRecord
{
    TARVORETURN code = 0;
    Out* out = nullptr;

    ChartRecord() = default;
    ChartRecord(const ChartRecord&) = delete;
    ChartRecord& operator=(const ChartRecord&) = delete;
    ~ChartRecord() { freeWithSubRecords(out); }

    void run(ObjectBase& in)
    {
        ObjectBase* o = nullptr;
        code = CallAlg(&in, &o);
        out = static_cast<Out*>(o);
    }
};

// The eSFR chart's picture, densities and patch lists in an eSFR input. The
// input points at the lists here: wedges and sfr start empty, colour and
// grey hold the chart's patches. Neither copied nor moved.
struct EsfrChartInput
{
    chartfixture::Chart chart = chartfixture::makeChart(16);
    std::vector<STvlinePatchInfo> wedges;
    std::vector<cv::Rect> sfr, colour, grey;
    EsfrInput in;

    EsfrChartInput()
    {
        colour = chart.colour;
        grey = chart.grey;
        in.m_image = chart.image;
        in.density = chart.density;
        in.pTvlinePatches = &wedges;
        in.pSfrPatches = &sfr;
        in.pColorPatches = &colour;
        in.pGrayPatches = &grey;
    }
    EsfrChartInput(const EsfrChartInput&) = delete;
    EsfrChartInput& operator=(const EsfrChartInput&) = delete;
};

// The SFRplus chart's picture, densities, patches and straight bars in an
// SFRplus input, with a bar height of 100 and a lens 1000 from the chart.
struct PlusChartInput
{
    chartfixture::Chart chart = chartfixture::makeChart(20);
    SFRplusInput in;

    PlusChartInput()
    {
        in.setSrcImg(&chart.image);
        in.density = chart.density;
        in.sfrPatches = chart.sfr;
        in.colorPatches = chart.colour;
        in.grayPatches = chart.grey;
        in.uniformPatches = chart.uniform;
        in.lines = chartfixture::straightBars();
        in.chartParams[2] = 100.0f;   // bar height on the chart
        in.chartParams[3] = 1000.0f;  // lens to chart
    }
    PlusChartInput(const PlusChartInput&) = delete;
    PlusChartInput& operator=(const PlusChartInput&) = delete;
};

} // namespace chartinput
