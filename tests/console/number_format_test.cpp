#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/reference_number_format.hpp"

namespace ventaro {
namespace {

struct FormatCase {
  float value;
  const char* text;
};
// Test names show the expected text.
inline void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesTheStandardForm) {
  EXPECT_EQ(formatNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumberTest,
    ::testing::Values(
        FormatCase{0.0f, " 0 "}, FormatCase{0.52828f, " .52828 "}, FormatCase{-2.5f, "-2.5 "},
        FormatCase{1024.0f, " 1024 "}, FormatCase{9.999e36f, " 9.999E+36 "},
        FormatCase{9.9e37f, " 9.9E+37 "}, FormatCase{0.00001f, " 1E-05 "},
        FormatCase{0.0001f, " .0001 "}, FormatCase{1.0f / 3.0f, " .3333333 "},
        FormatCase{1.0f / 300.0f, " 3.333333E-03 "}, FormatCase{9999999.0f, " 9999999 "},
        FormatCase{1.0e7f, " 1E+07 "}, FormatCase{123456.7f, " 123456.7 "},
        FormatCase{-0.375f, "-.375 "}, FormatCase{1.4f, " 1.4 "}, FormatCase{53.34f, " 53.34 "},
        FormatCase{-1.5e-10f, "-1.5E-10 "}, FormatCase{-0.0f, " 0 "},
        // Exact ties at the eighth digit go to the even seventh.
        FormatCase{1234567.5f, " 1234568 "}, FormatCase{1234568.5f, " 1234568 "},
        FormatCase{8388607.5f, " 8388608 "}, FormatCase{1000000.5f, " 1000000 "},
        // Rounding that carries into the next decade, and the ends of the range.
        FormatCase{9.9999998e-3f, " .01 "}, FormatCase{9.9999997e-5f, " .0001 "},
        FormatCase{99999997952.0f, " 1E+11 "},
        FormatCase{std::numeric_limits<float>::max(), " 3.402823E+38 "},
        FormatCase{std::numeric_limits<float>::min(), " 1.175494E-38 "},
        FormatCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45 "},
        FormatCase{-1.234e-4f, "-.0001234 "}, FormatCase{1.2345e-4f, " 1.2345E-04 "}));

TEST(FormatNumberTest, AtMostSevenSignificantDigits) {
  EXPECT_EQ(formatNumber(3.14159265f), " 3.141593 ");
  EXPECT_EQ(formatNumber(2.0f / 3.0f), " .6666667 ");
}

TEST(FormatNumberTest, InTextHasNoTrailingBlank) {
  EXPECT_EQ(formatNumberInText(1.3f), " 1.3");
  EXPECT_EQ(formatNumberInText(-2.5f), "-2.5");
}

// Fewer digits round the exact value of the single to the nearest, and the standard form then
// chooses fixed or exponent notation for the digits that remain.
TEST(FormatNumberTest, FewerSignificantDigits) {
  struct Case {
    float value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {1.234567e-12f, 7, " 1.234567E-12"},
      {1.234567e-12f, 5, " 1.2346E-12"},
      {1.234567e-12f, 3, " 1.23E-12"},
      {-9.99999e-13f, 3, "-1E-12"},
      {0.3333333f, 4, " .3333"},
      {123456.7f, 3, " 123000"},
      {2.6f, 1, " 3"},
      {1.0f / 300.0f, 4, " .003333"},
      {0.0f, 3, " 0"},
      {1.4f, 7, " 1.4"},
      {3.4028235e38f, 3, " 3.4E+38"},
      {1.0e-45f, 3, " 1.4E-45"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumberInText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
}

// Values that are not numbers never crash the formatter.
TEST(FormatNumberTest, NonFiniteValuesHaveAText) {
  EXPECT_EQ(formatNumber(std::numeric_limits<float>::infinity()), " Inf ");
  EXPECT_EQ(formatNumber(-std::numeric_limits<float>::infinity()), "-Inf ");
  EXPECT_EQ(formatNumber(std::nanf("")), " NaN ");
  EXPECT_EQ(formatNumber(-std::nanf("")), " NaN ");
}

// ---- The fast formatter against the reference, class by class ----

float fromBits(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

// The float nearest to a decimal text, as the C library reads it.
float nearest(double mantissa, int exponent) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9fe%d", mantissa, exponent);
  return std::strtof(text, nullptr);
}

// Adds a float, its negative, and `ulps` neighbours on each side of both.
void addWithNeighbours(std::vector<float>& values, float value, int ulps = 0) {
  const auto bits = std::bit_cast<std::uint32_t>(std::fabs(value));
  for (int d = -ulps; d <= ulps; ++d) {
    const std::int64_t neighbour = std::int64_t{bits} + d;
    if (neighbour < 0 || neighbour > 0x7F800000) continue;
    const float v = fromBits(static_cast<std::uint32_t>(neighbour));
    values.push_back(v);
    values.push_back(-v);
  }
}

// Compares the two formatters on every value; reports the first few differences and how many.
void expectSameAsReference(const std::vector<float>& values) {
  std::size_t differences = 0;
  for (float v : values) {
    const std::string fast = formatNumber(v);
    const std::string reference = testing::referenceFormatNumber(v);
    if (fast == reference) continue;
    if (++differences <= 10)
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint32_t>(v) << ": \"" << fast
                    << "\" instead of \"" << reference << '"';
  }
  EXPECT_EQ(differences, 0u) << "of " << values.size() << " values";
}

TEST(FormatNumberReference, ZeroAndTheValuesThatAreNotNumbers) {
  std::vector<float> values = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // NaNs of every sign and a spread of payloads.
  for (std::uint32_t payload : {1u, 0x400000u, 0x7FFFFFu, 0x123456u})
    for (std::uint32_t sign : {0u, 0x80000000u})
      values.push_back(fromBits(sign | 0x7F800000 | payload));
  expectSameAsReference(values);
}

// Each power of ten from 1E-45 to 1E+38 and the floats around it: the decade and the switch
// between the two notations turn on these.
TEST(FormatNumberReference, PowersOfTenAndTheirNeighbours) {
  std::vector<float> values;
  for (int e = -45; e <= 38; ++e) addWithNeighbours(values, nearest(1.0, e), 8);
  expectSameAsReference(values);
}

// Values whose eighth digit is a 5: exact ties where the float can hold one, and the floats
// closest to the tie from either side. Their rounding is the hardest to get right, and a 9999999
// in front carries into the next decade.
TEST(FormatNumberReference, RoundingTiesAndCarriesInEveryDecade) {
  std::vector<float> values;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> sevenDigits(1'000'000, 9'999'999);
  for (int e = -45; e <= 38; ++e) {
    addWithNeighbours(values, nearest(9.9999995, e), 3);
    addWithNeighbours(values, nearest(9.9999985, e), 3);
    addWithNeighbours(values, nearest(1.0000005, e), 3);
    for (int i = 0; i < 200; ++i)
      addWithNeighbours(values, nearest((sevenDigits(random) + 0.5) / 1e6, e), 2);
  }
  // Halves above a million are exact ties of eight digits.
  for (std::uint32_t n = 1'000'000; n < 8'388'608; n += 97) values.push_back(n + 0.5f);
  expectSameAsReference(values);
}

// Around each place where the layout changes: the decades from 1E-06 to 1E+08 with one to seven
// significant digits, so that every decimal count meets the fixed-notation limits.
TEST(FormatNumberReference, FixedAndExponentNotationSwitches) {
  std::vector<float> values;
  for (int e = -7; e <= 8; ++e)
    for (double mantissa : {1.0, 1.2, 1.23, 1.234, 1.2345, 1.23456, 1.234567, 9.999999, 9.9999999})
      addWithNeighbours(values, nearest(mantissa, e), 3);
  expectSameAsReference(values);
}

// The subnormal range, where the digits come from fewer bits, and both ends of the normal range.
TEST(FormatNumberReference, SubnormalsAndTheEndsOfTheRange) {
  std::vector<float> values;
  for (std::uint32_t bits = 1; bits <= 4096; ++bits) addWithNeighbours(values, fromBits(bits));
  for (std::uint32_t bits = 0x800000 - 4096; bits < 0x800000; ++bits)
    addWithNeighbours(values, fromBits(bits));
  for (std::uint32_t bits = 1; bits < 0x800000; bits <<= 1)
    addWithNeighbours(values, fromBits(bits), 2);
  for (std::uint32_t bits = 0x800000; bits < 0x800000 + 4096; ++bits)
    addWithNeighbours(values, fromBits(bits));
  addWithNeighbours(values, std::numeric_limits<float>::max(), 4096);
  expectSameAsReference(values);
}

// A few million bit patterns from a fixed seed: every class at its natural frequency.
TEST(FormatNumberReference, RandomBitPatterns) {
  std::mt19937 random(0x5eed);
  std::vector<float> values(3'000'000);
  for (float& v : values) v = fromBits(static_cast<std::uint32_t>(random()));
  expectSameAsReference(values);
}

// The buffer form writes the same text, returns its end, and stores nothing past
// kMaxNumberText characters even when it copies digits in fixed-size runs.
TEST(WriteNumberTest, StaysWithinItsRoomAndMatchesTheText) {
  std::vector<float> values;
  for (int e = -45; e <= 38; ++e)
    for (double mantissa : {1.0, 1.234567, 9.999999, 1.5, 1.23})
      addWithNeighbours(values, nearest(mantissa, e), 1);
  values.push_back(std::nanf(""));
  values.push_back(std::numeric_limits<float>::infinity());
  for (float v : values) {
    char buffer[kMaxNumberText + 8];
    std::memset(buffer, '#', sizeof buffer);
    const char* end = writeNumber(buffer, v);
    ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), formatNumber(v));
    EXPECT_EQ(std::string(buffer + kMaxNumberText, 8), std::string(8, '#')) << formatNumber(v);

    std::memset(buffer, '#', sizeof buffer);
    end = writeNumberInText(buffer, v);
    ASSERT_EQ(std::string(static_cast<const char*>(buffer), end), formatNumberInText(v));
    EXPECT_EQ(std::string(buffer + kMaxNumberText, 8), std::string(8, '#')) << formatNumber(v);
  }
}

struct ParseCase {
  const char* text;
  ParsedNumber::Status status;
  float value;
  bool whole;
};
inline void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  const ParsedNumber parsed = parseLeadingNumber(c.text);
  EXPECT_EQ(parsed.status, c.status) << c.text;
  EXPECT_FLOAT_EQ(parsed.value, c.value) << c.text;
  EXPECT_EQ(parsed.wholeText, c.whole) << c.text;
}

using S = ParsedNumber::Status;
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumberTest,
    ::testing::Values(ParseCase{"2.5", S::ok, 2.5f, true},
                      ParseCase{"  -2 .5 ", S::ok, -2.5f, true},
                      ParseCase{"2.5e1", S::ok, 25.0f, true}, ParseCase{"1D2", S::ok, 100.0f, true},
                      ParseCase{".5", S::ok, 0.5f, true}, ParseCase{"+7", S::ok, 7.0f, true},
                      ParseCase{"12abc", S::ok, 12.0f, false}, ParseCase{"3e", S::ok, 3.0f, false},
                      ParseCase{"abc", S::none, 0.0f, false}, ParseCase{"", S::none, 0.0f, false},
                      ParseCase{"e", S::none, 0.0f, false}, ParseCase{"end", S::none, 0.0f, false},
                      ParseCase{"-", S::none, 0.0f, false}, ParseCase{".", S::none, 0.0f, false},
                      ParseCase{"1e999", S::overflow, 0.0f, true},
                      ParseCase{"-4e38", S::overflow, 0.0f, true},
                      ParseCase{"1e-999", S::ok, 0.0f, true}));

TEST(ParseNumberTest, LeadingValueIsZeroWithoutANumber) {
  EXPECT_EQ(leadingNumberValue("M3"), 0.0f);
  EXPECT_EQ(leadingNumberValue("1e999"), 0.0f);
  EXPECT_EQ(leadingNumberValue("42 apples"), 42.0f);
}

}  // namespace
}  // namespace ventaro
