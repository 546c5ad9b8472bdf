#include "common/program_frame.h"

#include <unistd.h>

#include <cstdio>
#include <new>
#include <vector>

#include "common/console.h"
#include "common/descriptors.h"
#include "common/files.h"
#include "common/signals.h"
#include "common/terminal.h"
#include "names/control_escape.h"

namespace {

// The module named in the fatal error report, and the trap of the running program.
const char* programModule = "PROGRAM";
bool trapSpent = false;
RuntimeError lastTrapped{};
// The causes of the failures of this run, written to standard error at its end.
std::vector<std::string> causeLines;
ExitStatus exitStatus = ExitStatus::success;
// True between StartConsole and EndConsole of RunProgram, so the console ends exactly once.
bool consoleRunning = false;

const RuntimeError kOutOfStringSpace{ErrorCode::outOfStringSpace, "TextStorage", {}};

void writeOut(const Text& bytes) {
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void endConsoleOnce() {
  if (!consoleRunning) return;
  consoleRunning = false;
  EndConsole();
}

std::string causeOf(const RuntimeError& error) {
  return error.cause.empty() ? std::string(ErrorMessage(error.code)) : error.cause;
}

// "kolvar", from the module name "KOLVAR".
std::string programName() {
  std::string name = programModule;
  for (char& c : name) c = LowerLetter(c);
  return name;
}

void writeCauseLines() {
  for (const std::string& cause : causeLines) WriteCauseLine(programName(), cause);
}

// A failure that can no longer go anywhere but the report.
void reportAndEnd(const RuntimeError& error) {
  try {
    FatalErrorReport(error);
  } catch (const ProgramEnd&) {
  }
}

}  // namespace

void EndProgram() { throw ProgramEnd{}; }

void RunArmed(const std::function<void()>& handler, const std::function<void()>& step) {
  RuntimeError failure{};
  try {
    step();
    return;
  } catch (const RuntimeError& error) {
    failure = error;
  } catch (const std::bad_alloc&) {
    failure = kOutOfStringSpace;
  }
  if (trapSpent) FatalErrorReport(failure);
  trapSpent = true;
  lastTrapped = failure;
  AbandonReplacements();
  handler();
}

bool TrapSpent() { return trapSpent; }

void ReportFailure() { ReportFailure(causeOf(lastTrapped)); }

void ReportFailure(const std::string& cause) {
  if (exitStatus == ExitStatus::success) exitStatus = ExitStatus::errorScreen;
  causeLines.push_back(cause);
}

void ReportWarning(const std::string& warning) { causeLines.push_back("warning: " + warning); }

void SetCauseOnSignal(const std::string& cause) { SetSignalCause(programName(), cause); }

void WriteCauseLine(std::string_view program, std::string_view cause) {
  const std::string line =
      std::string(program) + ": " + dos_names::escapeControlBytes(cause) + "\n";
  WriteAll(STDERR_FILENO, line);
}

Text FatalReportText(const RuntimeError& error) {
  Text report = "\r\n";
  report += ErrorMessage(error.code);
  report += " in module ";
  report += programModule;
  report += " at address ";
  report += error.operation;
  report += "\r\n";
  return report;
}

void FatalErrorReport(const RuntimeError& error) {
  exitStatus = ExitStatus::fatalReport;
  causeLines.push_back(causeOf(error));
  endConsoleOnce();
  writeOut(FatalReportText(error));
  if (IsTerminal(STDIN_FILENO) && IsTerminal(STDOUT_FILENO)) {
    writeOut("\r\nHit any key to return to system");
    WaitReportKey();
    writeOut("\r\n");
  }
  AbandonReplacements();
  CloseFilesQuietly();
  throw ProgramEnd{};
}

int RunProgram(const char* moduleName, const std::function<void()>& body) {
  ResetErrorTrap();
  programModule = moduleName;
  OpenClosedStandardDescriptors();
  ArmTerminatingSignals();
  StartConsole();
  consoleRunning = true;
  try {
    try {
      body();
    } catch (const ProgramEnd&) {
    }
    // The normal end still reports a failure to write what the channels hold.
    CloseFiles();
  } catch (const RuntimeError& error) {
    reportAndEnd(error);
  } catch (const std::bad_alloc&) {
    reportAndEnd(kOutOfStringSpace);
  } catch (const ProgramEnd&) {
  }
  CloseFilesQuietly();
  endConsoleOnce();
  std::fflush(stdout);
  // Below the last picture, never inside it.
  writeCauseLines();
  return static_cast<int>(exitStatus);
}

void ResetErrorTrap() {
  trapSpent = false;
  lastTrapped = RuntimeError{};
  causeLines.clear();
  exitStatus = ExitStatus::success;
  programModule = "PROGRAM";
}
