#pragma once
// The frame of the catalog builder and the list publisher: the one-handler error trap, the
// fatal error report, and the end of a run with its exit status and its causes.
//
// A program arms one handler for a step; the first failure abandons that step and runs the
// handler. From then on every failure is fatal: the fatal error report ends the program.
#include <functional>
#include <string>
#include <string_view>

#include "common/error_code.h"
#include "common/text.h"

// What the exit status tells cron: the run did its job, ended on an error screen, or ended on
// the fatal error report. A signal ends the program with 128 + its number instead.
enum class ExitStatus : int { success = 0, errorScreen = 1, fatalReport = 2 };

// Thrown to end the program from any depth; RunProgram turns it into the exit status.
struct ProgramEnd {};
[[noreturn]] void EndProgram();

// Arms `handler`, then runs `step`. A failure inside `step` while the trap is unspent abandons
// the step, spends the trap and runs `handler` (which may end the program or simply return, so
// the caller goes on at the next step). A failure once the trap is spent, in the step or in the
// handler, is fatal. Exhausted memory (std::bad_alloc) counts as error 14.
void RunArmed(const std::function<void()>& handler, const std::function<void()>& step);

// True once a handler has started; it stays true until the program ends.
bool TrapSpent();

// For an error screen: the run has failed (exit status 1). The cause goes to standard error as
// "kolvar: CAUSE" once the console has ended: the cause of the failure the trap caught last, or
// `cause` when one is given.
void ReportFailure();
void ReportFailure(const std::string& cause);
// For a run that does its job but leaves something out: "kolvar: warning: WARNING" goes to
// standard error with the causes; the exit status stays as it is.
void ReportWarning(const std::string& warning);

// The cause line of a terminating signal from now on, "kolvar: SIGHUP: CAUSE"; "" for none.
void SetCauseOnSignal(const std::string& cause);

// Writes "PROGRAM: CAUSE" as one line to standard error, its control bytes escaped
// (names/control_escape.h), so that no text of a file or a board user reaches the terminal raw.
void WriteCauseLine(std::string_view program, std::string_view cause);

// Runs `body` as the program `moduleName` ("KOLVAR", named so in the fatal error report and in
// lower case on standard error): closed standard descriptors are opened on /dev/null, the
// terminating signals are armed, the console starts; every way out (normal end, EndProgram,
// untrapped failure with its fatal error report) restores the console and closes all channels.
// Returns the exit status.
int RunProgram(const char* moduleName, const std::function<void()>& body);

// The first lines of the fatal error report: CR LF, the message, " in module ", the module
// name, " at address ", the failing operation, CR LF.
Text FatalReportText(const RuntimeError& error);

// Writes the fatal error report for `error` to standard output, with the key prompt only when
// standard input and output are both terminals; closes every channel and ends the program
// (exit status 2).
[[noreturn]] void FatalErrorReport(const RuntimeError& error);

// For in-process tests: forget the trap's state, the failures and the module name between runs.
void ResetErrorTrap();
