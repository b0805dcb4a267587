#include "console/number_format.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace ventaro {
namespace {

// Correctly rounded powers of ten from 1E-45 to 1E+52: every decade a float can fall in, and
// every scale that takes one of them to seven digits.
constexpr int kLowestPower = -45;
constexpr double kPowersOfTen[] = {
    1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33,
    1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20,
    1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,
    1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,
    1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,
    1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,
    1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,
    1e46,  1e47,  1e48,  1e49,  1e50,  1e51,  1e52};

double powerOfTen(int power) {
  return kPowersOfTen[power - kLowestPower];
}

// "00" to "99", so two digits cost one division.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

char* putPair(char* out, std::uint32_t pair) {
  std::memcpy(out, &kDigitPairs[2 * pair], 2);
  return out + 2;
}

char* put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A non-negative integer of up to 192 bits: enough for m * 2^a * 5^b with every a and b that the
// exact rounding below can meet (at most about 2^145).
class WideInteger {
 public:
  explicit WideInteger(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)} {}

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }

  void multiplyByPowerOfFive(int count) {
    constexpr std::uint32_t kFiveToThe13 = 1'220'703'125;  // the largest power of 5 in 32 bits
    for (; count >= 13; count -= 13) multiply(kFiveToThe13);
    std::uint32_t factor = 1;
    for (; count > 0; --count) factor *= 5;
    multiply(factor);
  }

  void shiftLeft(int bits) {
    const int whole = bits / 32;
    const int part = bits % 32;
    for (int i = kLimbs - 1; i >= 0; --i) {
      const std::uint32_t high = i - whole >= 0 ? limbs_[static_cast<std::size_t>(i - whole)] : 0;
      const std::uint32_t low =
          i - whole - 1 >= 0 ? limbs_[static_cast<std::size_t>(i - whole - 1)] : 0;
      limbs_[static_cast<std::size_t>(i)] =
          part == 0 ? high : (high << part) | (low >> (32 - part));
    }
  }

  friend std::strong_ordering operator<=>(const WideInteger& a, const WideInteger& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
      const auto order =
          a.limbs_[static_cast<std::size_t>(i)] <=> b.limbs_[static_cast<std::size_t>(i)];
      if (order != 0) return order;
    }
    return std::strong_ordering::equal;
  }

 private:
  static constexpr int kLimbs = 6;
  std::array<std::uint32_t, kLimbs> limbs_{};
};

// Exactly where magnitude * 10^power lies against n + 1/2. The float is m * 2^q with an integer
// m below 2^24, so twice the scaled value is m * 2^(q+power+1) * 5^power: both sides become
// integers once each negative power moves to the other side.
std::strong_ordering compareWithHalf(std::uint32_t magnitudeBits, int power, std::uint32_t n) {
  const std::uint32_t biased = magnitudeBits >> 23;
  const std::uint32_t fraction = magnitudeBits & 0x7FFFFF;
  // Subnormals have no hidden bit and the exponent of the smallest normal.
  const std::uint32_t m = biased == 0 ? fraction : fraction | 0x800000;
  const int q = biased == 0 ? -149 : static_cast<int>(biased) - 150;
  WideInteger scaled(m);
  WideInteger half(2 * std::uint64_t{n} + 1);
  if (power >= 0)
    scaled.multiplyByPowerOfFive(power);
  else
    half.multiplyByPowerOfFive(-power);
  const int twos = q + power + 1;
  if (twos >= 0)
    scaled.shiftLeft(twos);
  else
    half.shiftLeft(-twos);
  return scaled <=> half;
}

// A float's magnitude rounded to seven significant digits, as the integer d dddddd (1000000 to
// 9999999) and the decimal exponent of its first digit.
struct SevenDigits {
  std::uint32_t digits;
  int exponent;
};

// The magnitude is scaled in double precision by a power of ten into [1E+06, 1E+07) and rounded
// to the nearest integer. The float is exact in double and the table entry is correctly rounded,
// so the scaled value is within 2.3E-09 of the true one: only a fraction within a hair of one
// half can round the wrong way, and that rare case is settled exactly, ties to even as in a
// correctly rounded conversion.
SevenDigits sevenSignificantDigits(std::uint32_t magnitudeBits) {
  const double x = std::bit_cast<float>(magnitudeBits);
  // floor(log10 2^e2) by a fixed-point multiply (exact for every float's e2); the decimal
  // exponent of x is this or one more. Subnormal floats are normal doubles, so e2 is right for
  // them too. Where x lies within rounding of a power of ten the comparison may take the wrong
  // side; the scaled value then rounds to 1E+06 or carries from 1E+07 to it, with the same digits.
  const int binaryExponent = static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52) - 1023;
  int exponent = (binaryExponent * 78913) >> 18;
  exponent += x >= powerOfTen(exponent + 1) ? 1 : 0;
  const double scaled = x * powerOfTen(6 - exponent);
  // Half up by adding one half (exact below 2^24), without a branch on the digits.
  auto n = static_cast<std::uint32_t>(scaled + 0.5);
  const double offset = scaled - n;    // in [-1/2, 1/2), exact
  constexpr double kTieMargin = 1e-6;  // far above the scaling's error, far below any digit
  if (std::fabs(offset) > 0.5 - kTieMargin) [[unlikely]] {
    const std::uint32_t below = offset > 0 ? n : n - 1;
    const auto order = compareWithHalf(magnitudeBits, 6 - exponent, below);
    n = order > 0 || (order == 0 && (below & 1) != 0) ? below + 1 : below;
  }
  // 9999999.5 and its kind carry into the next decade.
  if (n == 10'000'000) {
    n = 1'000'000;
    ++exponent;
  }
  return {n, exponent};
}

