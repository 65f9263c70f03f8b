/*
 * Converts between text and numbers and tests names for use in a path. The float reader builds on
 * the double reader, so both reject the same texts before the float range is checked.
 */
#include "TextValue.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace kelvane {

double doubleFromText(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0.0;
    return v;
}

float floatFromText(const QString& text)
{
    const double v = doubleFromText(text);
    // Tested before the cast, because converting a double beyond the float range is undefined.
    // "1e39" therefore gives 0.
    if (std::fabs(v) > double(FLT_MAX))
        return 0.0f;
    return float(v);
}

int intFromText(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

bool isNumberText(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString numberText(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'g', 6);
}

bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The category test adds 0x80 to 0x9f, which the numeric tests miss.
    for (const QChar ch : name) {
        // Separators, and control characters (a newline in a file name
        // breaks every list of files it appears in).
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 0x20 || ch.unicode() == 0x7f
            || ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace kelvane
