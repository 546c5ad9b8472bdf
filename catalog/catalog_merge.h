#pragma once
// The catalogue merge: the scan file ZORB#.TMP, the old catalogue ZORB#.DAT, the archive of
// texts ZORB#.OLD and the journal of typed texts ZORB#.JNL become the new ZORB#.DAT and
// ZORB#.OLD.
#include <vector>

#include "catalog/directory_list.h"
#include "catalog/run_mode.h"

// Loads the files, carries the texts over (asking in mode /N, offering them in mode /E, each
// accepted text journalled at once) and writes the new catalogue; a failure ends the run on the
// error screen (or, after the copy fallback, on the fatal error report) with every text still in
// the old files or the journal. `directories`, the entries of ZORB.CNF that the scan read, tell
// where a record's host file and its description are.
void runMerge(RunMode mode, const std::vector<DirectoryEntry>& directories);
