#pragma once
// The directory search on a Linux tree. Every drive letter names the one root "/"; the
// current drive is C and its current directory the process's working directory, written
// with the 8.3 names the listing gives each of its components.
#include <optional>
#include <string>

#include "lister/path_completion.h"

namespace belkun {

// The current drive and directory and the directory test, for completePath.
DriveFacts hostDriveFacts();

// A directory that exists but could not be read, or one of whose entries could not be examined
// for another reason than that it leads nowhere: its host path and the system's error number.
struct UnreadableDirectory {
  std::string hostPath;
  int error;
};

// Fills entryTable and entryCount with the entries that match `searchPattern`
// (C:\DIR\NAME.EXT), at most 512, in the directory's own order: of more, "." and ".." and those
// that came into the directory first (names/arrival_order.h). A directory that cannot be found
// gives no entries; one that is found but cannot be read is returned.
std::optional<UnreadableDirectory> readDirectory(const std::string& searchPattern);

}  // namespace belkun
