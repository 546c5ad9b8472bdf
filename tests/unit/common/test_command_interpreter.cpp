#include "common/command_interpreter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "common/console.h"
#include "common/program_frame.h"
#include "common/program_lookup.h"
#include "common/files.h"
#include "common/screen_model.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// Commands run in a fresh current directory, with COMSPEC unset unless a test sets it.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A COMSPEC inherited from the caller's environment would receive the command texts in place
    // of the handling tested here.
    unsetenv("COMSPEC");
    UseTestConsole("");
  }
  void TearDown() override {
    unsetenv("COMSPEC");
    // The process leaves the directory here, before the member `dir` is destroyed along with the
    // fixture object.
    std::filesystem::current_path(previous_);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      found.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted by byte value, capitals
    // before small letters; expected lists must be written that way. Only the top level is listed.
    // Comparing the whole list also shows files that should not be there.
    std::sort(found.begin(), found.end());
    return found;
  }
  TempDir dir;

 private:
  std::filesystem::path previous_;
};

TEST(SplitCommandText, BlanksSeparateAndOneRedirectionIsTaken) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
    bool redirected;
    const char* file;
  };
  // A ">" redirects only at the start of a word, so a>b stays one word. The first one takes the
  // word after it, glued or not: "X > A > B" writes to A and keeps ">" and "B" as words. With
  // nothing after it the line still counts as redirected, with an empty file name. Quotes do not
  // group: "q r" becomes two words.
  const Case cases[] = {
      {"BELKUN C:\\BBS\\*.* -N > BBSZORB.QAL", {"BELKUN", "C:\\BBS\\*.*", "-N"}, true,
       "BBSZORB.QAL"},
      {"  COPY   A  B  ", {"COPY", "A", "B"}, false, ""},
      {"X >OUT Y", {"X", "Y"}, true, "OUT"},
      {"X > A > B", {"X", ">", "B"}, true, "A"},
      {"X >", {"X"}, true, ""},
      {"X a>b \"q r\"", {"X", "a>b", "\"q", "r\""}, false, ""},
      {"", {}, false, ""},
  };
  for (const Case& row : cases) {
    CommandLine line = SplitCommandText(row.text);
    EXPECT_EQ(line.words, row.words) << row.text;
    EXPECT_EQ(line.redirected, row.redirected) << row.text;
    EXPECT_EQ(line.outputFile, row.file) << row.text;
  }
}

TEST_F(CommandTest, ShellCharactersReachTheProgramAsPlainText) {
  // This file gives *.* something to match: a shell would have put x.dat in place of the pattern.
  writeFile(dir / "x.dat", "");
  RunCommand("ECHO a;b|c $(touch PWNED) \"q\" 'r' & `touch X` *.* > out.txt");
  EXPECT_EQ(readFile(dir / "out.txt"), "a;b|c $(touch PWNED) \"q\" 'r' & `touch X` *.*\n");
  // Neither PWNED nor X was made, so no part of the text was carried out as a command.
  EXPECT_EQ(names(), (std::vector<std::string>{"out.txt", "x.dat"}));
}

TEST_F(CommandTest, RedirectionReplacesAnExistingFileInAnyLetterCase) {
  // The old text is longer than the new one, so a file that was not emptied first would show its
  // leftover end.
  writeFile(dir / "Listing.QAL", "old listing, longer than the new one\n");
  RunCommand("echo new >LISTING.qal");
  EXPECT_EQ(readFile(dir / "Listing.QAL"), "new\n");
  EXPECT_EQ(names(), std::vector<std::string>{"Listing.QAL"});
}

TEST_F(CommandTest, FailingCommandsReturnWithTheirMessage) {
  RunCommand("NOSUCHPROGRAM -N > out.txt");
  EXPECT_EQ(readFile(dir / "out.txt"), "Bad command or file name\r\n");
  RunCommand("COPY MISSING.TMP zorb#.DAT > copy.txt");
  EXPECT_EQ(readFile(dir / "copy.txt"), "File not found\r\n");
  RunCommand("echo x > nodir/out.txt");
  // The missing zorb#.DAT counts too: a COPY without a source makes no target, and a redirection
  // into a missing directory makes nothing.
  EXPECT_EQ(names(), (std::vector<std::string>{"copy.txt", "out.txt"}));
}

