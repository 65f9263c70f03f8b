#pragma once
// Output of the field-of-view measurement (the constructor leaves the kind
// at -1; no meta-object of its own). Angles in radians.
#include "ObjectBase.h"

class FovOutput : public ObjectBase
{
public:
    explicit FovOutput(QObject* parent = nullptr);
    ~FovOutput() override;

    float diagonalFov = 0.0f;
    float horizontalFov = 0.0f;
    float verticalFov = 0.0f;
    int nReserve = 0;
};
