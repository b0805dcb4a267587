#pragma once
// The console's single-precision number text, and its reading of numbers from typed text.
#include <cstddef>
#include <string>
#include <string_view>

namespace ventaro {

// The longest text of the standard form, trailing blank included: "-1.234567E-38 ".
inline constexpr std::size_t kMaxNumberText = 14;

// The standard number form: a minus sign or a blank in front, at most seven significant digits,
// no zero before the point of a number below 1 (" .52828 "), and a blank behind. Magnitudes from
// 1E-04 to below 1E+07 are written in fixed notation when that takes at most seven digits after
// the point; others as mantissa, "E", sign and two exponent digits (" 9.999E+36 ", " 1E-05 ").
std::string formatNumber(float value);

// The same form without the trailing blank, for numbers written inside a text.
std::string formatNumberInText(float value);

// The same form rounded to at most `significantDigits` significant digits (1 to 7), for a slot
// too narrow for seven; without the trailing blank.
std::string formatNumberInText(float value, int significantDigits);

// The same two forms written straight into a caller's buffer, which has room for kMaxNumberText
// characters; each returns the end of what it wrote. No allocation, no C library formatting:
// this is the form for writing many numbers.
char* writeNumber(char* out, float value);
char* writeNumberInText(char* out, float value);

struct ParsedNumber {
  enum class Status { none, ok, overflow };
  Status status = Status::none;
  float value = 0.0f;      // 0 unless status is ok
  bool wholeText = false;  // the number took the whole text (blanks aside)
};

// Reads the number at the start of a text: blanks anywhere are ignored; sign, digits, point and
// an exponent ("E" or "D") as usual. A text with no number gives status none and 0. A number too
// large for single precision gives status overflow and 0: typed text never yields an infinity.
ParsedNumber parseLeadingNumber(std::string_view text);

// The value of the number at the start of a text, 0 when there is none or it overflows.
float leadingNumberValue(std::string_view text);

}  // namespace ventaro
