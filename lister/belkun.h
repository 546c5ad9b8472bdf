#pragma once
// One run of the directory lister, from the command line to the exit status.
#include <string>
#include <vector>

namespace belkun {

inline constexpr int exitListed = 0;
inline constexpr int exitInvalidOption = 1;
inline constexpr int exitOutOfMemory = 203;

// Reads the parameters, completes the path, reads, sorts and writes the listing.
int runBelkun(const std::vector<std::string>& arguments);

}  // namespace belkun
