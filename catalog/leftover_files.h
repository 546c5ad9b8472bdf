#pragma once
// The temporary files that earlier runs left in the data directory when they were killed:
// "ZORB#.DAT.tmp-PID-N" and "ZORB#.OLD.tmp-PID-N", the replacements of the catalogue and the
// archive that never were renamed into place.
#include <string>

// True for such a name (the file name in any letter case, as the target's name was on disk).
bool isLeftoverTemporary(const std::string& name);

// Removes every leftover of the current directory. Only for a run that holds the run lock: a
// run at work may be writing one of them.
void removeLeftoverTemporaries();
