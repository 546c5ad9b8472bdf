#pragma once
// The command interpreter behind RunCommand (declared in files.h) when COMSPEC names none:
// words split at runs of blanks (no quoting, no wildcards), one output redirection, the
// built-in COPY, and any other program started directly, without a shell.
#include <string>
#include <vector>

#include "common/text.h"

struct CommandLine {
  std::vector<std::string> words;  // the program or built-in command, then its arguments
  bool redirected = false;
  std::string outputFile;  // after "> FILE" or ">FILE"; empty when the name is missing
};

CommandLine SplitCommandText(const Text& command);

// Where a named program is found: the directory of the running program first, then every
// directory on PATH, the name compared without regard to letter case; "NAME.EXE" and
// "NAME.COM" also find "NAME". A name with a directory part is only looked up there.
// Returns "" when there is no such executable file.
std::string FindProgram(const std::string& name);
