#pragma once

namespace ventaro {

// A value rounded to `significantFigures` significant figures for display, in single precision:
// the leading digits kept, the last one rounded half away from zero (for negative values as for
// positive ones); 0 stays 0.
float roundForDisplay(float x, int significantFigures);

}  // namespace ventaro
