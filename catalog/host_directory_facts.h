#pragma once
// The disk's answer to the check of ZORB.CNF: what the lister would find in one directory of
// this machine.
#include <string>
#include <vector>

#include "catalog/area_directory.h"
#include "catalog/configuration_check.h"

// Resolves `path` as the file library does (any letter case, '\' or '/', drive letters naming
// "/") and counts as the lister does: "." and ".." (none in "/"), then every file and
// subdirectory whose name does not begin with '.', symbolic links followed; of a directory
// over 512 entries only the 512 that came first (names/arrival_order.h), "." and ".."
// included. Of those, the files below 100,000,000 bytes are catalogue files, and the others
// are named. A directory this account may not search or read (or one below such), or whose
// entries it may not examine, is `denied`; a symbolic link whose target it may not examine is
// passed over and named. The descriptions and the links that lead out are
// those of the file area `area` of the path prefix (catalog/area_directory.h), opened once for
// all the directories.
DirectoryFacts hostDirectoryFacts(const FileArea& area, const Text& path);

// What the lister leaves out of a directory over 512 entries: for the scan's warning.
struct FullTable {
  long listedEntries;                  // as DirectoryFacts counts them
  std::vector<std::string> leftOutFiles;  // listed names, in the order the files came
};
FullTable fullTableOf(const Text& path);
