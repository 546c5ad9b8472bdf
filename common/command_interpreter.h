#pragma once
// RunCommand and the command interpreter behind it when COMSPEC names none: words split at
// runs of blanks (no quoting, no wildcards), one output redirection, the built-in COPY, and any
// other program started directly, without a shell.
#include <string>
#include <vector>

#include "common/text.h"

struct CommandLine {
  std::vector<std::string> words;  // the program or built-in command, then its arguments
  bool redirected = false;
  std::string outputFile;  // after "> FILE" or ">FILE"; empty when the name is missing
};

CommandLine SplitCommandText(const Text& command);

// How a command ended: its exit status (0 for success), the signal that killed it, or that it
// could not be started at all (no such program, or no output file for its redirection).
struct CommandResult {
  enum class End { exited, killed, notStarted };
  End end = End::exited;
  int code = 0;  // the exit status, or the signal's number
  // Why it could not be started: "BBSZORB.QAL is a symbolic link".
  std::string cause;
  // The last line a program whose output went to a file wrote on standard error, which is kept
  // from the terminal and the log: "belkun: standard output: No space left on device".
  std::string errorLine;
};

// "ended with exit status 2", "was killed by signal 9", "could not be started: CAUSE"; the
// program's own line follows in parentheses.
std::string DescribeCommandResult(const CommandResult& result);

// Runs `command` through the command interpreter and waits for it to end: the program named by
// COMSPEC with "/C" and the text, or else the library's own, which looks a program up once per
// name and PATH in a run, and a redirection file once per name and current directory, and
// starts the program with only its caught or ignored signals reset to their defaults and none
// blocked. Raises 5 over 124 bytes or when COMSPEC cannot be started, 7 when there is no
// memory for the child; every other way the command ends is in the result, for the caller to
// judge.
CommandResult RunCommand(const Text& command);
