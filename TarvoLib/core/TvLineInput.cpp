/*
 * Holds the wedge settings; a write through the Qt property system goes through these setters,
 * while C++ code may also assign the fields.
 */
#include "TvLineInput.h"

TvLineInput::TvLineInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_TVLINE;
}

TvLineInput::~TvLineInput() = default;

void TvLineInput::setType(int t)
{
    type = t;
}

void TvLineInput::setDir(int d)
{
    dir = d;
}

void TvLineInput::setPicHeight(int h)
{
    picHeight = h;
}
