/*
 * Translates a chart family number into its enum key.
 */
#include "TestClass.h"

#include <QMetaEnum>

QString TestClass::familyKey(int type)
{
    const QMetaEnum keys = QMetaEnum::fromType<testEnum>();
    // Keys are indexed from 0 but values start at -1, so 5 is at position 6.
    const int position = type + 1;
    if (position < 0 || position >= keys.keyCount())
        return QString();
    return QString::fromLatin1(keys.key(position));
}
