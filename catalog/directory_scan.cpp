// The scan runs in order: read ZORB.CNF, create ZORB#.TMP, show the heading, list and convert
// each directory, show the total, and stop the run above 2500 records.
#include "catalog/directory_scan.h"

#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/directory_list.h"
#include "catalog/kolvar.h"
#include "catalog/listing_line.h"
#include "common/command_interpreter.h"
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"

DirectoryList directoryList;
Number fileCount = 0;

namespace {

constexpr Channel kListChannel{1};
constexpr Channel kScanChannel{2};

void readDirectoryList() {
  for (const DirectoryEntry& entry : directoryEntries(readDirectoryListFile())) {
    if (static_cast<long>(directoryList.size()) == kDirectoryListSize) {
      WriteText(" ZORB.CNF has more than 106 entries: room for 104 directories only");
      showErrorScreen();
    }
    directoryList.push_back(entry.text);
  }
}

// Returns true for a file line, whether it became a record or was left out.
bool convertListingLine(const Text& entry, const Text& line) {
  switch (listingLineKind(line)) {
    case ListingLineKind::skipped:
      return false;
    case ListingLineKind::other:
      // Whatever else reached the listing ("Bad command or file name" when the lister is
      // missing) is shown as it stands; the lister's own message is said for the directory.
      if (line != "No matching files") WriteText(" " + line);
      return false;
    case ListingLineKind::oversized:
      WriteText(oversizedFileMessage(entry, line));
      return true;
    case ListingLineKind::entry:
      break;
  }
  Text dateText = listingDate(line);
  Text nameAndSize = listingNameAndSize(line);
  fileCount = ToSingle(fileCount + 1.0);
  CatalogRecord record = makeRecord(entry, nameAndSize, dateText);
  WriteText(record);
  WriteText(kScanChannel, record);
  return true;
}

// A directory without file lines (empty, only subdirectories, or missing, which the lister
// answers with "No matching files") is named, so a mistyped entry shows.
void scanDirectory(const Text& entry) {
  if (hasCommandCharacters(directoryList[1] + entry)) {
    WriteText(commandCharactersMessage(entry));
    showErrorScreen();
  }
  RunCommand(listerCommand(directoryList[1], entry));
  ClearScreen();
  OpenFile("BBSZORB.QAL", kListChannel, FileMode::input);
  bool anyFile = false;
  while (!AtEndOfFile(kListChannel)) {
    if (convertListingLine(entry, ReadLine(kListChannel))) anyFile = true;
  }
  CloseFiles({kListChannel});
  if (!anyFile) WriteText(noMatchingFilesMessage(entry));
  WriteText(RepeatChar(79, kSingleLine));
  DeleteFiles("bbsZORB.QAL");
}

void scanDirectories() {
  OpenFile(kScanFileName, kScanChannel, FileMode::output);
  showCatalogHeading(HeadingForm::scan);
  for (size_t number = 2; number < directoryList.size(); ++number) {
    scanDirectory(directoryList[number]);
  }
  PrintStatement({"    Total file => ", fileCount, " in ZORB#.DAT"});
  WriteText("");
  CloseFiles();
}

}  // namespace

Text listerCommand(const Text& pathPrefix, const Text& entry) {
  return Join(Join(Join(Join("BELKUN ", pathPrefix), entry), "*.*"), " -N > BBSZORB.QAL");
}

// The command interpreter splits at blanks and redirects at ">"; a path holding one of these
// would hand the lister other arguments or send its output elsewhere.
bool hasCommandCharacters(const Text& path) {
  return path.find_first_of(" <>|") != Text::npos;
}

Text commandCharactersMessage(const Text& entry) {
  return " Directory \"" + entry + "\" not listed: its path holds a blank or < > |";
}

Text noMatchingFilesMessage(const Text& entry) {
  return " Directory \"" + entry + "\" has no matching files";
}

Text oversizedFileMessage(const Text& entry, const Text& line) {
  return " Left out " + listingFileName(line) + " in \"" + entry +
         "\": its size does not fit 8 columns";
}

void runScan() {
  directoryList.clear();
  fileCount = 0;
  RunArmed(showErrorScreen, readDirectoryList);
  RunArmed(showErrorScreen, scanDirectories);
  if (fileCount > kMaxFileCount) {
    WriteText(" Sorry to many File for this program MAX 2500 !");
    EndProgram();
  }
}
