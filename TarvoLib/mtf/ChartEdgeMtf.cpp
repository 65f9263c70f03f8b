/*
 * Runs MTFAlg once on a stack-built input and hands out its record.
 */
#include "ChartEdgeMtf.h"

#include "MTFAlg.h"
#include "MtfInput.h"

TARVORETURN measureChartEdge(const cv::Mat& img, const cv::Rect& roi, int reserved, ObjectBase** out)
{
    // Fresh per call, as the run multiplies fScale by the edge angle's cosine.
    MtfInput mtfIn;
    mtfIn.m_image = img;
    mtfIn.m_nReserved = reserved;
    mtfIn.overSample = 4;
    mtfIn.bFlag = false;
    mtfIn.fScale = 1.0f;
    mtfIn.roi = roi;
    MTFAlg alg(&mtfIn);
    const TARVORETURN hr = alg.doExcute();
    *out = alg.getOutput();
    return hr;
}
