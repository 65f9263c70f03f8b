/*
 * Scores how far measured chart colours lie from their references. Four pair formulas each turn
 * two Lab colours into dE and dC, and runClrDifFormula applies one of them to every cell of two
 * grids after converting both to Lab. Each call leaves its statistics in its own slot of tables
 * shared by the formulas, so those tables must be emptied and g_fSaturation set before the first
 * call of a run.
 */
#include "color/ColorDifference.h"
#include "Color24Output.h"
#include "ColorChartState.h"
#include "ImgCvt.h"
#include "Logger.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

double deg(double d) { return d * kPi / 180.0; }

double chroma(double a, double b) { return std::sqrt(a * a + b * b); }

// Hue difference term: sqrt(da^2 + db^2 - dC^2), clamped at 0 where
// rounding makes the difference slightly negative.
double hueTerm(double da, double db, double dC)
{
    return std::sqrt(std::max(0.0, da * da + db * db - dC * dC));
}

} // namespace

void cie76Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC)
{
    const double dL = ref.val[0] - meas.val[0];
    const double da = ref.val[1] - meas.val[1];
    const double db = ref.val[2] - meas.val[2];
    dE = std::sqrt(dL * dL + da * da + db * db);
    dC = std::sqrt(da * da + db * db);
}

void cie94Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC)
{
    const double C1 = chroma(ref.val[1], ref.val[2]);
    const double C2 = chroma(meas.val[1], meas.val[2]);
    const double dCab = std::fabs(C1 - C2);
    const double dH = hueTerm(ref.val[1] - meas.val[1], ref.val[2] - meas.val[2], dCab);
    // The geometric mean makes the weights the same whichever colour comes first. For (50, 30, 40)
    // against (50, 0, 50) both chromas are 50, so dCab is 0, dH is sqrt(900 + 100) = 31.6, SH is
    // 1.75 and dE is about 18.1.
    const double Cg = std::sqrt(C1 * C2);
    const double SC = 1.0 + 0.045 * Cg;
    const double SH = 1.0 + 0.015 * Cg;
    const double dL = ref.val[0] - meas.val[0];
    const double c = dCab / SC, h = dH / SH;
    dE = std::sqrt(dL * dL + c * c + h * h);
    dC = std::sqrt(c * c + h * h);
}

void cmcPair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC)
{
    const double L1 = ref.val[0];
    const double C1 = chroma(ref.val[1], ref.val[2]);
    const double C2 = chroma(meas.val[1], meas.val[2]);
    const double dCab = std::fabs(C1 - C2);
    const double dH = hueTerm(ref.val[1] - meas.val[1], ref.val[2] - meas.val[2], dCab);
    double h1 = std::atan2(ref.val[2], ref.val[1]);
    // atan2 answers in -pi..pi, while the sector test for T needs 0..2 pi: a hue of -30 degrees
    // must read as 330 to take the second branch, and unshifted it would pass as below 164.
    if (h1 < 0)
        h1 += 2 * kPi;
    // Below L* 16 the lightness weight is held constant; the curve also gives about 0.511 there,
    // so the two pieces meet.
    const double SL = L1 < 16.0 ? 0.511 : 0.040975 * L1 / (1.0 + 0.01765 * L1);
    const double SC = 0.0638 * C1 / (1.0 + 0.0131 * C1) + 0.638;
    const double C14 = C1 * C1 * C1 * C1;
    // For a neutral reference F is 0, so SH falls back to SC and the meaningless hue of a grey has
    // no influence.
    const double F = std::sqrt(C14 / (C14 + 1900.0));
    const double T = (h1 < deg(164.0) || h1 > deg(345.0))
        ? 0.36 + std::fabs(0.4 * std::cos(h1 + deg(35.0)))
        : 0.56 + std::fabs(0.2 * std::cos(h1 + deg(168.0)));
    const double SH = SC * (F * T + 1.0 - F);
    const double l = (L1 - meas.val[0]) / SL, c = dCab / SC, h = dH / SH;
    dE = std::sqrt(l * l + c * c + h * h);
    dC = std::sqrt(c * c + h * h);
}

