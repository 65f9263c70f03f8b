#pragma once
// Chart runs of the audit tests: the eSFR and SFRplus fixture charts with
// their reference colours handed over B, G, R, as the settings keep them.
#include "chart_input_fixture.h"

#include "CallAlg.h"
#include "Color24Output.h"
#include "EsfrResult.h"
#include "SFRplusOutput.h"
#include "StatusCodes.h"

#include <vector>

namespace auditcharts {

// The fixture lists its colours R, G, B; the settings hand them over B, G, R.
inline cv::Scalar asBgr(const cv::Scalar& rgb) { return cv::Scalar(rgb[2], rgb[1], rgb[0], 0); }

struct EsfrChartRun : chartinput::EsfrChartInput, chartinput::ChartRecord<EsfrResult>
{
    EsfrChartRun()
    {
        for (const cv::Scalar& c : chart.colourRgb)
            in.stdColors.append(asBgr(c));
        std::vector<cv::Point2f> top, bottom;
        for (float x = 100; x <= 1300; x += 10) {
            top.emplace_back(x, 150.0f - 0.0001f * (x - 700) * (x - 700));
            bottom.emplace_back(x, 850.0f + 0.0001f * (x - 700) * (x - 700));
        }
        in.setLines({ top, bottom });
    }
    void run() { ChartRecord::run(in); }
};

struct PlusChartRun : chartinput::PlusChartInput, chartinput::ChartRecord<SFRplusOutput>
{
    PlusChartRun()
    {
        for (const cv::Scalar& c : chart.colourRgb)
            in.stdColors.push_back(asBgr(c));
    }
    void run() { ChartRecord::run(in); }
};

} // namespace auditcharts
