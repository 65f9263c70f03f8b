/*
 * Builds an empty result record; the constructor adds nothing to the defaults.
 */
#include "FovOutput.h"

FovOutput::FovOutput(QObject* parent)
    : ObjectBase(parent)
{
}

FovOutput::~FovOutput() = default;
