#pragma once
// The rows of the TABLE blocks of the colour-chart summary report, one row of
// numbers each, built from the colour run's record (Color24Output) and the
// grey row's record (GrayChartOutput). Every colour grid of the records holds
// B, G, R. The callers check the record's sizes first: a row reads patch
// (R, COL), grey patch K or difference entry P without bounds checks of its
// own, except where a list may be shorter than the row (a blank then).
#include <QString>

#include <vector>

class Color24Output;

class ColourReportRows
{
public:
    // The white-balance figures of the grey row, one per patch: saturation
    // (HSV), the error in degrees and in mired.
    struct WhiteBalance
    {
        std::vector<float> saturation;
        std::vector<float> degrees;
        std::vector<float> mired;
    };
    // The figures a look image stored in the record, or computed from the
    // grey row when it stored none.
    static WhiteBalance whiteBalanceOf(const Color24Output& c);

    // Grey patch K (0 = first of the chart's last row): zone, grey number,
    // pixel, pixel / 255 measured and ideal, log exposure (-DENSITY[K]),
    // log10(pixel / 255), the white-balance figures and Delta-C ab, 94, 00.
    static std::vector<float> greyToneRow(const Color24Output& c, const std::vector<float>& density,
                                          const WhiteBalance& wb, int k);
    static const std::vector<QString>& greyToneHeaders();
    // Grey patch K: zone, grey, SN, SNR.
    static std::vector<float> greyNoiseRow(const Color24Output& c, int k);
    static const std::vector<QString>& greyNoiseHeaders();
    // Patch (R, COL): zone, R G B measured and ideal (0 to 1), L* a* b*
    // measured and ideal, x y Y measured and ideal, chroma measured and
    // ideal, zone, R G B of the reference (0 to 255).
    static std::vector<float> colourValueRow(const Color24Output& c, int r, int col);
    static const std::vector<QString>& colourValueHeaders();
    // Zone P (1-based): Delta-E, Delta-C and the corrected Delta-C of the ab,
    // 94, 00 and cmc formulas.
    static std::vector<float> differenceRow(const Color24Output& c, int p);
    static const std::vector<QString>& differenceHeaders();
    // Patch (R, COL): zone, width, height and area in pixels, Delta-L,
    // Delta-Chroma and Delta-Hue of measured against ideal.
    static std::vector<float> patchSizeRow(const Color24Output& c, int r, int col);
    static const std::vector<QString>& patchSizeHeaders();
};
