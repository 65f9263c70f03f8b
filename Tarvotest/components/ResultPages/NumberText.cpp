/*
 * Formats a double in QString's 'g' form, raising digit counts below one to one.
 */
#include "NumberText.h"

QString sigDigits(double v, int digits)
{
    return QString::number(v, 'g', digits > 0 ? digits : 1);
}
