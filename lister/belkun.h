#pragma once
// One run of the directory lister, from the command line to the exit status.
#include <string>
#include <vector>

namespace belkun {

inline constexpr int exitListed = 0;
inline constexpr int exitInvalidOption = 1;
inline constexpr int exitOutputFailed = 2;  // standard output took less than the whole text
inline constexpr int exitUnreadableDirectory = 3;  // the directory exists but cannot be read
inline constexpr int exitOutOfMemory = 203;

// Reads the parameters, completes the path, reads, sorts and writes the listing. A failed
// write to standard output is named on standard error and turns status 0 into 2; a directory
// that cannot be read is named on standard error with the system's cause, and nothing is
// listed. `--resolve PATH` and `--send PATH` are the host program's requests
// (host_path_resolver.h, file_sender.h); either word without exactly one path after it is
// named on standard error with status 1.
int runBelkun(const std::vector<std::string>& arguments);

}  // namespace belkun
