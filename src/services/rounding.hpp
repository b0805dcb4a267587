#pragma once
#include <string>

namespace ventaro {

// A value rounded to `significantFigures` significant figures for display, in single precision:
// the leading digits kept, the last one rounded half away from zero (for negative values as for
// positive ones); 0 stays 0.
float roundForDisplay(float x, int significantFigures);

// The text of a result in the standard number form, rounded to `significantFigures` figures.
// Below the smallest normal single (about 1.2E-38) a float holds fewer than seven digits, and
// the standard form would show the digits of the nearest subnormal instead of the rounded
// value; there the rounded digits are written directly (" 1E-40 ", " 9.1894E-41 "). An
// infinite value is shown as the program's infinity, 9.999E+36.
std::string formatForDisplay(float x, int significantFigures);

}  // namespace ventaro
