#include "services/rounding.hpp"

#include <cmath>

namespace ventaro {

float roundForDisplay(float x, int significantFigures) {
  if (x == 0.0f || !std::isfinite(x)) return x;
  const float magnitude = std::fabs(x);
  // Decimal exponent of the leading digit, from the natural logarithm times log10(e).
  const float exponent = std::floor(std::log(magnitude) * 0.4342944920063019f);
  const float scale = std::pow(10.0f, static_cast<float>(significantFigures) - exponent - 1.0f);
  const float scaled = x * scale;
  if (!std::isfinite(scale) || scale == 0.0f || !std::isfinite(scaled)) {
    // Near the ends of single precision the scale itself leaves the range of a single (a
    // value below about 1E-33 needs a scale above 1E+38): the same rounding in double.
    const double wide = std::pow(
        10.0, static_cast<double>(significantFigures) - static_cast<double>(exponent) - 1.0);
    const double scaledWide = static_cast<double>(x) * wide;
    const double roundedWide =
        x > 0.0f ? std::floor(scaledWide + 0.5) / wide : std::trunc(scaledWide - 0.5) / wide;
    return static_cast<float>(roundedWide);
  }
  const float digits = x > 0.0f ? std::floor(scaled + 0.5f) : std::trunc(scaled - 0.5f);
  // The digits kept are decided in single precision as above; they are scaled back by the
  // power of ten held in double, so that the result is the single nearest to the decimal it
  // stands for. Divided by the single scale (itself rounded when the exponent is large) it can
  // land one unit in the last place off and show as 9.899999E+37 instead of 9.9E+37.
  const double power =
      std::pow(10.0, static_cast<double>(significantFigures) - static_cast<double>(exponent) - 1.0);
  const float rounded = static_cast<float>(static_cast<double>(digits) / power);
  return std::isfinite(rounded) ? rounded : x;
}

}  // namespace ventaro
