#pragma once
// The directory scan: ZORB.CNF names the directories, the lister lists each into BBSZORB.QAL,
// and every file line becomes a record of the scan file ZORB#.TMP.
#include <vector>

#include "common/number.h"
#include "common/text.h"

// The entries of ZORB.CNF that are not comments: 0 reserved, 1 the path prefix, 2 and up the
// directories. Room for 106 entries.
using DirectoryList = std::vector<Text>;
inline constexpr long kMaxFileCount = 2500;

extern DirectoryList directoryList;
// Records written to ZORB#.TMP in this run.
extern Number fileCount;

// "BELKUN " + prefix + entry + "*.*" + " -N > BBSZORB.QAL".
Text listerCommand(const Text& pathPrefix, const Text& entry);

// True when prefix and entry joined hold a blank or one of "<>|", which the command
// interpreter would take as a separator or a redirection; such a directory ends the run.
bool hasCommandCharacters(const Text& path);

// The screen lines that stand in for listing lines that give no record.
Text noMatchingFilesMessage(const Text& entry);
Text oversizedFileMessage(const Text& entry, const Text& line);
Text commandCharactersMessage(const Text& entry);
