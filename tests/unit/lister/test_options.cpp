/*
 * Feeds parameter lists to the reader and checks what each call leaves behind: the sort order,
 * wide flag and search pattern are namespace variables, while the return value is empty on success
 * or holds the rejected letter. Splitting raw text into parameters is checked on its own.
 */
#include "lister/options.h"

#include <gtest/gtest.h>

using belkun::SortOrder;

namespace {

struct OptionCase {
  std::vector<std::string> parameters;
  SortOrder sortOrder;
  bool wideForm;
  std::string path;
};

TEST(ReadParameters, OptionsAndPath) {
  const OptionCase cases[] = {
      {{}, SortOrder::none, false, ""},
      {{"-W", "-N"}, SortOrder::byName, true, ""},
      {{"-wn"}, SortOrder::byName, true, ""},
      {{"-NW"}, SortOrder::byName, true, ""},
      {{"-NS"}, SortOrder::bySize, false, ""},
      {{"-NT"}, SortOrder::byTime, false, ""},
      {{"-TN"}, SortOrder::byName, false, ""},
      {{"-t", "-s"}, SortOrder::bySize, false, ""},
      {{"-"}, SortOrder::none, false, ""},
      {{"FIRST", "-n", "second\\*.*"}, SortOrder::byName, false, "second\\*.*"},
  };
  // The variables outlive each call, so the rows also check the reset: "-NW" turns the wide form
  // on and "-NS" right after it expects false. The last order letter wins, as does the last path.
  for (const OptionCase& c : cases) {
    EXPECT_EQ(belkun::readParameters(c.parameters), std::nullopt);
    EXPECT_EQ(belkun::sortOrder, c.sortOrder);
    EXPECT_EQ(belkun::wideForm, c.wideForm);
    EXPECT_EQ(belkun::searchPattern, c.path);
  }
}

TEST(ReadParameters, InvalidLetterAsTypedStopsTheReading) {
  const std::pair<std::vector<std::string>, char> cases[] = {
      {{"-nx"}, 'x'}, {{"-nX"}, 'X'}, {{"-N3"}, '3'}, {{"--"}, '-'}, {{"-n", "-q", "-z"}, 'q'},
  };
  for (const auto& [parameters, letter] : cases) {
    EXPECT_EQ(belkun::readParameters(parameters), letter);
  }
}

TEST(ReadParameters, ParametersAreCutTo79Characters) {
  std::string path(79, 'A');
  EXPECT_EQ(belkun::readParameters({path + "BCD"}), std::nullopt);
  EXPECT_EQ(belkun::searchPattern, path);
  // The invalid letter at position 80 is never looked at.
  EXPECT_EQ(belkun::readParameters({"-" + std::string(78, 'N') + "x"}), std::nullopt);
}

TEST(SplitCommandTail, SplitsAtBlanksAndControlCharacters) {
  // "c\x01" and "d" are separate literals because d is a hex digit: joined, the escape would read
  // as \x01d. Empty and blank elements yield no parameter.
  EXPECT_EQ(belkun::splitCommandTail({"-n  a\tb", "",
                                      "c\x01"
                                      "d",
                                      " "}),
            (std::vector<std::string>{"-n", "a", "b", "c", "d"}));
}

}  // namespace
