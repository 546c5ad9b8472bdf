// The scan runs in order: read ZORB.CNF, create ZORB#.TMP, show the heading, list and convert
// each directory, show the total, and stop the run above 2500 records.
#include "catalog/directory_scan.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/directory_list.h"
#include "catalog/emptied_directories.h"
#include "catalog/host_directory_facts.h"
#include "catalog/listing_line.h"
#include "catalog/run_screens.h"
#include "common/console.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/print.h"
#include "common/program_frame.h"
#include "names/control_escape.h"

namespace {

constexpr Channel kListChannel{1};
// The lister's one message line: a directory without a matching entry.
constexpr const char* kNoMatchingFiles = "No matching files";
constexpr Channel kScanChannel{2};

// The entries of ZORB.CNF that are not comments: 0 reserved, 1 the path prefix, 2 and up the
// directories. Room for 106 entries.
std::vector<DirectoryEntry> directoryList;
// Records written to ZORB#.TMP in this run.
Number fileCount = 0;
// The directories that were there but gave no file line in this run.
std::vector<DirectoryEntry> emptyEntries;

std::string lineCause(const DirectoryEntry& entry, const std::string& what) {
  return "ZORB.CNF line " + std::to_string(entry.lineNumber) + ": " + what;
}

const Text& pathPrefix() { return directoryList[1].text; }

void readDirectoryList() {
  for (const DirectoryEntry& entry : directoryEntries(readDirectoryListFile())) {
    if (static_cast<long>(directoryList.size()) == kDirectoryListSize) {
      WriteText(" ZORB.CNF has more than 106 entries: room for 104 directories only");
      showErrorScreenFor(lineCause(entry, "more than 106 entries, room for 104 directories only"));
    }
    directoryList.push_back(entry);
  }
}

// The system's word when the directory is not simply absent: a prefix that this account may
// not search says "Permission denied".
std::string missingDirectoryCause(const DirectoryEntry& entry) {
  Text path = pathPrefix() + entry.text;
  path.pop_back();
  const int error = ResolveName(path).error;
  const std::string directory = "directory \"" + entry.text + "\" ";
  if (error == 0 || error == ENOENT || error == ENOTDIR) {
    return lineCause(entry, directory + "does not exist");
  }
  return lineCause(entry, directory + "cannot be reached: " + std::strerror(error));
}

// A line that is neither the lister's own message nor in its layout is a lister that writes
// another layout (four-digit years, say): read on, it would drop every record of the area.
void refuseUnknownLine(const DirectoryEntry& entry, const Text& line) {
  if (line == kNoMatchingFiles) return;
  WriteText(" " + line);
  showErrorScreenFor(lineCause(entry, "the listing of \"" + entry.text +
                                          "\" holds a line in no known layout: \"" + line +
                                          "\""));
}

// The lister lists the 512 entries of a directory that came first: one that holds more has
// files left out for good, which the run does not stop for but says, and names on the screen.
void warnOfFullTable(const DirectoryEntry& entry, long listedEntries) {
  if (listedEntries < kListerTableSize) return;
  const FullTable table = fullTableOf(pathPrefix() + entry.text);
  if (table.listedEntries <= kListerTableSize) return;
  for (const std::string& name : table.leftOutFiles) {
    WriteText(leftOutFileMessage(entry.catalogText, name));
  }
  const std::size_t leftOut = table.leftOutFiles.size();
  ReportWarning(lineCause(entry, "\"" + entry.text + "\" holds " +
                                     std::to_string(table.listedEntries) +
                                     " entries, more than the 512 the lister lists: the " +
                                     std::to_string(leftOut) + (leftOut == 1 ? " file" : " files") +
                                     " that came last " + (leftOut == 1 ? "is" : "are") +
                                     " left out"));
}

// The host name of the file that the listing of `entry` names `listedName`, for the operator
// who looks for it: the listed name when it is gone meanwhile.
std::string hostNameOf(const DirectoryEntry& entry, const Text& listedName) {
  // An entry without a final separator is a pattern: its files lie in the directory before it.
  Text path = pathPrefix() + entry.text;
  path.erase(path.find_last_of("\\/:") + 1);
  path += listedName;
  if (!ValidFileName(path)) return listedName;
  const ResolvedName resolved = ResolveName(path);
  if (resolved.status != NameStatus::found) return listedName;
  return resolved.path.substr(resolved.path.find_last_of('/') + 1);
}

// Returns true for a file line, whether it became a record or was left out.
bool convertListingLine(const DirectoryEntry& entry, const Text& line) {
  switch (listingLineKind(line)) {
    case ListingLineKind::skipped:
      return false;
    case ListingLineKind::other:
      refuseUnknownLine(entry, line);
      return false;
    case ListingLineKind::oversized:
      // A lasting limit like the table's: said, but no failure.
      WriteText(oversizedFileMessage(entry.catalogText, line));
      ReportWarning(lineCause(entry, "\"" + hostNameOf(entry, listingFileName(line)) + "\" in \"" +
                                         entry.text + "\" is left out: " + kOversizedCause));
      return true;
    case ListingLineKind::entry:
      break;
  }
  // The catalogue spells the entry in code page 437; the lister found it by its host name.
  if (static_cast<long>(entry.catalogText.size()) > kDirectoryColumns) {
    showErrorScreenFor(lineCause(entry, "directory entry longer than 20 characters"));
  }
  Text dateText = listingDate(line);
  Text nameAndSize = listingNameAndSize(line);
  fileCount = ToSingle(fileCount + 1.0);
  CatalogRecord record = makeRecord(entry.catalogText, nameAndSize, dateText);
  WriteText(record);
  WriteText(kScanChannel, record);
  return true;
}

// A directory without file lines (empty, only subdirectories, or not there at all) is named,
// so a mistyped entry or an unmounted area shows.
void scanDirectory(const DirectoryEntry& entry, const std::string& hostPrefix) {
  if (const std::optional<Text> character = commandCharacterIn(pathPrefix() + entry.text)) {
    WriteText(commandCharacterMessage(entry.catalogText, *character));
    showErrorScreenFor(lineCause(entry, "the path of directory entry \"" + entry.text +
                                            "\" holds " + *character));
  }
  // Listed as a pattern, its files would drop out of the catalogue while the run said OK.
  if (directoryWithoutSeparator(pathPrefix(), hostPrefix, entry.text)) {
    WriteText(missingSeparatorMessage(entry.catalogText));
    showErrorScreenFor(lineCause(entry, "directory \"" + entry.text +
                                            "\" does not end with / or \\: " +
                                            finalSeparatorFix(pathPrefix() + entry.text,
                                                              "directory entry",
                                                              entry.lineNumber)));
  }
  // The run goes on, its texts wait in the archive, but cron is told: a board whose area is
  // not mounted must not publish its lists as if nothing had happened.
  if (directoryMissing(pathPrefix(), hostPrefix, entry.text)) {
    ClearScreen();
    WriteText(missingDirectoryMessage(entry.catalogText));
    WriteText(RepeatChar(79, kSingleLine));
    ReportFailure(missingDirectoryCause(entry));
    return;
  }
  CommandResult listed = RunCommand(listerCommand(pathPrefix(), entry.text));
  if (listed.end != CommandResult::End::exited || listed.code != 0) {
    showErrorScreenFor(listerFailure(pathPrefix(), entry.text, listed));
  }
  ClearScreen();
  OpenFile(kListingFile, kListChannel, FileMode::workingFileInput);
  bool anyFile = false;
  long listedEntries = 0;
  while (!AtEndOfFile(kListChannel)) {
    Text line = ReadLine(kListChannel);
    if (convertListingLine(entry, line)) anyFile = true;
    if (!line.empty() && line != kNoMatchingFiles) ++listedEntries;
  }
  CloseFiles({kListChannel});
  warnOfFullTable(entry, listedEntries);
  if (!anyFile) {
    WriteText(noMatchingFilesMessage(entry.catalogText));
    emptyEntries.push_back(entry);
  }
  WriteText(RepeatChar(79, kSingleLine));
  DeleteFiles(kListingFile);
}

void scanDirectories() {
  OpenFile(kScanFile, kScanChannel, FileMode::output);
  showCatalogHeading(HeadingForm::scan);
  // A list without directories may hold no path prefix either.
  std::string hostPrefix = directoryList.size() > 2 ? prefixDirectory(pathPrefix()) : "";
  for (size_t number = 2; number < directoryList.size(); ++number) {
    scanDirectory(directoryList[number], hostPrefix);
  }
  PrintStatement({"    Total file => ", fileCount, " in ZORB#.DAT"});
  WriteText("");
  CloseFiles();
}

Text listedPath(const Text& pathPrefix, const Text& entry) {
  return Join(Join(pathPrefix, entry), "*.*");
}

}  // namespace

