#pragma once
// `belkun --resolve PATH`: the host file that a DOS path names, for the host program that
// offers the file area's files for download. PATH is read as belkun reads its own path:
// relative to the current directory (or from the root, with a leading separator or "C:\"),
// '\' or '/' between components, any letter case and aliases, each component found by the one
// rule of DOS names (names/host_names.h), by its bytes or else as the catalogue spells a UTF-8
// name, in code page 437.
//
// Only what a listing of the tree names is found: a regular file whose name and directories
// on the way are not hidden. The answer never leads out of the current directory's tree: a
// ".." component is refused, and so is a path from the root that does not lead into the tree
// (compared with the tree's real path, whatever links its spelling passes), a symbolic link
// inside the tree that points outside it or is written with an absolute target (even one
// inside), and a file that the kernel cannot open beneath the tree. That opening is the
// final word, so what it says holds for `belkun --send` too.
#include <string>
#include <string_view>

#include "names/beneath_open.h"

namespace belkun {

inline constexpr int exitResolved = 0;
inline constexpr int exitNoSuchFile = 3;
inline constexpr int exitRefused = 4;

struct Resolution {
  int status;            // one of the three above
  std::string hostPath;  // when resolved: relative to the current directory, or from the root
  std::string cause;     // otherwise: "no such file", or why the path is refused
  dos_names::BeneathFile file;  // when resolved: the file, open for reading
};

Resolution resolveHostPath(std::string_view dosPath);

// The run of `belkun --resolve PATH`: the host path and a line feed on standard output, or
// "belkun: PATH: cause" on standard error; returns the exit status.
int runResolve(const std::string& dosPath);

}  // namespace belkun
