#pragma once
// Frequency units of MTF results and the pixel-size units of the settings.
// Every frequency of the edge algorithm is in cycles per pixel; the pages
// show it in the unit the operator picks:
//   0 cycles/pixel, 1 line pairs per mm, 2 line pairs per inch,
//   3 line widths per picture height (f x 2H), 4 line pairs per picture
//   height (f x H), with H the row count of the analysed picture.
// The pixel size is spaceLen with pixelType 0 pixels per inch, 1 pixels per
// millimetre, 2 the pitch in micrometres.
// Each conversion writes OUT and returns true, or refuses (false) and leaves
// OUT as it was: callers pre-load OUT with the value to be converted.

#include <QObject>
#include <QStringList>
#include <QVariantList>

bool cyPxToLwph(float f, int h, float& out);
bool lwphToCyPx(float v, int h, float& out);
bool cyPxToLpph(float f, int h, float& out);
bool lpphToCyPx(float v, int h, float& out);
bool cyPxToLpmm(float f, float pixelsPerMm, float& out);
bool lpmmToCyPx(float v, float pixelsPerMm, float& out);
bool cyPxToLpinch(float f, float pixelsPerInch, float& out);
bool lpinchToCyPx(float v, float pixelsPerInch, float& out);
bool perInchToPerMm(float x, float& out);
bool perMmToPerInch(float x, float& out);
bool pixelsPerMm(float spaceLen, int pixelType, float& out);
bool pixelsPerInch(float spaceLen, int pixelType, float& out);
bool pixelPitchUm(float spaceLen, int pixelType, float& out);

// FREQ (cycles per pixel) in the unit code UNIT (0-4 as above) for a picture
// of ROWS rows and the pixel size SPACELEN / PIXELTYPE, written to OUT; a
// refused conversion (no pixel size, no rows, an unknown unit) leaves OUT.
bool freqInUnit(float freq, int unit, float spaceLen, int pixelType, int rows, float& out);

// The frequency units as the pages offer them, for QML (singleton
// "FreqUnits" of "com.FreqUnits" 1.0) and C++ alike: their codes, the texts
// of each code, the units a chooser offers and the conversion of a figure.
// Every list of texts is indexed by the unit code.
class FreqUnits : public QObject
{
    Q_OBJECT
    // Texts of the unit chooser above an MTF table ("Cycle/Pixel" ...).
    Q_PROPERTY(QStringList names READ names CONSTANT)
    // Texts of the unit menu of the display settings ("Cycles/pixel" ...).
    Q_PROPERTY(QStringList settingNames READ settingNames CONSTANT)
    // Short texts behind a figure ("Cy/Pxl" ...).
    Q_PROPERTY(QStringList abbreviations READ abbreviations CONSTANT)

public:
    enum Unit { CyclesPerPixel = 0, CyclesPerMm = 1, CyclesPerInch = 2, LwPerPh = 3, LpPerPh = 4 };
    Q_ENUM(Unit)
    static constexpr int kCount = 5;

    explicit FreqUnits(QObject* parent = nullptr);

    static QStringList names();
    static QStringList settingNames();
    static QStringList abbreviations();

    // Units 1 and 2 need the physical size of a pixel.
    Q_INVOKABLE static bool needsPixelSize(int unit);
    // The unit codes a chooser offers, in order: every unit while a pixel
    // size is set (SPACELEN not 0), otherwise those that need none.
    Q_INVOKABLE static QVariantList offeredUnits(double spaceLen);
    // The chooser texts of offeredUnits(SPACELEN).
    Q_INVOKABLE static QStringList offeredNames(double spaceLen);
    // The chooser entry that shows UNIT; a unit the chooser lacks (or no
    // unit at all) shows as the first entry, cycles per pixel, which is
    // also what its figures stay in.
    Q_INVOKABLE static int entryOf(int unit, double spaceLen);
    // The unit code of a chooser text; an unknown text is cycles per pixel.
    Q_INVOKABLE static int unitOfName(const QString& name);
    // The short text of UNIT; an unknown unit gives that of cycles per pixel.
    Q_INVOKABLE static QString abbreviationOf(int unit);
    // FREQ (cycles per pixel) in UNIT as freqInUnit converts it; a refused
    // conversion returns FREQ itself.
    Q_INVOKABLE static double convert(double freq, int unit, double spaceLen, int pixelType, int rows);
};
