/*
 * Builds an edge-measurement input already marked with its kind.
 */
#include "MtfInput.h"

MtfInput::MtfInput(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_MTF;
}

MtfInput::~MtfInput() = default;
