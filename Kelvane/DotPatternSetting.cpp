/*
 * Marks the setting as dot pattern; loading and saving special values succeed without doing
 * anything.
 */
#include "DotPatternSetting.h"

DotPatternSetting::DotPatternSetting(QObject* parent)
    : BaseSetting(parent)
{
    nSetType = SET_DOTPATTERN;
}

TARVORETURN DotPatternSetting::loadSpecial(QDomDocument&) { return TARVO_OK; }
TARVORETURN DotPatternSetting::saveSpecial(QDomDocument&) { return TARVO_OK; }
