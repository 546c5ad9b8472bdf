/*
 * Each test hands a small body to RunProgram and checks the exit status, the text on standard
 * output and standard error, and the files left behind. Most bodies run in this process with both
 * streams sent to temporary files; the signal case runs in a forked child, because the signal ends
 * the process. The cases follow one trap through a run: the first failure inside RunArmed goes to
 * its handler, while a later one, or one outside RunArmed, ends the run with a report.
 */
#include "common/program_frame.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <new>

#include "common/console.h"
#include "common/files.h"
#include "common/print.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// Runs `body` as the program "KOLVAR" in-process and returns what it wrote to standard output;
// what it wrote to standard error goes to `errors` when given.
std::string runCaptured(const std::function<void()>& body, int* status = nullptr,
                        std::string* errors = nullptr) {
  TempDir dir;
  // Text buffered before the run would otherwise be flushed into the capture file once descriptor
  // 1 leads there.
  std::fflush(stdout);
  int savedOut = dup(STDOUT_FILENO);
  int savedErr = dup(STDERR_FILENO);
  FILE* capture = std::fopen((dir / "stdout").c_str(), "w");
  FILE* errorCapture = std::fopen((dir / "stderr").c_str(), "w");
  dup2(fileno(capture), STDOUT_FILENO);
  dup2(fileno(errorCapture), STDERR_FILENO);
  UseTestConsole("");
  int result = RunProgram("KOLVAR", body);
  // This flush has to come before the dup2 that restores descriptor 1, or the body's last buffered
  // output would land in the test's own output and be missing from the capture.
  std::fflush(stdout);
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  std::fclose(capture);
  std::fclose(errorCapture);
  if (status != nullptr) *status = result;
  // Both captures are read by path while `dir` still exists; its destructor runs only after the
  // return value is built.
  if (errors != nullptr) *errors = readFile(dir / "stderr");
  return readFile(dir / "stdout");
}

// The exit status and the line on standard error for each way a run ends.
TEST(ProgramFrame, ExitStatusAndCauseOfEachEnd) {
  // `errors` is the whole of standard error, compared exactly, so an unexpected extra line fails a
  // case too.
  struct EndCase {
    const char* name;
    std::function<void()> body;
    int status;
    const char* errors;
  };
  // The status follows how the run went: 0 when no failure was reported, even if one was trapped,
  // 1 after ReportFailure, and 2 when a failure reached no handler.
  const EndCase cases[] = {
      {"normal end", [] { EndProgram(); }, 0, ""},
      {"a trapped failure with a handler that goes on", [] {
         RunArmed([] {}, [] { Raise(ErrorCode::fileNotFound, "OpenFile"); });
       }, 0, ""},
      {"an error screen: the trapped failure's cause", [] {
         // Without an argument ReportFailure prints the detail passed as Raise's third argument.
         // EndProgram after it still leaves status 1, not the 0 of a plain normal end.
         RunArmed([] { ReportFailure(); EndProgram(); },
                  [] { Raise(ErrorCode::fileNotFound, "OpenFile",
                             "ZORB.CNF: No such file or directory"); });
       }, 1, "kolvar: ZORB.CNF: No such file or directory\n"},
      {"an error screen with a cause of its own", [] {
         // The handler's text takes the place of the trapped failure's own message: "Illegal
         // function call" does not appear.
         RunArmed([] { ReportFailure("ZORB.CNF line 7: directory entry longer than 20 characters"); },
                  [] { Raise(ErrorCode::illegalFunctionCall, "RepeatChar"); });
       }, 1, "kolvar: ZORB.CNF line 7: directory entry longer than 20 characters\n"},
      {"a failure without a cause names its message", [] {
         RunArmed([] { ReportFailure(); }, [] { Raise(ErrorCode::diskFull, "CloseFiles"); });
       }, 1, "kolvar: Disk full\n"},
      {"the fatal error report", [] { Raise(ErrorCode::badFileMode, "ReadLine"); }, 2,
       "kolvar: Bad file mode\n"},
      {"control bytes of a cause or a warning", [] {
         // The literal is split because a hex escape takes in every hex digit after it, and the 6
         // would join \x9b. In the output each control byte becomes \x and two digits, so \a, byte
         // 7, shows as \x07, while the quotes pass unchanged.
         ReportWarning("\x9b" "6n");
         ReportFailure("ZORB.CNF line 3: \"GAMES\x1b]2;PWNED\a/\"");
       }, 1, "kolvar: warning: \\x9b6n\nkolvar: ZORB.CNF line 3: \"GAMES\\x1b]2;PWNED\\x07/\"\n"},
      {"a screen, then the fatal error report", [] {
         // The first failure spends the trap and is reported by the handler; the second has no
         // handler, so it adds its own line and turns status 1 into 2.
         RunArmed([] { ReportFailure(); }, [] { Raise(ErrorCode::fileNotFound, "OpenFile", "A: x"); });
         Raise(ErrorCode::fileNotFound, "OpenFile", "B: y");
       }, 2, "kolvar: A: x\nkolvar: B: y\n"},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    int status = -1;
    std::string errors;
    runCaptured(c.body, &status, &errors);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(errors, c.errors);
  }
}

