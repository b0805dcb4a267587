#include "console/number_format.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ventaro {
namespace {

std::string formatBody(float value, int significantDigits) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
  if (value == 0.0f) return " 0";

  const double magnitude = std::fabs(static_cast<double>(value));
  // At most seven significant digits, d.dddddde±XX rounded to the nearest from the exact value
  // of the single; then drop the trailing zeros of the mantissa.
  const int wanted = std::clamp(significantDigits, 1, 7);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", wanted - 1, magnitude);
  std::string digits;
  digits.push_back(buffer[0]);
  const char* exponentAt = std::strchr(buffer, 'e');
  if (wanted > 1) digits.append(static_cast<const char*>(buffer) + 2, exponentAt);
  const int exponent = std::atoi(exponentAt + 1);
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
  return body;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string formatNumber(float value) {
  return formatBody(value, 7) + ' ';
}

std::string formatNumberInText(float value) {
  return formatBody(value, 7);
}

std::string formatNumberInText(float value, int significantDigits) {
  return formatBody(value, significantDigits);
}

ParsedNumber parseLeadingNumber(std::string_view text) {
  // Gather the characters of the number, skipping blanks, in the shape
  // [sign] digits [. digits] [E|D [sign] digits].
  std::string number;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  auto take = [&] {
    number.push_back(text[i]);
    ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) take();
  bool mantissaDigits = false;
  for (skipBlanks(); i < text.size() && isDigit(text[i]); skipBlanks()) {
    take();
    mantissaDigits = true;
  }
  if (i < text.size() && text[i] == '.') {
    take();
    for (skipBlanks(); i < text.size() && isDigit(text[i]); skipBlanks()) {
      take();
      mantissaDigits = true;
    }
  }
  ParsedNumber result;
  if (!mantissaDigits) return result;

  // An exponent counts only when digits follow it.
  const std::size_t beforeExponent = i;
  const std::size_t numberBeforeExponent = number.size();
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    number.push_back('e');
    ++i;
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) take();
    bool exponentDigits = false;
    for (skipBlanks(); i < text.size() && isDigit(text[i]); skipBlanks()) {
      take();
      exponentDigits = true;
    }
    if (!exponentDigits) {
      i = beforeExponent;
      number.resize(numberBeforeExponent);
    }
  }
  skipBlanks();
  result.wholeText = i == text.size();

  errno = 0;
  const double value = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
    result.status = ParsedNumber::Status::overflow;
    return result;
  }
  result.status = ParsedNumber::Status::ok;
  result.value = static_cast<float>(value);
  return result;
}

float leadingNumberValue(std::string_view text) {
  return parseLeadingNumber(text).value;
}

}  // namespace ventaro
