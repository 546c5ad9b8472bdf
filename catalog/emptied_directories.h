#pragma once
// The directories of ZORB.CNF that give no file now but have records in the old catalogue: an
// unmounted area leaves an empty mount point, which the lister lists as an empty directory.
// And a ZORB.CNF that names no directory at all, cut to its title and prefix by a full disk or a
// wrong copy, while the old catalogue holds records.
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

// The records of the old catalogue among `oldLines`: every line but an empty one.
long catalogRecordCount(const std::vector<std::string_view>& oldLines);

// For a ZORB.CNF that names no directory, with `oldRecords` records in ZORB#.DAT (more than 0):
// "ZORB.CNF names no directory, but ZORB#.DAT holds 212 records (cut short?): ...".
std::string noDirectoryCause(long oldRecords);
// ... and with none: "ZORB.CNF names no directory: the catalogue is made empty".
std::string noDirectoryNote();
