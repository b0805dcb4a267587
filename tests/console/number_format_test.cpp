#include "console/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    ::testing::Values(FormatCase{0.0f, " 0 "}, FormatCase{0.52828f, " .52828 "},
                      FormatCase{-2.5f, "-2.5 "}, FormatCase{1024.0f, " 1024 "},
                      FormatCase{9.999e36f, " 9.999E+36 "}, FormatCase{9.9e37f, " 9.9E+37 "},
                      FormatCase{0.00001f, " 1E-05 "}, FormatCase{0.0001f, " .0001 "},
                      FormatCase{1.0f / 3.0f, " .3333333 "},
                      FormatCase{1.0f / 300.0f, " 3.333333E-03 "},
                      FormatCase{9999999.0f, " 9999999 "}, FormatCase{1.0e7f, " 1E+07 "},
                      FormatCase{123456.7f, " 123456.7 "}, FormatCase{-0.375f, "-.375 "},
                      FormatCase{1.4f, " 1.4 "}, FormatCase{53.34f, " 53.34 "},
                      FormatCase{-1.5e-10f, "-1.5E-10 "}));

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
  EXPECT_EQ(formatNumber(std::nanf("")), " NaN ");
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
