/*
 * Carries the grey-chart settings and moves the three exposure values in and out together, in the
 * order lux, aperture, time.
 */
#include "GrayChartInput.h"

GrayChartInput::GrayChartInput(QObject* parent)
    : ObjectBase(parent)
{
}

GrayChartInput::~GrayChartInput()
{
    // Only the pointer is dropped; the array is not freed.
    density = nullptr;  // belongs to the caller
}

void GrayChartInput::setSentity(float lux, float apertureValue, float time)
{
    incidentLux = lux;
    aperture = apertureValue;
    shotTime = time;
}

void GrayChartInput::getSensity(float& lux, float& apertureValue, float& time) const
{
    lux = incidentLux;
    apertureValue = aperture;
    time = shotTime;
}
