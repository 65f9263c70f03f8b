#pragma once
// Numbers written for the operator with a fixed count of significant digits
// or decimals, always in the C locale (a point, never a comma).
#include <QString>

// V with at most DIGITS significant digits in the shortest form: 3.456 with
// 2 gives "3.5", 10 gives "10", 0.01234 gives "0.012", 123 gives "1.2e+02".
// An infinite or undefined value gives "inf", "-inf" or "nan".
QString sigDigits(double v, int digits);
