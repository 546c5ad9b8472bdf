#pragma once
// `belkun --resolve PATH`: the host file that a DOS path names, for the host program that
// offers the file area's files for download. PATH is read as belkun reads its own path:
// relative to the current directory (or from the root, with a leading separator or "C:\"),
// '\' or '/' between components, any letter case and aliases, each component found by the one
// rule of DOS names (names/host_names.h). The answer never leads out of the tree asked about:
// a ".." component is refused, and so is every symbolic link on the way that leads outside
// the current directory's tree.
#include <string>
#include <string_view>

namespace belkun {

inline constexpr int exitResolved = 0;
inline constexpr int exitNoSuchFile = 3;
inline constexpr int exitRefused = 4;

struct Resolution {
  int status;            // one of the three above
  std::string hostPath;  // when resolved: relative to the current directory, or from the root
  std::string cause;     // otherwise: "no such file", or why the path is refused
};

Resolution resolveHostPath(std::string_view dosPath);

// The run of `belkun --resolve PATH`: the host path and a line feed on standard output, or
// "belkun: PATH: cause" on standard error; returns the exit status.
int runResolve(const std::string& dosPath);

}  // namespace belkun