void ciede2000Pair(const CvScalar& ref, const CvScalar& meas, double& dE, double& dC)
{
    const double L1 = ref.val[0], a1 = ref.val[1], b1 = ref.val[2];
    const double L2 = meas.val[0], a2 = meas.val[1], b2 = meas.val[2];
    const double pow25_7 = 6103515625.0;  // 25^7
    const double Cm = (chroma(a1, b1) + chroma(a2, b2)) / 2.0;
    const double Cm7 = std::pow(Cm, 7.0);
    // G stretches a* for colours near grey: the factor 1 + G is 1.5 at zero mean chroma, about
    // 1.15 at 25 and close to 1 for vivid colours.
    const double G = 0.5 * (1.0 - std::sqrt(Cm7 / (Cm7 + pow25_7)));
    const double ap1 = a1 * (1.0 + G), ap2 = a2 * (1.0 + G);
    const double Cp1 = chroma(ap1, b1), Cp2 = chroma(ap2, b2);
    double hp1 = (ap1 == 0.0 && b1 == 0.0) ? 0.0 : std::atan2(b1, ap1);
    double hp2 = (ap2 == 0.0 && b2 == 0.0) ? 0.0 : std::atan2(b2, ap2);
    if (hp1 < 0)
        hp1 += 2 * kPi;
    if (hp2 < 0)
        hp2 += 2 * kPi;

    const double dLp = L2 - L1;
    const double dCp = Cp2 - Cp1;
    double dhp = 0.0, hpm = 0.0;
    // A colour without chroma has its hue set to 0, so the sum is simply the other colour's hue;
    // halving it would yield a hue belonging to neither.
    if (Cp1 * Cp2 == 0.0) {
        dhp = 0.0;
        hpm = hp1 + hp2;
    } else {
        // Both the hue difference and the mean hue go the short way round the circle. With 350 and
        // 20 degrees, dh is -330 and becomes 30, and the sum of 370 is not below 360, so the mean
        // is (370 - 360) / 2 = 5.
        const double dh = hp2 - hp1;
        if (std::fabs(dh) <= kPi)
            dhp = dh;
        else if (dh > kPi)
            dhp = dh - 2 * kPi;
        else
            dhp = dh + 2 * kPi;
        if (std::fabs(hp1 - hp2) <= kPi)
            hpm = (hp1 + hp2) / 2.0;
        else if (hp1 + hp2 < 2 * kPi)
            hpm = (hp1 + hp2 + 2 * kPi) / 2.0;
        else
            hpm = (hp1 + hp2 - 2 * kPi) / 2.0;
    }
    // Unlike hueTerm this keeps its sign, which the product with the chroma term below depends on.
    const double dHp = 2.0 * std::sqrt(Cp1 * Cp2) * std::sin(dhp / 2.0);

    const double Lpm = (L1 + L2) / 2.0;
    const double Cpm = (Cp1 + Cp2) / 2.0;
    const double T = 1.0 - 0.17 * std::cos(hpm - deg(30.0)) + 0.24 * std::cos(2.0 * hpm)
        + 0.32 * std::cos(3.0 * hpm + deg(6.0)) - 0.20 * std::cos(4.0 * hpm - deg(63.0));
    const double hpmDeg = hpm * 180.0 / kPi;
    // The rotation peaks at 30 degrees for a mean hue of 275, in the blues, and dies away quickly
    // on both sides, so far from there RT is practically 0.
    const double dTheta = deg(30.0) * std::exp(-((hpmDeg - 275.0) / 25.0) * ((hpmDeg - 275.0) / 25.0));
    const double Cpm7 = std::pow(Cpm, 7.0);
    const double RC = 2.0 * std::sqrt(Cpm7 / (Cpm7 + pow25_7));
    const double Lm50 = (Lpm - 50.0) * (Lpm - 50.0);
    const double SL = 1.0 + 0.015 * Lm50 / std::sqrt(20.0 + Lm50);
    const double SC = 1.0 + 0.045 * Cpm;
    const double SH = 1.0 + 0.015 * Cpm * T;
    const double RT = -std::sin(2.0 * dTheta) * RC;
    const double l = dLp / SL, c = dCp / SC, h = dHp / SH;
    dE = std::sqrt(std::max(0.0, l * l + c * c + h * h + RT * c * h));
    dC = std::sqrt(std::max(0.0, c * c + h * h + RT * c * h));
}

CvScalar saturationCorrected(const CvScalar& lab, float saturation)
{
    CvScalar c = lab;
    // Saturation is a divisor and must not be 0. At 80 per cent, an a* of 20 becomes 25.
    c.val[1] = 100.0 * lab.val[1] / saturation;
    c.val[2] = 100.0 * lab.val[2] / saturation;
    return c;
}

