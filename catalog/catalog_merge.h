#pragma once
// The catalogue merge: the scan file ZORB#.TMP, the old catalogue ZORB#.DAT and the archive of
// texts ZORB#.OLD become the new ZORB#.DAT and ZORB#.OLD.
#include "catalog/run_mode.h"

// Loads the files, carries the texts over (asking in mode /N, offering them in mode /E) and
// writes the new catalogue; a failure ends the run on the error screen (or, after the copy
// fallback, on the fatal error report) with the old files as they were.
void runMerge(RunMode mode);
