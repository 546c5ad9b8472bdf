#pragma once
// Numbered failures and the one-handler error trap of the catalog builder and the list
// publisher. Every library operation that fails raises an ErrorCode; a program arms one
// handler for a step, and the first failure abandons that step and runs the handler. From
// then on every failure is fatal: the fatal error report ends the program (exit status 0).
#include <functional>

#include "text.h"

enum class ErrorCode : int {
  illegalFunctionCall = 5,
  overflow = 6,
  outOfMemory = 7,
  outOfStringSpace = 14,
  badFileNameOrNumber = 52,
  fileNotFound = 53,
  badFileMode = 54,
  fileAlreadyOpen = 55,
  deviceIoError = 57,
  diskFull = 61,
  inputPastEndOfFile = 62,
  badFileName = 64,
  tooManyFiles = 67,
  permissionDenied = 70,
  pathFileAccessError = 75,
  pathNotFound = 76,
};

// The message a fatal error report shows for `code` ("File not found").
const char* ErrorMessage(ErrorCode code);

// What a failing operation throws; `operation` names it for the fatal error report.
struct RuntimeError {
  ErrorCode code;
  const char* operation;
};
[[noreturn]] void Raise(ErrorCode code, const char* operation);

// Thrown to end the program normally from any depth; RunProgram turns it into exit status 0.
struct ProgramEnd {};
[[noreturn]] void EndProgram();

// Arms `handler`, then runs `step`. A failure inside `step` while the trap is unspent abandons
// the step, spends the trap and runs `handler` (which may end the program or simply return, so
// the caller goes on at the next step). A failure once the trap is spent, in the step or in the
// handler, is fatal. Exhausted memory (std::bad_alloc) counts as error 14.
void RunArmed(const std::function<void()>& handler, const std::function<void()>& step);

// True once a handler has started; it stays true until the program ends.
bool TrapSpent();

// The frame of a program: starts the console, runs `body`, and ends every path (normal end,
// EndProgram, untrapped failure with its fatal error report) with the console restored and all
// channels closed. `moduleName` ("KOLVAR") names the program in the fatal error report.
// Returns the exit status, always 0.
int RunProgram(const char* moduleName, const std::function<void()>& body);

// The first lines of the fatal error report: CR LF, the message, " in module ", the module
// name, " at address ", the failing operation, CR LF.
Text FatalReportText(const RuntimeError& error);

// Writes the fatal error report for `error` to standard output, with the key prompt only when
// standard input and output are both terminals; closes every channel and ends the program
// (throws ProgramEnd).
[[noreturn]] void FatalErrorReport(const RuntimeError& error);

// For in-process tests: forget the trap's state and the module name between runs.
void ResetErrorTrap();