TEST_F(CommandTest, CopyMakesAWholeCopyThroughCaseInsensitiveNames) {
  Text catalogue;
  // The records add up to 63,890 bytes, long enough for a copy cut short to show.
  for (int i = 0; i < 5000; ++i) catalogue += "RECORD " + std::to_string(i) + "\r\n";
  writeFile(dir / "zorb#.tmp", catalogue);
  RunCommand("COPY ZORB#.TMP zorb#.DAT > first.txt");
  EXPECT_EQ(readFile(dir / "zorb#.DAT"), catalogue);
  EXPECT_EQ(readFile(dir / "first.txt"), "        1 file(s) copied\r\n");

  // The target now holds far more than the source, so all of it has to be replaced, and under the
  // name it already has, not the spelling typed.
  writeFile(dir / "zorb#.tmp", "second\r\n");
  RunCommand("copy zorb#.tmp ZORB#.dat > second.txt");
  EXPECT_EQ(readFile(dir / "zorb#.DAT"), "second\r\n");
  // Two spellings lead to one file here. That has to be noticed before the target is emptied, or
  // the source would be lost.
  RunCommand("COPY zorb#.tmp ZORB#.TMP > self.txt");
  EXPECT_EQ(readFile(dir / "self.txt"), "File cannot be copied onto itself\r\n");
  EXPECT_EQ(readFile(dir / "zorb#.tmp"), "second\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"first.txt", "second.txt", "self.txt",
                                               "zorb#.DAT", "zorb#.tmp"}));
}

// COPY onto a catalogue that is a link replaces the file the link leads to; a redirection
// file that is a link is refused and the file it leads to stays as it was.
TEST_F(CommandTest, LinksAreKeptByCopyAndNeverWrittenThroughByARedirection) {
  writeFile(dir / "zorb#.tmp", "scan\r\n");
  writeFile(dir / "host/ZORB#.DAT", "old\r\n");
  std::filesystem::create_symlink("host/ZORB#.DAT", dir / "ZORB#.DAT");
  RunCommand("COPY ZORB#.TMP zorb#.dat");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "ZORB#.DAT"));
  EXPECT_EQ(readFile(dir / "host/ZORB#.DAT"), "scan\r\n");

  writeFile(dir / "precious.txt", "keep\r\n");
  std::filesystem::create_symlink("precious.txt", dir / "BBSZORB.QAL");
  CommandResult result = RunCommand("echo listing > bbszorb.qal");
  EXPECT_EQ(result.end, CommandResult::End::notStarted);
  EXPECT_EQ(result.cause, "bbszorb.qal is a symbolic link");
  EXPECT_EQ(readFile(dir / "precious.txt"), "keep\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "BBSZORB.QAL"));
}

TEST_F(CommandTest, MessagesWithoutRedirectionStandOnTheScreenAtTheCursor) {
  writeFile(dir / "zorb#.tmp", "record\r\n");
  MoveCursor(3, 1);
  RunCommand("COPY ZORB#.TMP ZORB#.DAT");
  RunCommand("NO-SUCH-PROGRAM-ANYWHERE");
  // Each message has 24 characters, so 56 blanks fill the row. Each also ends its line: from row 3
  // the second message lands on row 4 and the cursor on row 5.
  EXPECT_EQ(Screen().rowText(3), "        1 file(s) copied" + std::string(56, ' '));
  EXPECT_EQ(Screen().rowText(4), "Bad command or file name" + std::string(56, ' '));
  EXPECT_EQ(Screen().cursorRow(), 5);
}

TEST_F(CommandTest, CopyOntoAFullDeviceReportsItAndLeavesNothingBehind) {
  writeFile(dir / "a.txt", "data");
  // On Linux each write to /dev/full fails for lack of space, which gives the error without
  // filling a disk.
  RunCommand("COPY a.txt /dev/full > result.txt");
  EXPECT_EQ(readFile(dir / "result.txt"), "Insufficient disk space\r\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "result.txt"}));
  // The device itself is written, never renamed over.
  struct stat device {};
  ASSERT_EQ(stat("/dev/full", &device), 0);
  EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(CommandTest, CommandTextsOver124BytesRaise5) {
  // The redirection counts towards the length: 5 + 120 + 3 = 128 bytes is refused, while 5 + 116 +
  // 3 = 124 is just accepted.
  EXPECT_EQ(raisedBy([] { RunCommand("echo " + Text(120, 'x') + " >a"); }),
            ErrorCode::illegalFunctionCall);
  EXPECT_EQ(raisedBy([] { RunCommand("echo " + Text(116, 'x') + " >a"); }), ErrorCode{0});
  EXPECT_EQ(readFile(dir / "a"), Text(116, 'x') + "\n");
}

TEST_F(CommandTest, ComspecIsStartedWithSlashCAndTheCommandText) {
  // The script ends each argument with "|", so the expected text shows that the whole command
  // arrives as one argument after /C, its semicolon included. It writes beside itself, wherever it
  // is started.
  writeFile(dir / "shell", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\n");
  chmod((dir / "shell").c_str(), 0755);
  setenv("COMSPEC", (dir / "SHELL").c_str(), 1);
  RunCommand("COPY ZORB#.TMP zorb#.DAT; rm -rf x");
  EXPECT_EQ(readFile(dir / "args"), "/C|COPY ZORB#.TMP zorb#.DAT; rm -rf x|");

  setenv("COMSPEC", "C:\\COMMAND.COM", 1);
  try {
    RunCommand("COPY A B");
    // Without this a RunCommand that returned normally would let the test pass.
    ADD_FAILURE() << "a missing COMSPEC raised nothing";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::illegalFunctionCall);
    EXPECT_EQ(error.cause, "C:\\COMMAND.COM: No such file or directory");
  }
}

TEST_F(CommandTest, ProgramsAreFoundOnPathInAnyLetterCase) {
  writeFile(dir / "bin/Tool", "#!/bin/sh\necho tool \"$@\"\n");
  writeFile(dir / "bin/data", "not a program");
  chmod((dir / "bin/Tool").c_str(), 0755);
  std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path() + "/nowhere:" + dir.path() + "/bin").c_str(), 1);
  EXPECT_EQ(FindProgram("TOOL"), dir.path() + "/bin/Tool");
  EXPECT_EQ(FindProgram("tool.exe"), dir.path() + "/bin/Tool");
  EXPECT_EQ(FindProgram("DATA"), "");
  EXPECT_EQ(FindProgram("BIN\\TOOL"), "bin/Tool");
  // ".EXE" comes off the last component only: here it is all of it, and names no program.
  EXPECT_EQ(FindProgram("BIN\\TOOL\\\\.EXE"), "");
  EXPECT_EQ(FindProgram("BIN\\TOOL.EXE"), "bin/Tool");
  RunCommand("TOOL A > out.txt");
  setenv("PATH", previous.c_str(), 1);
  EXPECT_EQ(readFile(dir / "out.txt"), "tool A\n");
}