void runClrDifFormula(int slot, LabPairFormula formula, CvScalar** ref, CvScalar** meas, int rows, int cols,
                      int orderRef, int orderMeas, Color24Output* out, std::vector<CvScalar>& result)
{
    result.clear();
    const int n = (rows > 0 && cols > 0) ? rows * cols : 0;
    float sumE = 0, sumC = 0, sqE = 0, sqC = 0, sqCc = 0, maxE = 0, maxC = 0;
    int i = 0;
    for (int r = 0; r < rows && n > 0; ++r) {
        for (int c = 0; c < cols; ++c, ++i) {
            CvScalar s = ref[r][c], d = meas[r][c];
            CvScalar slab = cvScalarAll(0), dlab = cvScalarAll(0);
            ImgCvt::pixsRgb2Lab(s, slab, orderRef);
            ImgCvt::pixsRgb2Lab(d, dlab, orderMeas);
            double e = 0, ch = 0, chc = 0, unused = 0;
            formula(slab, dlab, e, ch);
            // The second pass is wanted for its chroma difference alone: with the chart's overall
            // saturation error divided out, what remains is the patch's own error.
            formula(slab, saturationCorrected(dlab, g_fSaturation), unused, chc);
            const float fe = static_cast<float>(e), fc = static_cast<float>(ch), fcc = static_cast<float>(chc);
            sumE += fe;
            sumC += fc;
            sqE += fe * fe;
            sqC += fc * fc;
            sqCc += fcc * fcc;
            maxE = std::max(maxE, fe);
            maxC = std::max(maxC, fc);
            result.push_back(cvScalar(fe, fc, 0, 0));
            // The first formula of a run finds fewer than n records and appends one per patch;
            // later formulas find exactly n and write into their slot of the existing records. All
            // formulas of a run therefore need the same grid size.
            if (static_cast<int>(g_vPatchClrDif.size()) == n) {
                g_vPatchClrDif[i][slot] = fcc;
            } else {
                cv::Vec4f rec(0, 0, 0, 0);
                rec[slot] = fcc;
                g_vPatchClrDif.push_back(rec);
            }
            if (slot == CLRDIF_CIE76) {
                Logger::instance()->logToConsole(LOG_INFO,
                    "In CalCIE76Para h, w, t_sbgr[h][w], t_dbgr[h][w] = %d, %d, %d, %d, %d, %d, %d, %d", r, c,
                    static_cast<int>(s.val[0]), static_cast<int>(s.val[1]), static_cast<int>(s.val[2]),
                    static_cast<int>(d.val[0]), static_cast<int>(d.val[1]), static_cast<int>(d.val[2]));
                Logger::instance()->logToConsole(LOG_INFO,
                    "In CalCIE76Para h, w, t_slab.val[0], t_dlab.val[0], t_dtEab, t_dtCabUco    = %d, %d, %d, %d, %d, %d, %d, %d, %f, %f",
                    r, c, static_cast<int>(slab.val[0]) & 0xff, static_cast<int>(dlab.val[0]) & 0xff,
                    static_cast<int>(slab.val[1]) & 0xff, static_cast<int>(dlab.val[1]) & 0xff,
                    static_cast<int>(slab.val[2]) & 0xff, static_cast<int>(dlab.val[2]) & 0xff, e, ch);
            }
        }
    }
    CvScalar summary = cvScalarAll(0);
    if (n > 0) {
        const float meanE = sumE / n, meanC = sumC / n;
        // The shared summary holds root mean squares, in the order dE, dC and corrected dC with
        // one column per formula, whereas the summary put into result holds means and maxima.
        const float rms[3] = {std::sqrt(sqE / n), std::sqrt(sqC / n), std::sqrt(sqCc / n)};
        if (g_vClrDifSummary.size() == 3) {
            for (int k = 0; k < 3; ++k)
                g_vClrDifSummary[k].val[slot] = rms[k];
        } else {
            for (int k = 0; k < 3; ++k) {
                CvScalar rec = cvScalarAll(0);
                rec.val[slot] = rms[k];
                g_vClrDifSummary.push_back(rec);
            }
        }
        summary = cvScalar(meanE, maxE, meanC, maxC);
    }
    // Goes in last, so patch k sits at index k + 1. An empty grid still gets this one record of
    // zeros, which is why result[0] can be read after any call.
    result.insert(result.begin(), summary);
    if (slot == CLRDIF_CIE76)
        Logger::instance()->logToConsole(LOG_INFO, "In CalCIE76Para t_count = %d", n);
    if (!out)
        return;
    switch (slot) {
    case CLRDIF_CIE76: out->vCIE76 = result; break;
    case CLRDIF_CIE94: out->vCIE94 = result; break;
    case CLRDIF_CIEDE2000: out->vCIEDE2000 = result; break;
    case CLRDIF_CMC: out->vCMC = result; break;
    default: break;
    }
}

void CalCIE76Para(CvScalar**& sbgr, CvScalar**& dbgr, int& rows, int& cols, Color24Output** out,
                  std::vector<CvScalar>& result, int orderRef, int orderMeas)
{
    Color24Output* o = out ? *out : nullptr;
    runClrDifFormula(CLRDIF_CIE76, cie76Pair, sbgr, dbgr, rows, cols, orderRef, orderMeas, o, result);
    if (o) {
        o->labErr = static_cast<float>(result[0].val[0]);
        o->abErr = static_cast<float>(result[0].val[2]);
    }
}