Text listerCommand(const Text& pathPrefix, const Text& entry) {
  return Join(Join(Join("BELKUN ", listedPath(pathPrefix, entry)), " -N > "), kListingFile);
}

// The command interpreter splits at blanks and redirects at ">"; a path holding one of these
// would hand the lister other arguments or send its output elsewhere.
std::optional<Text> commandCharacterIn(const Text& path) {
  // The command interpreter parts a command at control characters as at blanks; a lone LF is
  // data in a file of CR LF lines, so ZORB.CNF can hand one on. DEL parts nothing, but no DOS
  // name holds it, so the lister would find no directory.
  for (const char c : path) {
    if (c == ' ') return "a blank";
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
      return "the control character " + Text(1, c);
    }
    if (c == '<' || c == '>' || c == '|') return "\"" + Text(1, c) + "\"";
  }
  return std::nullopt;
}

std::string prefixDirectory(const Text& pathPrefix) {
  if (!endsWithSeparator(pathPrefix)) return "";
  Text directory = pathPrefix.substr(0, pathPrefix.size() - 1);
  if (!ValidFileName(directory)) return "";
  ResolvedName resolved = ResolveName(directory);
  return resolved.status == NameStatus::found ? resolved.path : "";
}

bool directoryMissing(const Text& pathPrefix, const std::string& hostPrefix, const Text& entry) {
  Text path = pathPrefix + entry;
  if (!endsWithSeparator(path)) return false;
  path.pop_back();
  // The root of a tree or a drive is always there; a path that names a file, or that no
  // directory can have, names none, as `kolvar --check` says.
  if (path.empty() || path.back() == ':') return false;
  if (hostPrefix.empty() || entry.empty()) return !NamesDirectory(path);
  return !NamesDirectoryIn(hostPrefix, entry.substr(0, entry.size() - 1));
}