// The handler may do no more than copy bytes: the cause is escaped when it is set.
TEST(ProgramFrame, TheCauseLineOfASignalShowsControlBytesEscaped) {
  TempDir dir;
  const std::string errors = dir / "stderr";
  // The child gets a copy of any unflushed buffer, which could then be written twice.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    UseTestConsole("");
    RunProgram("KOLVAR", [] {
      SetCauseOnSignal("GAMES\x1b]2;PWNED\a");
      raise(SIGTERM);
    });
    // Reached only if the signal did not end the child. _exit keeps the child from going on with
    // the parent's tests, and its status 0 fails the WIFSIGNALED check below.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The child has to die of SIGTERM itself rather than exit with a code, so that whoever waits for
  // it sees the signal.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(readFile(errors), "kolvar: SIGTERM: GAMES\\x1b]2;PWNED\\x07\n");
}

// Raise leaves the step at once, so "never " is not added; the handler runs, RunArmed returns
// normally and the body reaches "next".
TEST(ErrorTrap, FirstFailureRunsTheHandlerAndTheCallerGoesOn) {
  std::string trail;
  std::string output = runCaptured([&] {
    RunArmed([&] { trail += "handler "; },
             [&] {
               trail += "step ";
               Raise(ErrorCode::fileNotFound, "OpenFile");
               trail += "never ";
             });
    // The trap stays spent after RunArmed has returned, which is what makes a later failure fatal.
    EXPECT_TRUE(TrapSpent());
    trail += "next";
  });
  EXPECT_EQ(trail, "step handler next");
  EXPECT_EQ(output, "");
}

// The second RunArmed does not renew the trap: its handler is not called, the body ends before
// "after", and the report names the second failure and its place.
TEST(ErrorTrap, EveryLaterFailureIsFatalEvenWhenArmedAgain) {
  std::string trail;
  int status = -1;
  std::string output = runCaptured(
      [&] {
        RunArmed([&] { trail += "first "; }, [] { Raise(ErrorCode::fileNotFound, "OpenFile"); });
        RunArmed([&] { trail += "second "; },
                 [] { Raise(ErrorCode::inputPastEndOfFile, "ReadLine"); });
        trail += "after";
      },
      &status);
  EXPECT_EQ(trail, "first ");
  EXPECT_EQ(output, "\r\nInput past end of file in module KOLVAR at address ReadLine\r\n");
  EXPECT_EQ(status, 2);
}

TEST(ErrorTrap, FailuresInTheHandlerAndUnarmedFailuresAreFatal) {
  // The report names the failure raised in the handler, not the missing file that led to it.
  EXPECT_EQ(runCaptured([] {
              RunArmed([] { Raise(ErrorCode::diskFull, "CloseFiles"); },
                       [] { Raise(ErrorCode::fileNotFound, "OpenFile"); });
            }),
            "\r\nDisk full in module KOLVAR at address CloseFiles\r\n");
  EXPECT_EQ(runCaptured([] { Raise(ErrorCode::illegalFunctionCall, "MoveCursor"); }),
            "\r\nIllegal function call in module KOLVAR at address MoveCursor\r\n");
  // A bad_alloc carries neither an error code nor a place, so the report shows outOfStringSpace's
  // text and the fixed place TextStorage.
  EXPECT_EQ(runCaptured([] { throw std::bad_alloc(); }),
            "\r\nOut of string space in module KOLVAR at address TextStorage\r\n");
}

TEST(ErrorTrap, ExhaustedMemoryGoesToTheArmedHandler) {
  bool handled = false;
  EXPECT_EQ(runCaptured([&] { RunArmed([&] { handled = true; }, [] { throw std::bad_alloc(); }); }),
            "");
  EXPECT_TRUE(handled);
}

