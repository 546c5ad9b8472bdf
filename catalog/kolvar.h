#pragma once
// The catalog builder kolvar: the command tail chooses the run mode (catalog/run_mode.h), the
// parts of the mode run in order, and the closing or the error screen ends the run.

// The whole run. Returns the exit status: 0 done, 1 ended on the error screen (or refused
// because another run is at work, or stopped above 2500 files), 2 the fatal error report,
// 128 + n a terminating signal n.
int runKolvar(int argc, const char* const argv[]);
