/*
 * Marks the setting as SET_SFR; its load and save hooks report success without touching the
 * document.
 */
#include "SFRSetting.h"

SFRSetting::SFRSetting(QObject* parent)
    : BaseSetting(parent)
{
    nSetType = SET_SFR;
}

TARVORETURN SFRSetting::loadSpecial(QDomDocument&) { return TARVO_OK; }
TARVORETURN SFRSetting::saveSpecial(QDomDocument&) { return TARVO_OK; }
