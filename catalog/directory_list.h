#pragma once
// ZORB.CNF, the list of the directories to catalogue: entry 0 is reserved, entry 1 the path
// prefix, entries 2 and up the directories. Read by the scan and by the check of the file.
#include <vector>

#include "common/cp437_text.h"
#include "common/text.h"

// Room for 106 entries: the reserved one, the prefix and 104 directories.
inline constexpr long kDirectoryListSize = 106;

// Whether a path of ZORB.CNF ends with "\\" or "/", as a directory's path must.
inline bool endsWithSeparator(const Text& path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

struct DirectoryEntry {
  Text text;        // as ZORB.CNF holds it: the host's bytes, which find the directory
  long lineNumber;  // the entry's line in ZORB.CNF, from 1, as an editor counts them
  // The entry as the catalogue spells it: in code page 437 when ZORB.CNF is UTF-8 with letters
  // outside ASCII (TextAsCp437, common/cp437_text.h), else `text` itself.
  Text catalogText;
  std::vector<UnshownCharacter> unshown;  // the characters of `text` that became "?" there
};

// Whether `entries` hold no directory: ZORB.CNF ends at its path prefix or before it.
inline bool namesNoDirectory(const std::vector<DirectoryEntry>& entries) {
  return entries.size() <= 2;
}

// The entries of ZORB.CNF from its lines: a line with "#" in its first column is a comment;
// every other line, an empty one included, is the next entry.
std::vector<DirectoryEntry> directoryEntries(const std::vector<Text>& fileLines);

// Every line of ZORB.CNF, ended with CR LF or with LF alone as an editor here writes them
// (ReadLine): read as one line, an LF file would be a single entry, nothing would be
// scanned and the merge would drop every record's program information. Raises as OpenFile and
// ReadLine do.
std::vector<Text> readDirectoryListFile();

// Opens ZORB.CNF and closes it again, raising as OpenFile does: a run looks for its directory
// list before it takes the run lock, so a run in the wrong directory leaves no ZORB#.LCK there.
void findDirectoryListFile();
