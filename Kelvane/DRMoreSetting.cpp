/*
 * Keeps the grey-step layout number of a measurement and the built-in density list belonging to
 * it. The number arrives from the chart profile, a setter or the special part of a setting file,
 * and getPatchInfo() turns it into densities. A list that came from a file is compared with the
 * layout after reading, so stepType must be known before densities are filled in.
 */
#include "DRMoreSetting.h"

#include "LogBoth.h"
#include "Logger.h"
#include "SDrPatchInfo.h"
#include "TextValue.h"

#include <QDebug>
#include <QDomDocument>

DRMoreSetting::DRMoreSetting(QObject* parent)
    : BaseSetting(parent)
{
    nSetType = SET_DRMORE;
    incidentLux = 235.0f;
    shotTime = 0.8f;
    aperture = 8.0f;
}

void DRMoreSetting::setStepType(int t)
{
    stepType = t;
    emit stepTypeChanged();
}

// Takes the layout number from the profile by property name. Without a profile, stepType keeps its
// value.
void DRMoreSetting::doExtra()
{
    if (profile)
        stepType = profile->property("patchType").toInt();
}

void DRMoreSetting::inputDensityFromDefault()
{
    FUNCTION_TRACE;
    // No layout chosen: this returns before the list is cleared, so the present densities stay.
    if (stepType < 0) {
        logBoth(LOG_ERROR, QStringLiteral("gray step type not set"));
        return;
    }
    const SDrPatchInfo info = getPatchInfo(stepType);
    // A layout number without a layout has no built-in densities: the list
    // ends empty rather than keeping values of another layout.
    densities.clear();
    if (info.nPatch <= 0 || !info.pDensity) {
        logBoth(LOG_ERROR, QStringLiteral("gray step type not known: %1").arg(stepType));
        return;
    }
    for (int i = 0; i < info.nPatch; ++i) {
        densities.append(info.pDensity[i]);
        qDebug() << "In DRMoreSetting::inputDensityFromDefault i info.pDensity[i]" << i << info.pDensity[i];
    }
}

TARVORETURN DRMoreSetting::read(QString szImgName, QString szRoiFileName)
{
    const TARVORETURN hr = BaseSetting::read(szImgName, szRoiFileName);
    // A failed read, densities that are not built in, or no chosen layout leave nothing to
    // compare.
    if (hr < 0 || densityType != 0 || stepType < 0)
        return hr;
    const SDrPatchInfo info = getPatchInfo(stepType);
    // Layout 1 has 16 steps, so a file listing 12 densities gets the 16 built-in ones instead.
    if (info.nPatch > 0 && densities.size() != info.nPatch) {
        logBoth(LOG_WARN, QStringLiteral("%1/%2: %3 built-in densities for the %4 steps of %5; the type's own list is taken")
                              .arg(szImgName, szRoiFileName)
                              .arg(densities.size())
                              .arg(info.nPatch)
                              .arg(drTypeText(stepType)));
        inputDensityFromDefault();
    }
    return hr;
}

TARVORETURN DRMoreSetting::saveSpecial(QDomDocument& doc)
{
    QDomElement special = doc.createElement(QStringLiteral("special"));
    QDomElement t = doc.createElement(QStringLiteral("grayStepType"));
    t.appendChild(doc.createTextNode(QStringLiteral("%1").arg(stepType)));
    special.appendChild(t);
    rootOf(doc).appendChild(special);
    return TARVO_OK;
}

TARVORETURN DRMoreSetting::loadSpecial(QDomDocument& doc)
{
    // If the special element is absent the loop does not run and stepType is unchanged.
    const QDomElement special = doc.documentElement().firstChildElement(QStringLiteral("special"));
    for (QDomNode n = special.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        if (e.tagName() == QLatin1String("grayStepType")) {
            // A number that names no layout reads as none chosen.
            const int t = kelvane::intFromText(e.text());
            // Text 3 is kept because drTypeText(3) has a name; 9 has none and becomes -1.
            stepType = drTypeText(t).isEmpty() ? -1 : t;
        }
    }
    return TARVO_OK;
}
