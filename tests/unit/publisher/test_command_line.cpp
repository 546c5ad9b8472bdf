// Which command lines are one of vostrane's words; every other one is ignored by the run.
#include <gtest/gtest.h>

#include <vector>

#include "publisher/command_line.h"

namespace {

// Puts the program name in front, because commandWord takes a count and an array as main gets
// them. An empty list thus becomes a count of 1.
CommandWord wordOf(std::vector<const char*> args) {
  args.insert(args.begin(), "vostrane");
  return commandWord(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, OnlyAWholeCommandLineOfOneWord) {
  struct {
    std::vector<const char*> args;
    CommandWord word;
  } cases[] = {
      {{"--help"}, CommandWord::help},       {{"-h"}, CommandWord::help},
      {{"/?"}, CommandWord::help},           {{"--version"}, CommandWord::version},
      {{"--check"}, CommandWord::check},     {{}, CommandWord::none},
      {{"--help", "x"}, CommandWord::none},  {{"x", "--check"}, CommandWord::none},
      {{"--HELP"}, CommandWord::none},       {{" --help"}, CommandWord::none},
      {{"/X"}, CommandWord::none},           {{"--check "}, CommandWord::none},
  };
  for (const auto& c : cases) {
    // The brackets make blanks and argument borders visible in a failure message: "--check " shows
    // as [--check ], and two arguments show as [--help][x].
    std::string shown;
    for (const char* arg : c.args) shown += std::string("[") + arg + "]";
    EXPECT_EQ(wordOf(c.args), c.word) << shown;
  }
}

}  // namespace
