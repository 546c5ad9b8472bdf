// The catalogue merge: the scan file ZORB#.TMP and the old catalogue ZORB#.DAT become the new
// ZORB#.DAT. Every new record whose key equals that of an old record with program information
// takes that old line; in mode /E each such text is offered for editing, in mode /N every record
// still without information is asked for. The new catalogue replaces the old one only once it
// is complete, so an interrupted or failed run leaves the operator's texts as they were.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/info_editor.h"
#include "catalog/kolvar.h"
#include "common/command_interpreter.h"
#include "common/console.h"
#include "common/program_frame.h"
#include "common/files.h"
#include "common/print.h"

// The records of the scan file, then one empty entry (number scanCount) for the empty last line.
std::vector<CatalogRecord> scanLines;
long scanCount = 0;
// Every line of the old catalogue, its empty last line included, however many there are.
std::vector<CatalogRecord> oldLines;
long oldCount = 0;

namespace {

constexpr Channel kMergeChannel{1};

// A hash of each old line's key, beside oldLines: the comparison of every scan line with every
// old line looks at two numbers first and at the 49 characters only when they agree.
using KeyHash = std::uint64_t;
std::vector<KeyHash> oldKeyHashes;

bool catalogueMissing = false;

// Equal recordKeys, compared in place: the merge makes millions of these comparisons.
bool sameKey(const CatalogRecord& a, const CatalogRecord& b) {
  return a.compare(0, kRecordKeyLength, b, 0, kRecordKeyLength) == 0;
}

// FNV-1a over the recordKey: equal keys give equal hashes.
KeyHash keyHash(const CatalogRecord& line) {
  KeyHash hash = 14695981039346656037ULL;
  long length = std::min(static_cast<long>(line.size()), kRecordKeyLength);
  for (long k = 0; k < length; ++k) {
    hash = (hash ^ static_cast<unsigned char>(line[k])) * 1099511628211ULL;
  }
  return hash;
}

void loadScanFile() {
  scanLines.clear();
  OpenFile(kScanFileName, kMergeChannel, FileMode::input);
  while (!AtEndOfFile(kMergeChannel)) scanLines.push_back(ReadLine(kMergeChannel));
  CloseFiles({kMergeChannel});
  scanCount = static_cast<long>(scanLines.size());
  scanLines.emplace_back();
}

// Records with program information are shown, white on blue, as they are read.
void loadOldCatalogue() {
  oldLines.clear();
  oldKeyHashes.clear();
  oldCount = 0;
  OpenFile(kCatalogName, kMergeChannel, FileMode::input);
  SetColors(15, 1);
  while (!AtEndOfFile(kMergeChannel)) {
    CatalogRecord line = ReadLine(kMergeChannel);
    if (hasProgramInfo(line)) WriteText(line);
    oldKeyHashes.push_back(keyHash(line));
    oldLines.push_back(line);
  }
  CloseFiles({kMergeChannel});
  oldCount = static_cast<long>(oldLines.size());
}

// The handler of the old catalogue's loading. Only a catalogue that does not exist is made
// from the scan file; one that exists but cannot be read is left alone and the run ends.
// The copy is named in capitals, as every name of the system is on a case-sensitive disk.
void copyFallback() {
  CloseFiles({kMergeChannel});
  if (!catalogueMissing) showErrorScreen();
  RunCommand("COPY ZORB#.TMP ZORB#.DAT");
  loadOldCatalogue();
}

void showMergeScreen() {
  SetColors(14, 1);
  ClearScreen();
  showCatalogHeading(HeadingForm::merge);
}

// Mode /E, for a matching old line with information: its text is offered in the field.
void editStep(long i, const CatalogRecord& oldLine) {
  SetColors(15, 1);
  long row = CursorRow();
  infoResult.clear();
  editBuffer.clear();
  WriteText(oldLine, LineEnd::none);
  existingInfoEditor(oldLine);
  MoveCursor(row, 1);
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  // The typed text goes behind the record itself, never behind information an earlier
  // matching old line has already put there.
  if (editCount > 0) {
    scanLines[i] = Join(recordKey(scanLines[i]), infoResult);
  } else {
    scanLines[i] = oldLine;
  }
  MoveCursor(row, 1);
  SetColors(14, 1);
}

// Mode /N, for a record of exactly 49 characters.
void questionStep(long i) {
  SetColors(15, 1);
  infoResult.clear();
  editBuffer.clear();
  WriteText(scanLines[i], LineEnd::none);
  newInfoEditor();
  long row = CursorRow();
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  scanLines[i] = Join(scanLines[i], infoResult);
  MoveCursor(row, 1);
  SetColors(14, 1);
}

// Every old line is compared, in order: the last matching one with information wins.
void carryOver(long i) {
  // Neither the carry-over nor the edit step changes the key of scanLines[i].
  const KeyHash scanKey = keyHash(scanLines[i]);
  for (long j = 0; j < oldCount; ++j) {
    if (oldKeyHashes[j] != scanKey) continue;
    const CatalogRecord& oldLine = oldLines[j];
    if (!sameKey(scanLines[i], oldLine) || !hasProgramInfo(oldLine)) continue;
    if (runModeOf(commandTail) == RunMode::editExisting) {
      editStep(i, oldLine);
    } else {
      scanLines[i] = oldLine;
    }
  }
}

void writeNewCatalogue() {
  OpenFile(kCatalogName, kMergeChannel, FileMode::replace);
  for (long i = 0; i <= scanCount; ++i) {
    carryOver(i);
    if (lacksProgramInfo(scanLines[i]) && runModeOf(commandTail) == RunMode::askNew) {
      questionStep(i);
    }
    SetColors(14, 1);
    WriteText(scanLines[i]);
    WriteText(kMergeChannel, scanLines[i]);
  }
  SetColors(14, 1);
  CloseFiles();
}

}  // namespace

void runMerge() {
  showMergeScreen();
  RunArmed(showErrorScreen, loadScanFile);
  RunArmed(copyFallback, [] {
    catalogueMissing = !FileExists(kCatalogName);
    loadOldCatalogue();
  });
  showMergeScreen();
  RunArmed(showErrorScreen, writeNewCatalogue);
}
