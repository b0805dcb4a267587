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
  // A value so small or so large that its scale leaves single precision is shown as it is.
  if (!std::isfinite(scale) || scale == 0.0f || !std::isfinite(scaled)) return x;
  const float rounded = x > 0.0f ? std::floor(scaled + 0.5f) / scale
                                 : std::trunc(scaled - 0.5f) / scale;
  return std::isfinite(rounded) ? rounded : x;
}

}  // namespace ventaro
