#pragma once
// Chart runs of the audit tests: the eSFR and SFRplus fixture charts with
// their reference colours handed over B, G, R, as the settings keep them.
#include "sharp_chart_fixture.h"

#include "CallAlg.h"
#include "Color24Output.h"
#include "EsfrInput.h"
#include "EsfrResult.h"
#include "SFRplusInput.h"
#include "SFRplusOutput.h"
#include "StatusCodes.h"

#include <vector>

namespace auditcharts {

// The fixture lists its colours R, G, B; the settings hand them over B, G, R.
inline cv::Scalar asBgr(const cv::Scalar& rgb) { return cv::Scalar(rgb[2], rgb[1], rgb[0], 0); }

template <class Out>
inline void freeWithSubRecords(Out* out)
{
    if (!out)
        return;
    for (ObjectBase* sub : out->subResults)
        delete sub;
    delete out;
}

struct EsfrChartRun
{
    chartfixture::Chart chart = chartfixture::makeChart(16);
    std::vector<STvlinePatchInfo> wedges;
    std::vector<cv::Rect> sfr, colour, grey;
    EsfrInput in;
    EsfrResult* out = nullptr;
    TARVORETURN code = 0;

    EsfrChartRun()
    {
        colour = chart.colour;
        grey = chart.grey;
        in.m_image = chart.image;
        in.density = chart.density;
        in.pTvlinePatches = &wedges;
        in.pSfrPatches = &sfr;
        in.pColorPatches = &colour;
        in.pGrayPatches = &grey;
        for (const cv::Scalar& c : chart.colourRgb)
            in.stdColors.append(asBgr(c));
        std::vector<cv::Point2f> top, bottom;
        for (float x = 100; x <= 1300; x += 10) {
            top.emplace_back(x, 150.0f - 0.0001f * (x - 700) * (x - 700));
            bottom.emplace_back(x, 850.0f + 0.0001f * (x - 700) * (x - 700));
        }
        in.setLines({ top, bottom });
    }
    void run()
    {
        ObjectBase* o = nullptr;
        code = CallAlg(&in, &o);
        out = static_cast<EsfrResult*>(o);
    }
    ~EsfrChartRun() { freeWithSubRecords(out); }
};

struct PlusChartRun
{
    chartfixture::Chart chart = chartfixture::makeChart(20);
    SFRplusInput in;
    SFRplusOutput* out = nullptr;
    TARVORETURN code = 0;

    PlusChartRun()
    {
        in.setSrcImg(&chart.image);
        in.density = chart.density;
        for (const cv::Scalar& c : chart.colourRgb)
            in.stdColors.push_back(asBgr(c));
        in.sfrPatches = chart.sfr;
        in.colorPatches = chart.colour;
        in.grayPatches = chart.grey;
        in.uniformPatches = chart.uniform;
        in.lines = chartfixture::straightBars();
        in.chartParams[2] = 100.0f;   // bar height on the chart
        in.chartParams[3] = 1000.0f;  // lens to chart
    }
    void run()
    {
        ObjectBase* o = nullptr;
        code = CallAlg(&in, &o);
        out = static_cast<SFRplusOutput*>(o);
    }
    ~PlusChartRun() { freeWithSubRecords(out); }
};

} // namespace auditcharts
