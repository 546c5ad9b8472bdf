#pragma once
// The temporary files that earlier runs left in the data directory when they were killed: the
// replacements of the catalogue and the archive that never were renamed into place.

// Removes them, beside ZORB#.DAT and ZORB#.OLD or beside the files their links lead to. Only
// for a run that holds the run lock: a run at work may be writing one of them.
void removeLeftoverTemporaries();
