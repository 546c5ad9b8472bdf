#pragma once
// The directory scan: ZORB.CNF names the directories, the lister lists each into BBSZORB.QAL,
// and every file line becomes a record of the scan file ZORB#.TMP.
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/directory_list.h"
#include "common/command_interpreter.h"
#include "common/text.h"

inline constexpr long kMaxFileCount = 2500;

// Why a file of 100,000,000 bytes or more is left out, in the scan's warning and the check.
inline constexpr const char* kOversizedCause =
    "a size of 100,000,000 bytes or more does not fit the catalogue's 8 columns";

// Reads ZORB.CNF, lists every directory into ZORB#.TMP and shows the total. A refused ZORB.CNF,
// a failed file operation, a lister run that did not end well or a listing line in no known
// layout ends the run on the error screen; more than 2500 files end it after the total line.
// A directory of more than 512 entries, and each file too large for the catalogue, is a
// warning on standard error.
void runScan();

// The entries of ZORB.CNF that runScan read, reserved entry and prefix included.
const std::vector<DirectoryEntry>& scannedDirectoryList();

// For the merge, once it holds the old catalogue: each directory that gave no file in this
// scan but had records in `oldLines` fails the run (exit status 1) with its cause, as a
// missing one does; the run goes on, and the texts of its files wait in the archive.
void reportEmptiedDirectories(const std::vector<std::string_view>& oldLines);

// For the merge, once it holds the old catalogue: when `directories` (the entries of ZORB.CNF)
// name no directory while `oldLines` hold records, the run ends on the error screen before
// anything is written, so ZORB#.DAT keeps every record and text and each run fails until
// ZORB.CNF is whole again; with no record the run goes on and says so on standard error.
void refuseLostDirectoryList(const std::vector<DirectoryEntry>& directories,
                             const std::vector<std::string_view>& oldLines);

// "BELKUN " + prefix + entry + "*.*" + " -N > BBSZORB.QAL".
Text listerCommand(const Text& pathPrefix, const Text& entry);

// The first blank, control character or one of "<>|" in prefix and entry joined, which the
// command interpreter would take as a separator or a redirection (such a directory ends the
// run), as a cause names it after "holds": "a blank", "the control character " and the byte
// itself (a cause line shows it escaped), "\"<\"". None when the path holds none of them.
std::optional<Text> commandCharacterIn(const Text& path);

// The host directory that the path prefix names, looked up once a run, so that each
// directory's check looks up only its own entry: "" when the prefix does not end in "\" or
// "/", names no directory or is not there, and each check then looks up the whole path.
std::string prefixDirectory(const Text& pathPrefix);

// True when prefix and entry name a directory ("...\") that is not there. Other paths, which
// the lister takes as a pattern, are left to the lister. `hostPrefix` is
// prefixDirectory(pathPrefix).
bool directoryMissing(const Text& pathPrefix, const std::string& hostPrefix, const Text& entry);

// True when prefix and entry name a directory but do not end with "\" or "/": the lister would
// list the names beginning with its last component beside it, not its files, which would drop
// out of the catalogue. A path that names no directory is a pattern, left to the lister.
// `hostPrefix` is prefixDirectory(pathPrefix).
bool directoryWithoutSeparator(const Text& pathPrefix, const std::string& hostPrefix,
                               const Text& entry);

// The separator `path` is written with: "\" when it holds backslashes only, else "/".
Text separatorOf(const Text& path);

// The fix of a directory `path` written without its final separator, on line `lineNumber` as
// its `part` ("path prefix", "directory entry"): "add the final / to the path prefix on line 2".
Text finalSeparatorFix(const Text& path, const Text& part, long lineNumber);

// The screen lines that stand in for listing lines that give no record.
Text noMatchingFilesMessage(const Text& entry);
Text missingDirectoryMessage(const Text& entry);
Text oversizedFileMessage(const Text& entry, const Text& line);
Text leftOutFileMessage(const Text& entry, const Text& listedName);
Text commandCharacterMessage(const Text& entry, const Text& character);
Text missingSeparatorMessage(const Text& entry);

// The cause line of a lister run that did not end with exit status 0, such as
// "BELKUN C:\AREA\GAMES\*.* -N: ended with exit status 2".
std::string listerFailure(const Text& pathPrefix, const Text& entry, const CommandResult& result);
