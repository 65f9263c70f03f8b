/*
 * Converts frequencies from cycles per pixel into the display units and back, and supplies the
 * texts that name those units. freqInUnit picks the path by unit code: the per-length units first
 * turn the pixel size into a density and then multiply by it, while the picture-height units need
 * only the row count. Refusals travel as a false return with the output untouched. FreqUnits keeps
 * no state; its chooser methods work from the one text table and from offeredUnits, so the order
 * of the table rows ties codes, texts and chooser entries together.
 */
#include "FreqUnits.h"

#include <algorithm>

namespace {

const float kMmPerInch = 25.4f;

// One row per unit code, in code order.
struct UnitTexts
{
    const char* name;        // the chooser above an MTF table
    const char* settingName; // the display settings' unit menu
    const char* abbreviation;
};

// A row's position is its unit code, so rows must stay in the order of the Unit enum. The name
// texts also serve as lookup keys in unitOfName and must stay distinct.
const UnitTexts kUnits[FreqUnits::kCount] = {
    {"Cycle/Pixel", "Cycles/pixel", "Cy/Pxl"},
    {"Cycle/mm", "Cycles/mm", "Cy/mm"},
    {"Cycle/inch", "Cycles/inch", "Cy/inch"},
    {"LW/PH", "LW/Picture Height", "LW/PH"},
    {"LP/PH", "LP/Picture height", "LP/PH"},
};

// The member pointer selects which text of each row is collected, so one loop serves all three
// lists.
QStringList column(const char* UnitTexts::*text)
{
    QStringList out;
    for (const UnitTexts& u : kUnits)
        out << QString::fromLatin1(u.*text);
    return out;
}

} // namespace

bool cyPxToLwph(float f, int h, float& out)
{
    // A line pair is two line widths, hence the factor 2: 0.25 cycles/pixel on 3000 rows is 0.25 x
    // 6000 = 1500 LW/PH, against 750 LP/PH from cyPxToLpph.
    out = f * static_cast<float>(2 * h);
    return true;
}

bool lwphToCyPx(float v, int h, float& out)
{
    if (h < 1)
        return false;
    out = v / static_cast<float>(2 * h);
    return true;
}

bool cyPxToLpph(float f, int h, float& out)
{
    if (h < 1)
        return false;
    out = f * static_cast<float>(h);
    return true;
}

bool lpphToCyPx(float v, int h, float& out)
{
    if (h < 1)
        return false;
    out = v / static_cast<float>(h);
    return true;
}

bool cyPxToLpmm(float f, float pixelsPerMm, float& out)
{
    // Written as a negated comparison so that a NaN density is refused as well; a plain "<= 0"
    // test would let it through.
    if (!(pixelsPerMm > 0.0f))
        return false;
    out = f * pixelsPerMm;
    return true;
}

bool lpmmToCyPx(float v, float pixelsPerMm, float& out)
{
    if (!(pixelsPerMm > 0.0f))
        return false;
    out = v / pixelsPerMm;
    return true;
}

bool cyPxToLpinch(float f, float pixelsPerInch, float& out)
{
    // The product is the same for any length unit, so the density check of the millimetre version
    // applies here too.
    return cyPxToLpmm(f, pixelsPerInch, out);
}

bool lpinchToCyPx(float v, float pixelsPerInch, float& out)
{
    return lpmmToCyPx(v, pixelsPerInch, out);
}

bool perInchToPerMm(float x, float& out)
{
    out = x / kMmPerInch;
    return true;
}

bool perMmToPerInch(float x, float& out)
{
    out = x * kMmPerInch;
    return true;
}

bool pixelsPerMm(float s, int pixelType, float& out)
{
    switch (pixelType) {
    // The three pixel types lead to the same density: 254 pixels per inch / 25.4, 10 pixels per mm
    // and 1000 / 100 µm each give 10.
    case 0: out = s / kMmPerInch; return true;
    case 1: out = s; return true;
    case 2: out = 1000.0f / s; return true;
    default: return false;
    }
}

bool pixelsPerInch(float s, int pixelType, float& out)
{
    switch (pixelType) {
    case 0: out = s; return true;
    case 1: out = s * kMmPerInch; return true;
    case 2: out = (1000.0f / s) * kMmPerInch; return true;
    default: return false;
    }
}

bool pixelPitchUm(float s, int pixelType, float& out)
{
    switch (pixelType) {
    // An inch is 25400 µm, so 254 pixels per inch is a pitch of 100 µm.
    case 0: out = 25400.0f / s; return true;
    case 1: out = 1000.0f / s; return true;
    case 2: out = s; return true;
    default: return false;
    }
}

bool freqInUnit(float freq, int unit, float spaceLen, int pixelType, int rows, float& out)
{
    float density = 0.0f;
    switch (unit) {
    case FreqUnits::CyclesPerPixel:
        out = freq;
        return true;
    case FreqUnits::CyclesPerMm:
        // The && keeps density from being used before it is set: an unknown pixel type stops here
        // and out is not written.
        return pixelsPerMm(spaceLen, pixelType, density) && cyPxToLpmm(freq, density, out);
    case FreqUnits::CyclesPerInch:
        return pixelsPerInch(spaceLen, pixelType, density) && cyPxToLpinch(freq, density, out);
    case FreqUnits::LwPerPh:
        return cyPxToLwph(freq, rows, out);
    case FreqUnits::LpPerPh:
        return cyPxToLpph(freq, rows, out);
    default:
        return false;
    }
}

FreqUnits::FreqUnits(QObject* parent)
    : QObject(parent)
{
}

QStringList FreqUnits::names() { return column(&UnitTexts::name); }
QStringList FreqUnits::settingNames() { return column(&UnitTexts::settingName); }
QStringList FreqUnits::abbreviations() { return column(&UnitTexts::abbreviation); }

bool FreqUnits::needsPixelSize(int unit)
{
    return unit == CyclesPerMm || unit == CyclesPerInch;
}

QVariantList FreqUnits::offeredUnits(double spaceLen)
{
    QVariantList out;
    for (int unit = 0; unit < kCount; ++unit) {
        // Without a pixel size the list is 0, 3, 4, so an entry's position no longer equals its
        // unit code.
        if (spaceLen != 0.0 || !needsPixelSize(unit))
            out << unit;
    }
    return out;
}

QStringList FreqUnits::offeredNames(double spaceLen)
{
    QStringList out;
    for (const QVariant& unit : offeredUnits(spaceLen))
        out << QString::fromLatin1(kUnits[unit.toInt()].name);
    return out;
}

int FreqUnits::entryOf(int unit, double spaceLen)
{
    // Searches the offered list because positions shift: unit 3 is entry 3 with a pixel size set
    // but entry 1 without. A missing unit gives -1, which max turns into 0.
    return std::max(0, int(offeredUnits(spaceLen).indexOf(unit)));
}

int FreqUnits::unitOfName(const QString& name)
{
    // Matches the chooser texts exactly; a settings text such as "Cycles/mm" is not among them and
    // gives 0.
    return std::max(0, int(names().indexOf(name)));
}

QString FreqUnits::abbreviationOf(int unit)
{
    return QString::fromLatin1(kUnits[unit >= 0 && unit < kCount ? unit : CyclesPerPixel].abbreviation);
}

double FreqUnits::convert(double freq, int unit, double spaceLen, int pixelType, int rows)
{
    // Pre-loading makes the ignored return value harmless, though a refused figure still comes
    // back rounded to single precision.
    float out = float(freq);
    freqInUnit(float(freq), unit, float(spaceLen), pixelType, rows, out);
    return double(out);
}