bool directoryWithoutSeparator(const Text& pathPrefix, const std::string& hostPrefix,
                               const Text& entry) {
  const Text path = pathPrefix + entry;
  if (path.empty() || endsWithSeparator(path)) return false;
  if (hostPrefix.empty() || entry.empty()) return NamesDirectory(path);
  return NamesDirectoryIn(hostPrefix, entry);
}

Text separatorOf(const Text& path) {
  return path.find('/') == Text::npos && path.find('\\') != Text::npos ? "\\" : "/";
}

Text finalSeparatorFix(const Text& path, const Text& part, long lineNumber) {
  return "add the final " + separatorOf(path) + " to the " + part + " on line " +
         std::to_string(lineNumber);
}

Text commandCharacterMessage(const Text& entry, const Text& character) {
  // The screen shows a control byte as its glyph, or obeys it: the character is named escaped.
  return " Directory \"" + entry + "\" not listed: its path holds " +
         dos_names::escapeControlBytes(character);
}

Text missingSeparatorMessage(const Text& entry) {
  return " Directory \"" + entry + "\" not listed: it does not end with / or \\";
}

Text noMatchingFilesMessage(const Text& entry) {
  return " Directory \"" + entry + "\" has no matching files";
}

Text missingDirectoryMessage(const Text& entry) {
  return " Directory \"" + entry + "\" does not exist";
}

Text oversizedFileMessage(const Text& entry, const Text& line) {
  return " Left out " + listingFileName(line) + " in \"" + entry +
         "\": its size does not fit 8 columns";
}

Text leftOutFileMessage(const Text& entry, const Text& listedName) {
  return " Left out " + listedName + " in \"" + entry +
         "\": came after 512 entries";
}

std::string listerFailure(const Text& pathPrefix, const Text& entry,
                          const CommandResult& result) {
  return "BELKUN " + listedPath(pathPrefix, entry) + " -N: " + DescribeCommandResult(result);
}

void reportEmptiedDirectories(const std::vector<std::string_view>& oldLines) {
  for (const EmptiedDirectory& emptied : emptiedDirectories(oldLines, emptyEntries)) {
    ReportFailure(emptiedDirectoryCause(emptied));
  }
}

void refuseLostDirectoryList(const std::vector<DirectoryEntry>& directories,
                             const std::vector<std::string_view>& oldLines) {
  if (!namesNoDirectory(directories)) return;
  const long oldRecords = catalogRecordCount(oldLines);
  if (oldRecords == 0) {
    ReportWarning(noDirectoryNote());
    return;
  }
  WriteText(" ZORB.CNF names no directory: ZORB#.DAT stays as it is");
  showErrorScreenFor(noDirectoryCause(oldRecords));
}

void runScan() {
  directoryList.clear();
  emptyEntries.clear();
  fileCount = 0;
  RunArmed(showErrorScreen, readDirectoryList);
  RunArmed(showErrorScreen, scanDirectories);
  if (fileCount > kMaxFileCount) {
    WriteText(" Sorry to many File for this program MAX 2500 !");
    ReportFailure(std::to_string(static_cast<long>(fileCount)) +
                  " files in the directories of ZORB.CNF, more than the 2500 a catalogue holds");
    EndProgram();
  }
}

const std::vector<DirectoryEntry>& scannedDirectoryList() { return directoryList; }
