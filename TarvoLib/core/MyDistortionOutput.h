#pragma once
// Distortion record kept with the record set; no fields, no algorithm uses
// it. The constructor leaves the kind at -1.
#include "ObjectBase.h"

class MyDistortionOutput : public ObjectBase
{
    Q_OBJECT
public:
    explicit MyDistortionOutput(QObject* parent = nullptr);
    ~MyDistortionOutput() override;
};
