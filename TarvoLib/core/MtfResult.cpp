/*
 * Builds an edge-measurement result carrying the same kind as its input.
 */
#include "MtfResult.h"

MtfResult::MtfResult(QObject* parent)
    : ObjectBase(parent)
{
    m_method = METHOD_MTF;
}

MtfResult::~MtfResult() = default;
