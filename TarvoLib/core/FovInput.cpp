/*
 * Tags the record with its kind; other fields keep their header defaults.
 */
#include "FovInput.h"

FovInput::FovInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_FOV;
}

FovInput::~FovInput() = default;
