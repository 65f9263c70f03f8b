/*
 * Tags the record with its kind; setting the patch count resizes neither densityVec nor patchVec.
 */
#include "DynamicRangeInput.h"

DynamicRangeInput::DynamicRangeInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_DR;
}

DynamicRangeInput::~DynamicRangeInput() = default;

void DynamicRangeInput::setPatches(int p)
{
    patches = p;
}
