#pragma once
// The directories of ZORB.CNF that give no file now but have records in the old catalogue: an
// unmounted area leaves an empty mount point, which the lister lists as an empty directory.
#include <string>
#include <string_view>
#include <vector>

#include "catalog/directory_list.h"

struct EmptiedDirectory {
  DirectoryEntry entry;
  long oldRecords;  // the records of its directory text in the old catalogue
};

// Of `emptyEntries` (the directories that gave no file line in this scan, in ZORB.CNF order),
// those with records in `oldLines`, the lines of the old catalogue.
std::vector<EmptiedDirectory> emptiedDirectories(const std::vector<std::string_view>& oldLines,
                                                 const std::vector<DirectoryEntry>& emptyEntries);

// "ZORB.CNF line 7: \"GAMES/\" is empty now; it held 212 files (not mounted?)".
std::string emptiedDirectoryCause(const EmptiedDirectory& emptied);
