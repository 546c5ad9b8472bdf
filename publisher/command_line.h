#pragma once
// The command line of vostrane: a run ignores its arguments, except when the whole command line
// is one of the words of common/command_word.h.
#include "common/command_word.h"

// What the word asks for, or the run itself. Returns the exit status.
int runCommandLine(int argc, const char* const argv[]);

// For --check: reads VOSTRANE.PAR and looks at the files it names, writes one line per problem
// and a summary to standard output and nothing anywhere else; 0 when there is no problem.
int checkParameterFile();
