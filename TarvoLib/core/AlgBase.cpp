/*
 * Hands out the record held in m_pOut without giving up or copying the pointer.
 */
#include "AlgBase.h"

ObjectBase* AlgBase::getOutput()
{
    return m_pOut;
}
