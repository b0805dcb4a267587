#pragma once
// The number format as the console first wrote it, through the C library's "%.6e": slow, but
// its digits and rounding are the C library's own exact decimal conversion. It is kept here as
// the reference that the console's fast formatter must match byte for byte, for every float.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ventaro::testing {

// The standard number form with its trailing blank, exactly as formatNumber must write it.
inline std::string referenceFormatNumber(float value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value > 0 ? " Inf " : "-Inf ";
  if (value == 0.0f) return " 0 ";

  const double magnitude = std::fabs(static_cast<double>(value));
  // Seven significant digits: d.dddddde±XX; then drop the trailing zeros of the mantissa.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
  std::string digits;
  digits.push_back(buffer[0]);
  digits.append(buffer + 2, 6);
  const int exponent = std::atoi(buffer + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string body = value < 0 ? "-" : " ";
  const int decimalsNeeded = count - 1 - exponent;  // digits after the point in fixed form
  const bool fixed = exponent >= -4 && exponent <= 6 && decimalsNeeded <= 7;
  if (fixed) {
    if (exponent < 0) {
      body += '.';
      body.append(static_cast<std::size_t>(-exponent - 1), '0');
      body += digits;
    } else if (count <= exponent + 1) {
      body += digits;
      body.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      body.append(digits, 0, static_cast<std::size_t>(exponent + 1));
      body += '.';
      body.append(digits, static_cast<std::size_t>(exponent + 1));
    }
  } else {
    body += digits[0];
    if (count > 1) {
      body += '.';
      body.append(digits, 1);
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    body += exponentText;
  }
  return body + ' ';
}

}  // namespace ventaro::testing