// EndProgram called in a handler ends the whole body instead of returning to RunArmed's caller, so
// "not reached" is not added and no report is printed.
TEST(ErrorTrap, EndingTheProgramIsAlwaysPossibleAndTheTrapIsFreshForTheNextRun) {
  std::string trail;
  EXPECT_EQ(runCaptured([&] {
              RunArmed([] { EndProgram(); }, [] { Raise(ErrorCode::fileNotFound, "OpenFile"); });
              trail += "not reached";
            }),
            "");
  EXPECT_EQ(trail, "");
  runCaptured([&] {
    // The run before this one spent its trap in the same process, so RunProgram has to start with
    // a fresh one.
    EXPECT_FALSE(TrapSpent());
    RunArmed([&] { trail += "handled"; }, [] { Raise(ErrorCode::fileNotFound, "OpenFile"); });
  });
  EXPECT_EQ(trail, "handled");
}

TEST(ErrorTrap, EveryEndWritesTheBufferedOutputOfOpenChannels) {
  TempDir dir;
  runCaptured([&] {
    // The body never closes the channel; the text reaches the file only because the fatal end
    // closes it.
    OpenFile(dir / "list.txt", Channel{1}, FileMode::output);
    WriteText(Channel{1}, "written before the failure");
    Raise(ErrorCode::overflow, "ParseNumber");
  });
  EXPECT_EQ(readFile(dir / "list.txt"), "written before the failure\r\n");

  // A normal end that cannot write a channel still reports it.
  EXPECT_EQ(runCaptured([] {
              // On Linux /dev/full refuses every write for lack of space. WriteText only buffers
              // the text, so the error appears when the end of the run closes the channel, hence
              // the address CloseFiles.
              OpenFile("/dev/full", Channel{2}, FileMode::replace);
              WriteText(Channel{2}, "lost");
            }),
            "\r\nDisk full in module KOLVAR at address CloseFiles\r\n");
}

// A step abandoned by a failure leaves its replacement unfinished: neither the handler's nor
// the fatal report's closing of all files may put it in place of the old file.
TEST(ErrorTrap, AnAbandonedStepNeverPutsItsReplacementInPlace) {
  TempDir dir;
  testing_support::writeFile(dir / "ZORB#.DAT", "old catalogue\r\n");
  // The channel is left open with half the text written, so whichever code closes the files next
  // meets an unfinished replacement.
  auto writeHalfAndFail = [&] {
    OpenFile(dir / "ZORB#.DAT", Channel{1}, FileMode::replace);
    WriteText(Channel{1}, "first half of the new catalogue");
    Raise(ErrorCode::outOfStringSpace, "Join");
  };
  runCaptured([&] { RunArmed([] { CloseFiles(); }, writeHalfAndFail); });
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old catalogue\r\n");
  std::string report = runCaptured(writeHalfAndFail);
  EXPECT_NE(report.find("Out of string space"), std::string::npos);
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old catalogue\r\n");
  // One entry means that only the old catalogue is left and both runs removed their temporary
  // files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// These texts also stand in the fatal report and in ReportFailure's line when there is no cause,
// so a change of wording shows there as well.
TEST(ErrorMessage, EveryCodeHasItsText) {
  const std::pair<ErrorCode, const char*> messages[] = {
      {ErrorCode::illegalFunctionCall, "Illegal function call"},
      {ErrorCode::overflow, "Overflow"},
      {ErrorCode::outOfMemory, "Out of memory"},
      {ErrorCode::outOfStringSpace, "Out of string space"},
      {ErrorCode::badFileNameOrNumber, "Bad file name or number"},
      {ErrorCode::fileNotFound, "File not found"},
      {ErrorCode::badFileMode, "Bad file mode"},
      {ErrorCode::fileAlreadyOpen, "File already open"},
      {ErrorCode::deviceIoError, "Device I/O error"},
      {ErrorCode::diskFull, "Disk full"},
      {ErrorCode::inputPastEndOfFile, "Input past end of file"},
      {ErrorCode::badFileName, "Bad file name"},
      {ErrorCode::tooManyFiles, "Too many files"},
      {ErrorCode::permissionDenied, "Permission denied"},
      {ErrorCode::pathFileAccessError, "Path/File access error"},
      {ErrorCode::pathNotFound, "Path not found"},
  };
  for (const auto& [code, text] : messages) EXPECT_STREQ(ErrorMessage(code), text);
}

}  // namespace
