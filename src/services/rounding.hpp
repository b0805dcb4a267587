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

// The same text for a slot of `width` characters (blank in front and behind included): a value
// whose text is wider keeps fewer significant figures, never a cut exponent, so it cannot read
// as another number (" 1.2346E+30 " in ten characters is " 1.23E+30 ").
std::string formatForDisplayWithin(float x, int significantFigures, int width);

}  // namespace ventaro
