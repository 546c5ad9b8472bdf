#pragma once
// One writing kolvar run at a time in a data directory: an exclusive advisory lock on the lock
// file ZORB#.LCK, held from the start of the run to its end (the process's end releases it,
// however the run ends, a kill included). The file itself stays; it holds nothing.
#include <string>

#include "common/data_files.h"

enum class LockState {
  held,       // this run holds the lock
  busy,       // another run holds it
  failed,     // the lock file cannot be opened or locked (`cause` tells why)
};

struct RunLock {
  LockState state;
  std::string cause;  // of a failure: "ZORB#.LCK: Permission denied", "ZORB#.LCK is a FIFO"
};

// Tries once, without waiting. The lock file is opened only as a regular file with one link
// (common/host_files.h); one of another account that this one may only read serves as well.
RunLock takeRunLock();
// Lets the lock go (a run in the same process, as in tests, may then take it again).
void releaseRunLock();
