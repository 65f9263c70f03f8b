#pragma once
// Distortion fit of the dot centres: per cent distortion at normalised
// radius t is coef0 + coef1 t + coef2 t^2 + coef3 t^3.
struct SDotDistortion
{
    double coef0 = 0.0;
    double coef1 = 0.0;
    double coef2 = 0.0;
    double coef3 = 0.0;
};
