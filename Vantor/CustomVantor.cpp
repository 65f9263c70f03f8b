/*
 * Reports TARVO_OK at once and leaves the caller's output pointer untouched.
 */
#include "CustomVantor.h"

CustomVantor::CustomVantor(QObject* parent)
    : PatchBase(parent)
{
}

TARVORETURN CustomVantor::doAnalysis(ObjectBase** /*ppResult*/)
{
    return TARVO_OK;
}
