#pragma once
// The disk's answer to the check of ZORB.CNF: what the lister would find in one directory of
// this machine.
#include "catalog/configuration_check.h"

// Resolves `path` as the file library does (any letter case, '\' or '/', drive letters naming
// "/") and counts as the lister does: "." and ".." (none in "/"), then every file and
// subdirectory whose name does not begin with '.', symbolic links followed, in the directory's
// own order; of the first 512, the files below 100,000,000 bytes are catalogue files. A
// directory this account may not search or read (or one below such) is `denied`. The
// descriptions and the links that lead out are those of the file area of the path prefix
// `prefix` (catalog/area_directory.h).
DirectoryFacts hostDirectoryFacts(const Text& prefix, const Text& path);

// The same count of entries alone, without reading a description: for the scan's warning about
// a directory over 512 entries.
long listedEntryCount(const Text& path);
