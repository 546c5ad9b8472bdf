// Which command lines are one of the words that kolvar and vostrane answer instead of a run.
#include "common/command_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program name goes in front as argv[0], so an empty list gives an argc of 1. The vector is a
// copy, and the caller's list stays as written for the failure message.
CommandWord wordOf(std::vector<const char*> args) {
  args.insert(args.begin(), "kolvar");
  return CommandWordOf(static_cast<int>(args.size()), args.data());
}

TEST(CommandWord, OnlyTheExactArgumentAlone) {
  // An empty argument still counts as a second one, so "--check" followed by "" is no command
  // word. Letter case and blanks at either end matter as well.
  struct {
    std::vector<const char*> args;
    CommandWord word;
  } cases[] = {
      {{"--help"}, CommandWord::help},       {{"-h"}, CommandWord::help},
      {{"/?"}, CommandWord::help},           {{"--version"}, CommandWord::version},
      {{"--check"}, CommandWord::check},     {{}, CommandWord::none},
      {{""}, CommandWord::none},             {{"--help", "x"}, CommandWord::none},
      {{"--help", "/N"}, CommandWord::none}, {{"x", "--check"}, CommandWord::none},
      {{"/N", "--check"}, CommandWord::none}, {{"--check", ""}, CommandWord::none},
      {{"--HELP"}, CommandWord::none},       {{"-H"}, CommandWord::none},
      {{" --help"}, CommandWord::none},      {{"--help "}, CommandWord::none},
      {{"--check "}, CommandWord::none},     {{"/X"}, CommandWord::none},
      {{"/I"}, CommandWord::none},           {{"--"}, CommandWord::none},
      {{"-hh"}, CommandWord::none},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets make blanks and empty arguments visible: "--help " is shown as [--help ].
    for (const char* arg : c.args) shown += std::string("[") + arg + "]";
    EXPECT_EQ(wordOf(c.args), c.word) << shown;
  }
}

}  // namespace
