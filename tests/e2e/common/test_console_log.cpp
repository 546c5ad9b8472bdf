// The console of an unattended run: the probe program with standard output and input piped.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/test_support.h"

namespace {

using testing_support::program;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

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

// A sequence whose bytes a slow link delivers 60 ms apart is still one key; an Esc with nothing
// behind it for longer than the escape timeout is an Esc.
TEST(ConsoleLog, TheEscapeTimeoutOutlastsASplitSequence) {
  TempDir directory;
  const std::string script =
      "(printf '\\033'; sleep 0.06; printf '['; sleep 0.06; printf 'A'; sleep 0.06;"
      " printf '\\033'; sleep 0.7; printf '[Aq') | " +
      program("console_probe") + " keys";
  const auto result = runProgram("/bin/sh", {"-c", script}, directory.path());
  EXPECT_EQ(result.output, "READY\nKEY 00 48\nKEY 1B\nKEY 5B\nKEY 41\nKEY 71\nDONE\n");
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

// kolvar over one directory with two files, as its log shows a run.
class KolvarLog : public testing::Test {
 protected:
  void SetUp() override {
    const std::string area = directory / "AREA/GAMES/";
    writeFile(area + "CHESS.ZIP", std::string(33, 'x'));
    writeFile(area + "TETRIS.EXE", std::string(16, 'x'));
    testing_support::setLocalTime(area + "CHESS.ZIP", 2026, 12, 22);
    testing_support::setLocalTime(area + "TETRIS.EXE", 2026, 11, 14);
    writeFile(directory / "ZORB.CNF",
              testing_support::crlf({"reserved", directory / "AREA/", "GAMES/"}));
  }
  // kolvar `mode` with standard input from `input` (a shell redirection), at most 20 s.
  testing_support::RunResult run(const std::string& mode, const std::string& input) {
    return runProgram("/bin/sh", {"-c", program("kolvar") + " " + mode + " < " + input},
                      directory.path(), "", {}, 20);
  }
  TempDir directory;
};

// A record with its field, typed into, blanked and shown again with its text is one line of
// the log, as the screen row was left; the empty field and the typed characters one by one
// never appear.
TEST_F(KolvarLog, AnAnsweredRecordIsOneLineWithItsText) {
  writeFile(directory / "answers", "Chess with 3D board, PKZIP\n\n");
  const auto result = run("/N", "answers");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::string chess = "GAMES/..............CHESS   .ZIP      33  261222:";
  const std::string tetris = "GAMES/..............TETRIS  .EXE      16  261114:";
  const std::string merged = result.output.substr(result.output.rfind("Programinformation"));
  EXPECT_NE(merged.find("\n" + chess + "Chess with 3D board, PKZIP\n" + tetris + "\n"),
            std::string::npos)
      << merged;
  EXPECT_EQ(merged.find(chess, merged.find(chess) + 1), std::string::npos) << merged;
  EXPECT_EQ(merged.find("_"), std::string::npos) << merged;
  EXPECT_EQ(merged.find("\nC\n"), std::string::npos) << merged;
}

// Input that never ends and never answers (a device of NULs) ends like the end of input:
// the questions stop and nothing is deleted.
TEST_F(KolvarLog, EndlessInputWithoutKeysEndsEveryQuestion) {
  // A catalogue whose first record has a text, for /E to offer.
  writeFile(directory / "answers", "Chess\n\n");
  ASSERT_EQ(run("/N", "answers").status, 0);
  const std::string catalogue = testing_support::readFile(directory / "ZORB#.DAT");
  ASSERT_NE(catalogue.find(":Chess\r\n"), std::string::npos);
  for (const char* mode : {"/N", "/E", "/K"}) {
    const auto result = run(mode, "/dev/zero");
    EXPECT_EQ(result.status, 0) << mode << " did not end";
    EXPECT_NE(result.output.find(" ZORB#.DAT file OK!"), std::string::npos) << mode;
    EXPECT_EQ(testing_support::readFile(directory / "ZORB#.DAT"), catalogue) << mode;
  }
}

}  // namespace
