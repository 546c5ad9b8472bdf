/*
 * Checks how belkun's command line is taken apart: a raw tail into parameters, parameters into
 * settings, and a host file call with its path. readParameters returns only the invalid letter, if
 * any, and leaves its results in sortOrder, wideForm and searchPattern of namespace belkun. These
 * outlive a call, so the tests read them right after it.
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
  // Letters count in either case and are applied left to right, so the last sort letter wins:
  // "-NS" sorts by size, "-TN" by name. W is independent of the order, and a later path replaces
  // an earlier one.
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
  // Each row starts from what the row before left behind, so it also shows that a call resets the
  // settings: "-" must give SortOrder::none just after a row that set bySize.
  for (const OptionCase& c : cases) {
    EXPECT_EQ(belkun::readParameters(c.parameters), std::nullopt);
    EXPECT_EQ(belkun::sortOrder, c.sortOrder);
    EXPECT_EQ(belkun::wideForm, c.wideForm);
    EXPECT_EQ(belkun::searchPattern, c.path);
  }
}

TEST(ReadParameters, InvalidLetterAsTypedStopsTheReading) {
  // A lone "-" is accepted above, but in "--" the second dash is read as a letter and reported.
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
  // Empty or blank arguments yield no parameter. The literal is broken after \x01 because the hex
  // escape would otherwise take in the d.
  EXPECT_EQ(belkun::splitCommandTail({"-n  a\tb", "",
                                      "c\x01"
                                      "d",
                                      " "}),
            (std::vector<std::string>{"-n", "a", "b", "c", "d"}));
}

// The path after --resolve or --send is the one argument as given, whatever bytes it holds;
// only the word as the whole first argument makes such a call.
TEST(HostFileCallOf, TakesThePathWhole) {
  using belkun::HostFileRequest;
  // No request means an ordinary command line. A request without a path means the word came with
  // no argument or more than one, while an empty argument still counts as a path.
  const struct {
    std::vector<std::string> arguments;
    std::optional<HostFileRequest> request;
    std::optional<std::string> path;
  } cases[] = {
      {{"--resolve", "GAMES\\CHESS.ZIP"}, HostFileRequest::resolve, "GAMES\\CHESS.ZIP"},
      {{"--send", "a b\tc\nd\x1b"}, HostFileRequest::send, "a b\tc\nd\x1b"},
      {{"--send", ""}, HostFileRequest::send, ""},
      {{"--resolve"}, HostFileRequest::resolve, std::nullopt},
      {{"--send", "A", "B"}, HostFileRequest::send, std::nullopt},
      {{"--resolve A"}, std::nullopt, std::nullopt},
      {{"-N", "--resolve", "A"}, std::nullopt, std::nullopt},
      {{"--RESOLVE", "A"}, std::nullopt, std::nullopt},
      {{}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<belkun::HostFileCall> call = belkun::hostFileCallOf(c.arguments);
    // Stops the test on a mismatch, so that c.request holds a value wherever it is dereferenced
    // below.
    ASSERT_EQ(call.has_value(), c.request.has_value()) << testing::PrintToString(c.arguments);
    if (!call) continue;
    EXPECT_EQ(call->request, *c.request) << testing::PrintToString(c.arguments);
    EXPECT_EQ(call->path, c.path) << testing::PrintToString(c.arguments);
  }
}

}  // namespace
