/*
 * Tags the record with its kind and holds the input list; the setter copies the pointers, so the
 * records themselves stay shared with the caller.
 */
#include "CustomInput.h"

CustomInput::CustomInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_CUSTOM;
}

CustomInput::~CustomInput() = default;

std::vector<ObjectBase*> CustomInput::inputVec() const
{
    return m_inputVec;
}

void CustomInput::setInputVec(const std::vector<ObjectBase*>& vec)
{
    m_inputVec = vec;
}
