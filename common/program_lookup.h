#pragma once
// Where the command interpreter finds the program a command names.
#include <string>

// Where a named program is found: the directory of the running program first, then every
// directory on PATH, the name compared without regard to letter case; a last component
// "NAME.EXE" or "NAME.COM" also finds "NAME". A name with a directory part is only looked up
// there.
// Returns "" when there is no such executable file.
std::string FindProgram(const std::string& name);

// FindProgram once per program name and PATH in a run: the lookup reads whole directories, and
// the lister is started once for every catalogued directory. A program found earlier is looked
// for again only when it is gone; a name with a directory part depends on the current
// directory and is always looked up.
std::string FindProgramOnce(const std::string& name);

// Why no program of that name was found: a lookup that ran out of descriptors could read no
// directory, so that is the cause, not a missing program.
std::string ProgramNotFoundCause(const std::string& name);
