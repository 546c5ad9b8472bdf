// The catalogue merge: the scan file ZORB#.TMP and the old catalogue ZORB#.DAT become the new
// ZORB#.DAT. Every new record whose key equals that of an old record with program information
// takes that old line; a record that finds none takes its text from the archive ZORB#.OLD when
// the archive holds its key. In mode /E each such text is offered for editing, in mode /N every
// record still without information is asked for. The records with information that leave the
// catalogue go to the archive. Both files are replaced only once they are complete, the archive
// first, so an interrupted or failed run loses none of the operator's texts.
#include "catalog/catalogue_merge.h"

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/info_editor.h"
#include "catalog/old_line_index.h"
#include "catalog/run_mode.h"
#include "catalog/run_screens.h"
#include "catalog/text_archive.h"
#include "common/command_interpreter.h"
#include "common/line_block.h"
#include "common/console.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/print.h"
#include "common/program_frame.h"

namespace {

constexpr Channel kMergeChannel{1};
constexpr Channel kArchiveChannel{2};

// The records of the scan file, then one empty entry (number scanCount) for the empty last line.
std::vector<CatalogRecord> scanLines;
long scanCount = 0;
// Every line of the old catalogue, its empty last line included, however many there are.
LineBlock oldLines;
long oldCount = 0;
std::optional<OldLineIndex> oldLineIndex;
// For each old line: a new record has its key, so it does not leave the catalogue.
std::vector<bool> oldLineStays;
// The lines of ZORB#.OLD, and the archive, which holds views of them and of the old lines.
LineBlock archivedLines;
TextArchive archive;
bool archiveExisted = false;

bool catalogueMissing = false;

void loadScanFile() {
  scanLines = ReadAllLines(kScanFile, kMergeChannel);
  scanCount = static_cast<long>(scanLines.size());
  scanLines.emplace_back();
}

// Records with program information are shown, white on blue.
void loadOldCatalogue() {
  oldLineIndex.reset();
  // The archive of an earlier merge holds views of the old lines about to be replaced.
  archive = TextArchive();
  oldLines = ReadLineBlock(kCatalogFile, kMergeChannel);
  oldCount = static_cast<long>(oldLines.size());
  SetColors(15, 1);
  for (std::string_view line : oldLines) {
    if (hasProgramInfo(line)) WriteText(line);
  }
  oldLineIndex.emplace(scanLines, oldLines.lines());
  oldLineStays.assign(oldLines.size(), false);
}

void loadArchive() {
  archiveExisted = FileExists(kArchiveFile);
  archivedLines = archiveExisted ? ReadLineBlock(kArchiveFile, kArchiveChannel) : LineBlock();
  archive = TextArchive(archivedLines.lines());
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

// Mode /E, for a matching old (or archived) line with information: its text is offered in the
// field. Esc keeps it, as Enter on the untouched field does.
void editStep(long i, std::string_view oldLine) {
  SetColors(15, 1);
  long row = CursorRow();
  WriteText(oldLine, LineEnd::none);
  EditorResult edited = existingInfoEditor(oldLine);
  MoveCursor(row, 1);
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  // The typed text goes behind the record itself, never behind information an earlier
  // matching old line has already put there.
  if (edited.end == EditorEnd::accepted && edited.editCount > 0) {
    scanLines[i] = Join(recordKey(scanLines[i]), LeftPart(edited.infoResult, kInfoFieldWidth));
  } else {
    scanLines[i] = oldLine;
  }
  MoveCursor(row, 1);
  SetColors(14, 1);
}

// Mode /N, for a record of exactly 49 characters.
void questionStep(long i) {
  SetColors(15, 1);
  WriteText(scanLines[i], LineEnd::none);
  EditorResult answered = newInfoEditor();
  long row = CursorRow();
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  scanLines[i] = Join(scanLines[i], LeftPart(answered.infoResult, kInfoFieldWidth));
  MoveCursor(row, 1);
  SetColors(14, 1);
}

// A text that the record takes: offered for editing in mode /E, else taken as it is.
void takeText(long i, std::string_view line) {
  if (currentRunMode() == RunMode::editExisting) {
    editStep(i, line);
  } else {
    scanLines[i] = line;
  }
}

// The old lines of the record's key, in order: the last one with information wins. Without
// any, the archive's text of the key. Neither changes the key of scanLines[i].
void carryOver(long i) {
  bool carried = false;
  for (long j = oldLineIndex->firstMatch(scanLines[i]); j != OldLineIndex::kNone;
       j = oldLineIndex->nextMatch(j)) {
    oldLineStays[j] = true;
    if (!hasProgramInfo(oldLines[j])) continue;
    carried = true;
    takeText(i, oldLines[j]);
  }
  if (carried) return;
  if (const auto archived = archive.find(scanLines[i])) takeText(i, *archived);
}

// The archive after this merge: the records with information whose key is no longer in the
// catalogue join it, and the keys that are in the catalogue leave it. The old lines are not
// needed after this.
void updateArchive() {
  const auto leaves = [](long j) { return !oldLineStays[j] && hasProgramInfo(oldLines[j]); };
  long leaving = 0;
  for (long j = 0; j < oldCount; ++j) leaving += leaves(j) ? 1 : 0;
  archive.reserveMore(static_cast<size_t>(leaving));
  for (long j = 0; j < oldCount; ++j) {
    if (leaves(j)) archive.keep(oldLines[j], oldLineIndex->keyHash(j));
  }
  for (const CatalogRecord& line : scanLines) archive.forget(line);
}

void writeArchive() {
  if (archive.empty() && !archiveExisted) return;
  OpenFile(kArchiveFile, kArchiveChannel, FileMode::replace);
  for (std::string_view line : archive.lines()) WriteText(kArchiveChannel, line);
  CloseFiles({kArchiveChannel});
}

void writeNewCatalogue() {
  OpenFile(kCatalogFile, kMergeChannel, FileMode::replace);
  for (long i = 0; i <= scanCount; ++i) {
    carryOver(i);
    if (lacksProgramInfo(scanLines[i]) && currentRunMode() == RunMode::askNew) questionStep(i);
    SetColors(14, 1);
    WriteText(scanLines[i]);
    WriteText(kMergeChannel, scanLines[i]);
  }
  updateArchive();
  // The archive is in place before the catalogue that no longer holds its new lines.
  writeArchive();
  SetColors(14, 1);
  CloseFiles();
}

}  // namespace

void runMerge() {
  showMergeScreen();
  RunArmed(showErrorScreen, loadScanFile);
  RunArmed(copyFallback, [] {
    // A loop of links or a closed directory is a catalogue that cannot be read, not none.
    catalogueMissing = ResolveName(kCatalogFile).error == ENOENT;
    loadOldCatalogue();
  });
  RunArmed(showErrorScreen, loadArchive);
  showMergeScreen();
  RunArmed(showErrorScreen, writeNewCatalogue);
}
