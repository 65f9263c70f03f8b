/*
 * Supplies the SFRplus values that replace the inherited densities and standard colours on
 * request. The constructor only sets the type, so neither list is filled here until its input
 * method is called.
 */
#include "SFRplusSetting.h"

namespace {

// The chart's colours row by row as red, green, blue.
const double kColorRgb[20][3] = {
    {99, 124, 155}, {162, 45, 61}, {97, 146, 80}, {48, 65, 153}, {96, 107, 73},
    {127, 128, 172}, {62, 133, 165}, {175, 80, 146}, {223, 195, 49}, {130, 186, 175},
    {103, 80, 66}, {184, 149, 129}, {165, 188, 72}, {216, 162, 54}, {199, 127, 51},
    {140, 146, 158}, {150, 140, 128}, {79, 94, 175}, {176, 82, 98}, {94, 58, 106}};

} // namespace

SFRplusSetting::SFRplusSetting(QObject* parent)
    : MySetting(parent)
{
    nSetType = SET_SFRPLUS;
}

void SFRplusSetting::setRoichoice(int v) { roichoice = v; }
void SFRplusSetting::setRoiDir(int v) { roiDir = v; }
void SFRplusSetting::setLayType(int v) { layType = v; }

void SFRplusSetting::inputDensityFromDefault()
{
    // The list is deliberately not in order of density: the highest value, 3.1, is at index 9.
    // Sorting it would break the link between index and patch.
    densities = {0.82f, 0.94f, 1.52f, 1.19f, 0.62f, 2.59f, 0.1f, 0.37f, 0.23f, 3.1f,
                 1.95f, 0.45f, 0.16f, 0.3f, 2.23f, 0.72f, 1.72f, 1.06f, 1.35f, 0.54f};
}

void SFRplusSetting::inputStdColorFromDefault()
{
    // Stored blue, green, red like every colour list of the libraries.
    QVector<cv::Scalar> colors;
    // The first colour, red 99, green 124, blue 155, is stored as (155, 124, 99, 0).
    for (const auto& c : kColorRgb)
        colors.append(cv::Scalar(c[2], c[1], c[0], 0));
    stdColors = colors;
}

TARVORETURN SFRplusSetting::loadSpecial(QDomDocument&) { return TARVO_OK; }
TARVORETURN SFRplusSetting::saveSpecial(QDomDocument&) { return TARVO_OK; }