// The lister is looked up once per name and PATH: a program put earlier on the PATH later in
// the run is not seen, a program that went away is looked for again, another PATH looks anew.
TEST_F(CommandTest, AProgramIsLookedUpOncePerNameAndPath) {
  writeFile(dir / "late/LISTER", "#!/bin/sh\necho late\n");
  writeFile(dir / "first/Lister", "#!/bin/sh\necho first\n");
  chmod((dir / "late/LISTER").c_str(), 0755);
  chmod((dir / "first/Lister").c_str(), 0755);
  std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
  // At the first run early/ does not exist and first/ wins. The second run keeps that choice
  // although early/lister is there by then. Removing first/Lister forces a new search, which finds
  // early/lister; the shorter PATH then leaves only late/.
  std::string both = dir.path() + "/early:" + dir.path() + "/first:" + dir.path() + "/late";
  setenv("PATH", both.c_str(), 1);
  RunCommand("LISTER > 1.txt");
  writeFile(dir / "early/lister", "#!/bin/sh\necho early\n");
  chmod((dir / "early/lister").c_str(), 0755);
  RunCommand("LISTER > 2.txt");
  std::filesystem::remove(dir / "first/Lister");
  RunCommand("LISTER > 3.txt");
  setenv("PATH", (dir.path() + "/late").c_str(), 1);
  RunCommand("LISTER > 4.txt");
  setenv("PATH", previous.c_str(), 1);
  EXPECT_EQ(readFile(dir / "1.txt"), "first\n");
  EXPECT_EQ(readFile(dir / "2.txt"), "first\n");
  EXPECT_EQ(readFile(dir / "3.txt"), "early\n");
  EXPECT_EQ(readFile(dir / "4.txt"), "late\n");
}

// The redirection file is looked up once per name and current directory, as the scan makes its
// listing file once a directory: another spelling made later in the run is not seen. A
// remembered file that can no longer be opened is looked up afresh, so the cause is the one a
// first lookup gives: a directory of the name that became a file is missing, not "Not a
// directory", and a link put in the file's place is refused.
TEST_F(CommandTest, ARedirectionFileIsLookedUpOncePerNameAndDirectory) {
  std::filesystem::create_directory(dir / "sub");
  RunCommand("echo one > SUB\\OUT.TXT");
  std::filesystem::remove(dir / "sub/OUT.TXT");
  writeFile(dir / "sub/out.txt", "made later\n");
  RunCommand("echo two > SUB\\OUT.TXT");
  EXPECT_EQ(readFile(dir / "sub/OUT.TXT"), "two\n");
  EXPECT_EQ(readFile(dir / "sub/out.txt"), "made later\n");

  std::filesystem::remove_all(dir / "sub");
  writeFile(dir / "sub", "a file where the directory was");
  EXPECT_EQ(RunCommand("echo three > SUB\\OUT.TXT").cause,
            "SUB\\OUT.TXT: No such file or directory (in " + dir.path() + ")");

  RunCommand("echo four > LIST.TXT");
  std::filesystem::remove(dir / "LIST.TXT");
  writeFile(dir / "precious.txt", "keep\n");
  std::filesystem::create_symlink("precious.txt", dir / "LIST.TXT");
  EXPECT_EQ(RunCommand("echo five > LIST.TXT").cause, "LIST.TXT is a symbolic link");
  EXPECT_EQ(readFile(dir / "precious.txt"), "keep\n");
}

