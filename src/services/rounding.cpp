#include "services/rounding.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "console/number_format.hpp"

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

std::string formatForDisplay(float x, int significantFigures) {
  if (std::isinf(x)) x = std::copysign(9.999e36f, x);
  const float rounded = roundForDisplay(x, significantFigures);
  if (rounded == 0.0f || !(std::fabs(rounded) < std::numeric_limits<float>::min()))
    return formatNumber(rounded);
  // The decimal digits of the value rounded in double, laid out as the standard exponent form:
  // sign or blank, the digits without trailing zeros, "E", the signed two-digit exponent.
  // A subnormal holds its value only to a few digits: its steps are 2^-149 (1.4E-45) apart
  // whatever its size, and a value computed there may be a few steps off. It shows no figure
  // whose unit is below eight steps. Within that, the shortest decimal that reads back as the
  // same single is the value typed (1E-40 is stored as 9.999946E-41); failing that, the value
  // rounded to the figures it holds.
  const double step = std::ldexp(1.0, -149);
  const int leading = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(x)))));
  int held = significantFigures;
  while (held > 1 && std::pow(10.0, leading - held + 1) < 8.0 * step) --held;
  char digits[32];
  for (int figures = 1; figures <= held; ++figures) {
    std::snprintf(digits, sizeof digits, "%.*e", figures - 1, static_cast<double>(x));
    if (std::strtof(digits, nullptr) == x) break;
  }
  std::string text(digits);
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  if (mantissa.front() != '-') mantissa.insert(mantissa.begin(), ' ');
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d ", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + tail;
}

std::string formatForDisplayWithin(float x, int significantFigures, int width) {
  std::string text = formatForDisplay(x, significantFigures);
  if (!std::isfinite(x)) x = std::copysign(9.999e36f, x);
  for (int figures = significantFigures - 1; static_cast<int>(text.size()) > width && figures >= 1;
       --figures)
    text = formatNumberInText(roundForDisplay(x, figures), figures) + ' ';
  // Even one figure is too wide: the blank behind goes first.
  if (static_cast<int>(text.size()) > width && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace ventaro
