/*
 * Gives the field-free record its construction and destruction, both left to the base.
 */
#include "MyDistortionOutput.h"

MyDistortionOutput::MyDistortionOutput(QObject* parent)
    : ObjectBase(parent)
{
}

MyDistortionOutput::~MyDistortionOutput() = default;
