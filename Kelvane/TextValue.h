#pragma once
// Small text helpers of the settings library: numbers read from files with
// the C locale, numbers written the way the settings files hold them, and the
// check applied to every name that becomes part of a path.
#include <QString>

namespace kelvane {

// The float of TEXT (C locale, surrounding blanks ignored). A text that is no
// number, "nan", "inf" and values beyond the float range give 0.
float floatFromText(const QString& text);
// The same for doubles.
double doubleFromText(const QString& text);
// The decimal integer of TEXT; no number or a value beyond int gives 0.
int intFromText(const QString& text);

// True when TEXT (surrounding blanks ignored) is a number in the C locale,
// "nan" and "inf" included: a line of a reference file that holds a value.
bool isNumberText(const QString& text);

// %g with six significant digits (235 -> "235", 0.00001 -> "1e-05").
QString numberText(double value);

// A name taken from input may become one path element only: refused when
// empty, ".", ".." or holding "/", "\" or a control character (newline,
// tab ...). The one check for every such name (chart names, image names,
// result prefixes).
bool isSafeName(const QString& name);

} // namespace kelvane
