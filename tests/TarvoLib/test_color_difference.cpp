// Colour-difference formulas: the Lab-pair functions (CIEDE2000 against the
// published test data of Sharma, Wu and Dalal, 2005) and the grid frame.
#include "color/ColorDifference.h"
#include "color/ManualSekaAlgLib.h"
#include "ColorChartState.h"
#include "Color24Output.h"
#include "ImgCvt.h"
#include "ScalarGrid.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

CvScalar lab(double L, double a, double b) { return cvScalar(L, a, b, 0); }

struct Pair { double L1, a1, b1, L2, a2, b2, dE; };

// Sharma, Wu, Dalal: "The CIEDE2000 color-difference formula: implementation
// notes, supplementary test data, and mathematical observations", Color
// Research and Application 30 (2005), table 1.
const Pair kSharma[] = {
    {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
    {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
    {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
    {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
    {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
    {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
    {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
    {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
    {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
    {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};

} // namespace

TEST(Ciede2000, SharmaWuDalalTestData)
{
    int i = 1;
    for (const Pair& p : kSharma) {
        double dE = 0, dC = 0;
        ciede2000Pair(lab(p.L1, p.a1, p.b1), lab(p.L2, p.a2, p.b2), dE, dC);
        EXPECT_NEAR(dE, p.dE, 1e-4) << "pair " << i;
        EXPECT_LE(dC, dE + 1e-12) << "pair " << i;
        ++i;
    }
}

TEST(LabPairs, EqualColoursGiveZeroEverywhere)
{
    const LabPairFormula formulas[] = {cie76Pair, cie94Pair, cmcPair, ciede2000Pair};
    for (const CvScalar& c : {lab(50, 10, -20), lab(8, 0, 0), lab(95, -60, 80), lab(50, 0.5, 0)}) {
        for (LabPairFormula f : formulas) {
            double dE = 1, dC = 1;
            f(c, c, dE, dC);
            EXPECT_NEAR(dE, 0.0, 1e-12);
            EXPECT_NEAR(dC, 0.0, 1e-12);
        }
    }
}

TEST(LabPairs, Cie76UsesUnroundedValues)
{
    double dE = 0, dC = 0;
    cie76Pair(lab(50.9, 3, 4), lab(50.1, 3, 4), dE, dC);
    EXPECT_NEAR(dE, 0.8, 1e-12);
    EXPECT_NEAR(dC, 0.0, 1e-12);
    cie76Pair(lab(50, 0.5, 7), lab(50, -0.5, 7), dE, dC);
    EXPECT_NEAR(dE, 1.0, 1e-12);
    EXPECT_NEAR(dC, 1.0, 1e-12);
}

TEST(LabPairs, Cie94AndCmcWeights)
{
    double dE = 0, dC = 0;
    // Pure hue change at chroma 10: dH = sqrt(200), SH = 1 + 0.015 * 10.
    cie94Pair(lab(50, 10, 0), lab(50, 0, 10), dE, dC);
    EXPECT_NEAR(dE, std::sqrt(200.0) / 1.15, 1e-9);
    EXPECT_NEAR(dC, dE, 1e-12);
    // Geometric mean of the chromas: 10 and 0 weight with 1.
    cie94Pair(lab(50, 10, 0), lab(50, 0, 0), dE, dC);
    EXPECT_NEAR(dE, 10.0, 1e-9);
    // Lightness only: CIE94 SL = 1; CMC SL = 0.511 below L* 16 and the
    // weighted form above it.
    cie94Pair(lab(60, 20, 20), lab(58, 20, 20), dE, dC);
    EXPECT_NEAR(dE, 2.0, 1e-9);
    EXPECT_NEAR(dC, 0.0, 1e-9);
    cmcPair(lab(10, 5, 5), lab(11, 5, 5), dE, dC);
    EXPECT_NEAR(dE, 1.0 / 0.511, 1e-9);
    cmcPair(lab(50, 5, 5), lab(51, 5, 5), dE, dC);
    EXPECT_NEAR(dE, 1.0 / (0.040975 * 50 / (1 + 0.01765 * 50)), 1e-9);
    // CMC is weighted by the reference: swapping the colours changes it.
    double e1 = 0, e2 = 0;
    cmcPair(lab(50, 40, 10), lab(50, 10, 40), e1, dC);
    cmcPair(lab(50, 10, 40), lab(50, 40, 10), e2, dC);
    EXPECT_GT(std::fabs(e1 - e2), 0.01);
}

TEST(LabPairs, Ciede2000NeutralReferenceAndHueWrap)
{
    double dE = 0, dC = 0;
    // Neutral reference: hue difference 0, only lightness and chroma count.
    ciede2000Pair(lab(50, 0, 0), lab(50, 0, 0), dE, dC);
    EXPECT_EQ(dE, 0.0);
    // Hues 350 and 20 degrees at chroma 30: the mean hue lies at 5 degrees,
    // the short way round. Taking it at 185 degrees gives 10.7236 instead of
    // 9.7859 (the hue difference itself has the same size either way).
    const double c = 30, r = 3.14159265358979323846 / 180;
    double e1 = 0, e2 = 0;
    ciede2000Pair(lab(50, c * std::cos(350 * r), c * std::sin(350 * r)),
                  lab(50, c * std::cos(20 * r), c * std::sin(20 * r)), e1, dC);
    ciede2000Pair(lab(50, c * std::cos(20 * r), c * std::sin(20 * r)),
                  lab(50, c * std::cos(350 * r), c * std::sin(350 * r)), e2, dC);
    EXPECT_NEAR(e1, e2, 1e-9);
    EXPECT_LT(e1, 20.0);  // 30 degrees apart, not 330
    EXPECT_NEAR(e1, 9.78593, 1e-4);
}

TEST(ClrDifGrid, SummaryListsAndSharedTables)
{
    g_vClrDifSummary.clear();
    g_vPatchClrDif.clear();
    g_fSaturation = 100.0f;
    CvScalar** ref = nullptr;
    CvScalar** meas = nullptr;
    allocScalarGrid(&ref, 2, 2);
    allocScalarGrid(&meas, 2, 2);
    const CvScalar colours[4] = {cvScalar(40, 50, 200, 0), cvScalar(200, 60, 30, 0), cvScalar(90, 90, 90, 0),
                                 cvScalar(20, 180, 40, 0)};
    for (int i = 0; i < 4; ++i) {
        ref[i / 2][i % 2] = colours[i];
        meas[i / 2][i % 2] = colours[i];
    }
    meas[1][1] = cvScalar(30, 170, 60, 0);  // one patch off
    std::vector<CvScalar> result;
    int rows = 2, cols = 2;
    std::unique_ptr<Color24Output> out(new Color24Output);
    Color24Output* po = out.get();
    CalCIE76Para(ref, meas, rows, cols, &po, result, 1, 1);
    ASSERT_EQ(result.size(), 5u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(result[i].val[0], 0.0, 1e-6);
    EXPECT_GT(result[4].val[0], 1.0);
    EXPECT_NEAR(result[0].val[0], result[4].val[0] / 4, 1e-4);  // mean
    EXPECT_NEAR(result[0].val[1], result[4].val[0], 1e-4);      // max
    EXPECT_NEAR(out->labErr, result[0].val[0], 1e-5);
    EXPECT_NEAR(out->abErr, result[0].val[2], 1e-5);
    EXPECT_EQ(out->vCIE76.size(), 5u);
    ASSERT_EQ(g_vClrDifSummary.size(), 3u);
    EXPECT_NEAR(g_vClrDifSummary[0].val[CLRDIF_CIE76], result[4].val[0] / 2, 1e-4);  // RMS
    ASSERT_EQ(g_vPatchClrDif.size(), 4u);
    EXPECT_GT(g_vPatchClrDif[3][CLRDIF_CIE76], 1.0f);

    // The next formula fills its own slot of the same records.
    std::vector<CvScalar> r2;
    runClrDifFormula(CLRDIF_CIEDE2000, ciede2000Pair, ref, meas, rows, cols, 1, 1, po, r2);
    EXPECT_EQ(g_vClrDifSummary.size(), 3u);
    EXPECT_EQ(g_vPatchClrDif.size(), 4u);
    EXPECT_GT(g_vClrDifSummary[0].val[CLRDIF_CIEDE2000], 0.0);
    EXPECT_EQ(out->vCIEDE2000.size(), 5u);

    // An empty grid: one zero summary record, tables untouched.
    int zero = 0;
    CalCIE76Para(ref, meas, zero, cols, &po, result, 1, 1);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].val[0], 0.0);
    EXPECT_EQ(g_vPatchClrDif.size(), 4u);
    freeScalarGrid(&ref, 2);
    freeScalarGrid(&meas, 2);
}