// The seven digits of d dddddd as characters in the low seven bytes of a word, first digit in
// the lowest byte (the order they take in memory on a little-endian machine). Built in a
// register: digits stored byte by byte and read back as a word would stall the load.
static_assert(std::endian::native == std::endian::little, "digits are laid out little-endian");
std::uint64_t digitCharacters(std::uint32_t digits) {
  const auto pair = [](std::uint32_t value) {
    std::uint16_t characters;
    std::memcpy(&characters, &kDigitPairs[2 * value], 2);
    return std::uint64_t{characters};
  };
  const std::uint32_t rest = digits % 1'000'000;
  return ('0' + digits / 1'000'000) | pair(rest / 10'000) << 8 | pair(rest / 100 % 100) << 24 |
         pair(rest % 100) << 40;
}

// The first `whole` digit characters, a point, then the others moved up one byte (the seventh
// digit, if kept, becomes the eighth byte).
std::uint64_t pointAfter(std::uint64_t characters, int whole) {
  const std::uint64_t wholeMask = (std::uint64_t{1} << (8 * whole)) - 1;
  return (characters & wholeMask) | std::uint64_t{'.'} << (8 * whole) |
         (characters & ~wholeMask) << 8;
}

char* store(char* out, std::uint64_t characters) {
  std::memcpy(out, &characters, 8);
  return out;
}

// The number without its trailing blank: at most kMaxNumberText - 1 characters, though up to
// kMaxNumberText may be stored (characters go out eight at a time, and the surplus beyond the
// end is left for the next text to overwrite).
char* writeBody(char* out, float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint32_t magnitudeBits = bits & 0x7FFFFFFF;
  constexpr std::uint32_t kInfinityBits = 0x7F800000;
  if (magnitudeBits > kInfinityBits) return put(out, " NaN");
  if (magnitudeBits == kInfinityBits) return put(out, value > 0 ? " Inf" : "-Inf");
  if (magnitudeBits == 0) return put(out, " 0");

  *out++ = (bits >> 31) != 0 ? '-' : ' ';
  const SevenDigits number = sevenSignificantDigits(magnitudeBits);
  const std::uint64_t characters = digitCharacters(number.digits);
  // Significant digits: the trailing zeros are dropped. A '0' byte is zero once the '0' is
  // taken away, so the highest nonzero byte is the last significant digit.
  const std::uint64_t values = characters ^ 0x0030303030303030;
  const int count = (63 - std::countl_zero(values)) / 8 + 1;

  const int exponent = number.exponent;
  // Fixed notation from 1E-04 to below 1E+07, when it needs at most seven decimals.
  if (exponent >= -4 && exponent <= 6 && count - 1 - exponent <= 7) {
    if (exponent < 0) {
      // ".", then -exponent - 1 zeros, then the digits.
      std::memcpy(out, ".000", 4);
      store(out - exponent, characters);
      return out - exponent + count;
    }
    // The integer part is the first exponent + 1 of the seven digits (zeros included); the
    // decimals, if any, follow a point.
    if (count <= exponent + 1) return store(out, characters) + exponent + 1;
    return store(out, pointAfter(characters, exponent + 1)) + count + 1;
  }
  // Exponent notation: d.dddddd, or d alone; every float's decimal exponent (-45 to +38) has
  // two digits.
  out = store(out, pointAfter(characters, 1)) + (count > 1 ? count + 1 : 1);
  out[0] = 'E';
  out[1] = exponent < 0 ? '-' : '+';
  return putPair(out + 2, static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent));
}

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The standard form with at most `significantDigits` (1 to 7) significant digits, for a slot
// too narrow for seven (the memory display). Rare and short: the C library's rounding serves.
std::string formatBodyWithDigits(float value, int significantDigits) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value > 0 ? " Inf" : "-Inf";
  if (value == 0.0f) return " 0";

  const double magnitude = std::fabs(static_cast<double>(value));
  // d.dddddde±XX rounded to the nearest from the exact value of the single; then the trailing
  // zeros of the mantissa dropped.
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

}  // namespace

char* writeNumber(char* out, float value) {
  out = writeBody(out, value);
  *out++ = ' ';
  return out;
}

char* writeNumberInText(char* out, float value) {
  return writeBody(out, value);
}

std::string formatNumber(float value) {
  char text[kMaxNumberText];
  return {text, writeNumber(text, value)};
}

std::string formatNumberInText(float value) {
  char text[kMaxNumberText];
  return {text, writeNumberInText(text, value)};
}

std::string formatNumberInText(float value, int significantDigits) {
  if (significantDigits >= 7) return formatNumberInText(value);
  return formatBodyWithDigits(value, significantDigits);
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