// A signal mask of a child's /proc/PID/status ("SigIgn"), without the signals that the C
// library reserves for itself between 31 and SIGRTMIN, which no program can set or reset.
unsigned long long signalMask(const std::string& status, const std::string& field) {
  size_t at = status.find(field + ":\t");
  // All bits set stand for a missing field, so the comparison with 0 fails instead of passing
  // unseen.
  if (at == std::string::npos) return ~0ULL;
  unsigned long long mask = std::stoull(status.substr(at + field.size() + 2), nullptr, 16);
  // Signal n has bit n - 1 in these masks. With SIGRTMIN at 34, the loop clears bits 31 and 32.
  for (int number = 32; number < SIGRTMIN; ++number) mask &= ~(1ULL << (number - 1));
  return mask;
}

// Signals this program ignores or blocks are not passed on to the lister.
TEST_F(CommandTest, TheChildStartsWithNoSignalIgnoredOrBlocked) {
  // Ignored signals and the blocked mask survive the start of a new program, unlike handlers, so
  // the child has to reset both by itself.
  auto savedPipe = signal(SIGPIPE, SIG_IGN);
  auto savedUser = signal(SIGUSR1, SIG_IGN);
  sigset_t blocked, saved;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR2);
  sigprocmask(SIG_BLOCK, &blocked, &saved);
  RunCommand("cat /proc/self/status > status.txt");
  // The settings go back before anything is checked, so a failed check cannot leave them changed
  // for later tests.
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  signal(SIGUSR1, savedUser);
  signal(SIGPIPE, savedPipe);
  std::string status = readFile(dir / "status.txt");
  EXPECT_EQ(signalMask(status, "SigIgn"), 0u);
  EXPECT_EQ(signalMask(status, "SigBlk"), 0u);
}

}  // namespace

namespace {

// How each command ended, for the caller to judge: the lister that is missing, killed or
// failing must not pass for a lister that listed nothing.
TEST_F(CommandTest, TheResultTellsHowTheCommandEnded) {
  writeFile(dir / "bin/fails", "#!/bin/sh\nexit 3\n");
  writeFile(dir / "bin/killed", "#!/bin/sh\nkill -9 $$\n");
  writeFile(dir / "bin/lists", "#!/bin/sh\necho listed\n");
  for (const char* name : {"fails", "killed", "lists"}) chmod((dir.path() + "/bin/" + name).c_str(), 0755);
  writeFile(dir / "ZORB#.TMP", "scan\r\n");
  struct ResultCase {
    const char* command;
    CommandResult::End end;
    int code;
    std::string description;
  };
  const std::string here = std::filesystem::current_path().string();
  // The code is the exit status after `exited`, the signal number after `killed` and 0 after
  // `notStarted`. COPY reports in the same way, with status 1 for a missing source. A bare name
  // that is not found mentions PATH in its cause; a name with a directory does not, since PATH is
  // not searched for it.
  const ResultCase cases[] = {
      {"BIN\\LISTS > out.txt", CommandResult::End::exited, 0, "ended with exit status 0"},
      {"BIN\\FAILS > out.txt", CommandResult::End::exited, 3, "ended with exit status 3"},
      {"BIN\\KILLED > out.txt", CommandResult::End::killed, 9, "was killed by signal 9"},
      {"NO-SUCH-PROGRAM > out.txt", CommandResult::End::notStarted, 0,
       "could not be started: NO-SUCH-PROGRAM: no such program beside this one or on PATH"},
      {"BIN\\NONE > out.txt", CommandResult::End::notStarted, 0,
       "could not be started: BIN\\NONE: no such program"},
      {"BIN\\LISTS > nodir/out.txt", CommandResult::End::notStarted, 0,
       "could not be started: nodir/out.txt: No such file or directory (in " + here + ")"},
      {"BIN\\LISTS >", CommandResult::End::notStarted, 0,
       "could not be started: no file name after >"},
      {"BIN\\LISTS > ZORB*.TXT", CommandResult::End::notStarted, 0,
       "could not be started: ZORB*.TXT: not a file name"},
      {"COPY ZORB#.TMP ZORB#.DAT", CommandResult::End::exited, 0, "ended with exit status 0"},
      {"COPY MISSING.TMP ZORB#.DAT", CommandResult::End::exited, 1, "ended with exit status 1"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.command);
    CommandResult result = RunCommand(c.command);
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(DescribeCommandResult(result), c.description);
  }
}

}  // namespace
