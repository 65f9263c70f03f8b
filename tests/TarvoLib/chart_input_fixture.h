#pragma once
// The hand-made eSFR and SFRplus fixture charts wired into their analysis
// inputs with their reference colours handed over B, G, R, as the settings
// keep them; the eSFR tests add their wedges, edges and chart lines.
#include "ColourDifferenceChecks.h"
#include "sharp_chart_fixture.h"

#include "CallAlg.h"
#include "EsfrInput.h"
#include "ObjectBase.h"
#include "SFRplusInput.h"
#include "StatusCodes.h"

#include <vector>

namespace chartinput {

// The fixture lists its colours R, G, B; the settings hand them over B, G, R.
inline cv::Scalar asBgr(const cv::Scalar& rgb) { return cv::Scalar(rgb[2], rgb[1], rgb[0], 0); }

inline std::vector<cv::Scalar> referencesBgr(const chartfixture::Chart& chart)
{
    std::vector<cv::Scalar> refs;
    for (const cv::Scalar& c : chart.colourRgb)
        refs.push_back(asBgr(c));
    return refs;
}

// The colour record among a chart record's sub-records, or null.
template <class Subs>
inline const Color24Output* colourRecord(const Subs& subs)
{
    for (ObjectBase* s : subs)
        if (s->m_method == METHOD_COLOR24)
            return static_cast<const Color24Output*>(s);
    return nullptr;
}


// Frees a chart record, which frees its sub-records with itself.
template <class Out>
inline void freeWithSubRecords(Out* out)
{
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
        for (const cv::Scalar& c : referencesBgr(chart))
            in.stdColors.append(c);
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
        in.stdColors = referencesBgr(chart);
    }
    PlusChartInput(const PlusChartInput&) = delete;
    PlusChartInput& operator=(const PlusChartInput&) = delete;
};

} // namespace chartinput
