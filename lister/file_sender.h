#pragma once
// `belkun --send PATH`: the host program's download of a listed file in one step. PATH is
// resolved as `belkun --resolve` resolves it, and the file that resolution opened beneath the
// current directory's tree is the one copied, so no entry swapped for a link in the meantime
// can make it send anything else.
#include <string>
#include <string_view>

namespace belkun {

struct Sending {
  int status;         // exitResolved after a whole copy; exitNoSuchFile or exitRefused as
                      // --resolve says, or exitNoSuchFile for a failed read or a file cut
                      // short meanwhile; exitOutputFailed
  std::string cause;  // otherwise: why, for the line of PATH (of standard output for
                      // exitOutputFailed)
};

// Copies the file that `dosPath` names to `output`, every byte of it as it was when opened
// (a file that grows meanwhile is not followed).
Sending sendFile(std::string_view dosPath, int output);

// The run of `belkun --send PATH`: the file on standard output, or "belkun: PATH: cause" (or
// "belkun: standard output: cause") on standard error; returns the exit status.
int runSend(const std::string& dosPath);

}  // namespace belkun
