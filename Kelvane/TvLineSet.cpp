/*
 * Keeps the wedge type and direction in a "special" element of the settings document. Saving
 * writes one child element for each value as decimal text, and loading looks for the same tag
 * names, so the two methods must change together.
 */
#include "TvLineSet.h"

#include "TextValue.h"

#include <QDomDocument>

TvLineSet::TvLineSet(QObject* parent)
    : BaseSetting(parent)
{
    nSetType = SET_TVLINE;
}

void TvLineSet::setType(int t) { type = t; }
void TvLineSet::setDir(int d) { dir = d; }

TARVORETURN TvLineSet::saveSpecial(QDomDocument& doc)
{
    QDomElement special = doc.createElement(QStringLiteral("special"));
    QDomElement t = doc.createElement(QStringLiteral("tvlineType"));
    t.appendChild(doc.createTextNode(QStringLiteral("%1").arg(type)));
    QDomElement d = doc.createElement(QStringLiteral("tvlineDir"));
    d.appendChild(doc.createTextNode(QStringLiteral("%1").arg(dir)));
    special.appendChild(t);
    special.appendChild(d);
    rootOf(doc).appendChild(special);
    return TARVO_OK;
}

TARVORETURN TvLineSet::loadSpecial(QDomDocument& doc)
{
    // With no root or no "special" element this is a null element; the loop then never runs, both
    // fields keep their values and the result is still TARVO_OK.
    const QDomElement special = doc.documentElement().firstChildElement(QStringLiteral("special"));
    for (QDomNode n = special.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        // Text that is no integer gives 0, and a repeated tag overrides the earlier one.
        if (e.tagName() == QLatin1String("tvlineType"))
            type = kelvane::intFromText(e.text());
        else if (e.tagName() == QLatin1String("tvlineDir"))
            dir = kelvane::intFromText(e.text());
    }
    return TARVO_OK;
}
