/*
 * Runs a program's body so that a failure ends in a handler or in a fatal report. RunArmed gives
 * the first failure of a step to its handler and later ones to FatalErrorReport. That ends by
 * throwing ProgramEnd, which RunArmed does not catch, so it unwinds to RunProgram. The trap and
 * the module name are shared by the whole process.
 */
#include "common/error_trap.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "common/console.h"
#include "common/files.h"
#include "common/terminal.h"

namespace {

// The module named in the fatal error report, and the trap of the running program.
const char* programModule = "PROGRAM";
bool trapSpent = false;
// True between StartConsole and EndConsole of RunProgram, so the console ends exactly once.
bool consoleRunning = false;

constexpr RuntimeError kOutOfStringSpace{ErrorCode::outOfStringSpace, "TextStorage"};

void writeOut(const Text& bytes) {
  // Text still buffered by stdio must go out first, as the write below bypasses that buffer.
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void endConsoleOnce() {
  if (!consoleRunning) return;
  consoleRunning = false;
  EndConsole();
}

// A failure that can no longer go anywhere but the report.
void reportAndEnd(const RuntimeError& error) {
  // The report ends by throwing ProgramEnd, and the catch clauses beside the calling one in
  // RunProgram would not catch it.
  try {
    FatalErrorReport(error);
  } catch (const ProgramEnd&) {
  }
}

}  // namespace

const char* ErrorMessage(ErrorCode code) {
  switch (code) {
    case ErrorCode::illegalFunctionCall: return "Illegal function call";
    case ErrorCode::overflow: return "Overflow";
    case ErrorCode::outOfMemory: return "Out of memory";
    case ErrorCode::outOfStringSpace: return "Out of string space";
    case ErrorCode::badFileNameOrNumber: return "Bad file name or number";
    case ErrorCode::fileNotFound: return "File not found";
    case ErrorCode::badFileMode: return "Bad file mode";
    case ErrorCode::fileAlreadyOpen: return "File already open";
    case ErrorCode::deviceIoError: return "Device I/O error";
    case ErrorCode::diskFull: return "Disk full";
    case ErrorCode::inputPastEndOfFile: return "Input past end of file";
    case ErrorCode::badFileName: return "Bad file name";
    case ErrorCode::tooManyFiles: return "Too many files";
    case ErrorCode::permissionDenied: return "Permission denied";
    case ErrorCode::pathFileAccessError: return "Path/File access error";
    case ErrorCode::pathNotFound: return "Path not found";
  }
  return "Unprintable error";
}

void Raise(ErrorCode code, const char* operation) { throw RuntimeError{code, operation}; }

void EndProgram() { throw ProgramEnd{}; }

void RunArmed(const std::function<void()>& handler, const std::function<void()>& step) {
  // Copied out of the catch block so that the handler runs outside the try: what it throws goes to
  // an enclosing RunArmed or to RunProgram.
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
  // Replacements open now may lack bytes; marked incomplete, they are not put in place when their
  // channels close.
  AbandonReplacements();
  handler();
}

bool TrapSpent() { return trapSpent; }

Text FatalReportText(const RuntimeError& error) {
  // A fileNotFound from OpenFile in KOLVAR reads "File not found in module KOLVAR at address
  // OpenFile".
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
  endConsoleOnce();
  writeOut(FatalReportText(error));
  if (IsTerminal(STDIN_FILENO) && IsTerminal(STDOUT_FILENO)) {
    writeOut("\r\nHit any key to return to system");
    WaitReportKey();
    writeOut("\r\n");
  }
  // Must precede the closing, which would otherwise put half-written replacements in place.
  AbandonReplacements();
  CloseFilesQuietly();
  throw ProgramEnd{};
}

int RunProgram(const char* moduleName, const std::function<void()>& body) {
  ResetErrorTrap();
  // Set after the reset, which restores "PROGRAM". Only the pointer is kept, so the string must
  // outlive its use in reports.
  programModule = moduleName;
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
  return 0;
}

void ResetErrorTrap() {
  trapSpent = false;
  programModule = "PROGRAM";
}
