/*
 * Checks how numbers are printed, read and rounded. Two tables drive the bulk of it: FormatSingle
 * turns floats into text and ParseNumber turns text into doubles, and each row is compared
 * exactly. ToSingle and RoundWhole are checked at the ties, where the choice of neighbour shows.
 * Values out of range must raise a RuntimeError that carries ErrorCode::overflow. One test
 * switches the process-wide numeric locale, so it has to put the old one back before it ends.
 */
#include "common/number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>

#include "common/error_code.h"

namespace {

struct FormatCase {
  // The literal is rounded to a float before FormatSingle sees it: 16777217.0f is already
  // 16777216, and 9999999.5f is already 10000000, hence its exponent form.
  float value;
  // The first character is the sign's place: a blank for zero and positive values, negative zero
  // included, or a minus.
  const char* text;
};

// The printed form of single-precision values, the boundaries of the fixed form included.
const FormatCase kFormatCases[] = {
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {12.0f, " 12"},
    {2500.0f, " 2500"},
    {1234567.0f, " 1234567"},
    {1234567.5f, " 1234568"},
    {9999999.0f, " 9999999"},
    {9999999.5f, " 1E+07"},
    {10000000.0f, " 1E+07"},
    {12345678.0f, " 1.234568E+07"},
    {16777216.0f, " 1.677722E+07"},
    {16777217.0f, " 1.677722E+07"},
    {100000000.0f, " 1E+08"},
    {12.5f, " 12.5"},
    {0.5f, " .5"},
    {0.05f, " .05"},
    {0.00001234f, " 1.234E-05"},
    {0.0001234f, " .0001234"},
    {1.0f / 3.0f, " .3333333"},
    {2.0f / 3.0f, " .6666667"},
    {-3.0f, "-3"},
    {-0.5f, "-.5"},
    {1000000.0f, " 1000000"},
    {0.1f, " .1"},
    {1e-7f, " .0000001"},
    {1e-8f, " 1E-08"},
    {FLT_MAX, " 3.402823E+38"},
    {-FLT_MAX, "-3.402823E+38"},
    {FLT_MIN, " 1.175494E-38"},
    {FLT_TRUE_MIN, " 1.401298E-45"},
};

TEST(FormatSingle, TableOfValues) {
  for (const FormatCase& row : kFormatCases) {
    EXPECT_EQ(FormatSingle(row.value), row.text) << "value " << row.value;
  }
}

TEST(FormatSingle, LocaleChangesNoByte) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale may overwrite the string it returned.
  std::string saved = previous ? previous : "C";
  // A setlocale that fails leaves the locale unchanged, so the skip below has nothing to restore.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  EXPECT_EQ(FormatSingle(12.5f), " 12.5");
  EXPECT_EQ(FormatSingle(12345678.0f), " 1.234568E+07");
  EXPECT_EQ(ParseNumber("2.5"), 2.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatSingle, InfinityIsAnOverflow) {
  try {
    FormatSingle(INFINITY);
    FAIL() << "nothing raised";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::overflow);
  }
}

struct ParseCase {
  const char* text;
  double value;
};

// Blanks, tabs and line ends are passed over, even inside a number, so "1.5E 2" gives 150. Reading
// stops at the first other character that cannot continue the number: "12-5" gives 12. D works as
// E does, an exponent without digits counts for nothing, and text without a number gives 0, as
// does a value too small for a double.
const ParseCase kParseCases[] = {
    {"", 0},
    {"   ", 0},
    {"abc", 0},
    {"-", 0},
    {".", 0},
    {"E5", 0},
    {"12", 12},
    {"1 2", 12},
    {"   1234567", 1234567},
    {"\t1\r\n2", 12},
    {"+7", 7},
    {"-3.25", -3.25},
    {"- 3", -3},
    {".5", 0.5},
    {"0.05", 0.05},
    {"1E", 1},
    {"1e+", 1},
    {"2D3", 2000},
    {"2d-3", 0.002},
    {"1.5E 2", 150},
    {"3K", 3},
    {"1,000", 1},
    {"1.2.3", 1.2},
    {"12-5", 12},
    {"007", 7},
    {"16777217", 16777217},
    {"1E308", 1e308},
    {"1E-400", 0},
    {"0E999999999999", 0},
    {"000000000000000000000000000000001", 1},
};

TEST(ParseNumber, TableOfTexts) {
  for (const ParseCase& row : kParseCases) {
    EXPECT_EQ(ParseNumber(row.text), row.value) << "text \"" << row.text << "\"";
  }
}

TEST(ParseNumber, BeyondDoubleRangeIsAnOverflow) {
  for (const char* text : {"1E309", "-2D400", "179769313486231590000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000000000000"
                                               "0000000000000000000000000000000000000000",
                           "1E99999999999999999999"}) {
    try {
      ParseNumber(text);
      // Unlike FAIL, this does not leave the test, so the remaining texts are still tried.
      ADD_FAILURE() << "nothing raised for " << text;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code, ErrorCode::overflow) << text;
    }
  }
}

TEST(ToSingle, RoundsToNearestEvenAndOverflowsBeyondFloatRange) {
  // 16777217 lies midway between the floats 16777216 and 16777218; the tie goes to the even
  // significand.
  EXPECT_EQ(ToSingle(16777217.0), 16777216.0f);
  EXPECT_EQ(ToSingle(16777219.0), 16777220.0f);
  EXPECT_EQ(ToSingle(0.1), 0.1f);
  // This double is slightly above FLT_MAX but rounds to it, so a plain comparison with FLT_MAX
  // would raise wrongly.
  EXPECT_EQ(ToSingle(3.4028235e38), FLT_MAX);
  for (double value : {1e39, -1e39, double(INFINITY)}) {
    try {
      ToSingle(value);
      ADD_FAILURE() << "nothing raised for " << value;
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.code, ErrorCode::overflow);
    }
  }
}

// Adding a half and cutting off the fraction would fail here: 2.5 would become 3 instead of 2.
TEST(RoundWhole, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundWhole(0.5f), 0);
  EXPECT_EQ(RoundWhole(1.5f), 2);
  EXPECT_EQ(RoundWhole(2.5f), 2);
  EXPECT_EQ(RoundWhole(-2.5f), -2);
  EXPECT_EQ(RoundWhole(2.4f), 2);
  EXPECT_EQ(RoundWhole(2.6f), 3);
  EXPECT_EQ(RoundWhole(-0.4f), 0);
}

}  // namespace
