// The console of an unattended run: the probe program with standard output and input piped.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/test_support.h"

namespace {

using testing_support::program;
using testing_support::runProgram;
using testing_support::TempDir;

std::string runProbe(const std::vector<std::string>& args, const std::string& input,
                     int expectedStatus = 0) {
  TempDir directory;
  const auto result = runProgram(program("console_probe"), args, directory.path(), input);
  EXPECT_EQ(result.status, expectedStatus);
  return result.output;
}

TEST(ConsoleLog, KeysFromPipedInput) {
  struct Case {
    std::string input;
    std::string keys;  // the KEY lines of the log
  };
  const Case cases[] = {
      {"", ""},
      {"ab", "KEY 61\nKEY 62\n"},
      {"\x1b[A\x1bOP\x1b[6~q", "KEY 00 48\nKEY 00 3B\nKEY 00 51\nKEY 71\n"},
      {"\x7f\x08\xc3\xa9", "KEY 08\nKEY 08\nKEY 82\n"},
      {"x\r\ny\nz\r", "KEY 78\nKEY 0D\nKEY 79\nKEY 0D\nKEY 7A\nKEY 0D\n"},
      {"\x1b", "KEY 1B\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runProbe({"keys"}, c.input), "READY\n" + c.keys + "DONE\n")
        << testing::PrintToString(c.input);
  }
}

TEST(ConsoleLog, ShowsWhatTheScreenShowsAsPlainLines) {
  const std::string expected =
      " Yellow on blue\n"
      " Blinking white on magenta\n"
      "╔══╗ éü£ ☺♥⌂\n"
      "window line 1\nwindow line 2\nwindow line 3\nwindow line 4\nwindow line 5\n";
  std::string rule;
  for (int count = 0; count < 79; ++count) rule += "─";
  const std::string output = runProbe({"picture"}, "");
  EXPECT_EQ(output, expected + rule + "\nREADY\nDONE\n");
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << "no escape sequences in a log";
}

// Input from a file is all there before the pause starts.
TEST(ConsoleLog, AKeyTypedBeforeThePauseNeitherEndsItNorIsLost) {
  TempDir directory;
  testing_support::writeFile(directory / "keys", "x");
  const auto start = std::chrono::steady_clock::now();
  const auto result = runProgram("/bin/sh", {"-c", program("console_probe") + " pause 1 < keys"},
                                 directory.path());
  EXPECT_EQ(result.output, "PAUSING\nPAUSED\nREADY\nKEY 78\nDONE\n");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

// Input that never ends (a device) is input arriving during the pause: it ends the pause
// instead of being gathered before it forever.
TEST(ConsoleLog, EndlessInputEndsThePause) {
  TempDir directory;
  const std::string script = program("console_probe") +
                             " pause 60 < /dev/zero > log & probe=$!\n"
                             "for i in $(seq 50); do grep -q PAUSED log && break; sleep 0.1; done\n"
                             "kill $probe; head -n 2 log\n";
  const auto result = runProgram("/bin/sh", {"-c", script}, directory.path());
  EXPECT_EQ(result.output, "PAUSING\nPAUSED\n");
}

TEST(ConsoleLog, LogLineEndsBeforeTheFatalErrorReport) {
  const std::string output = runProbe({"error"}, "", 2);
  EXPECT_EQ(output.rfind("before the error\n\r\nIllegal function call in module PROBE", 0), 0u)
      << output;
}

}  // namespace
