// The catalogue merge: the scan file ZORB#.TMP, the old catalogue ZORB#.DAT, the archive of
// texts ZORB#.OLD and the journal of typed texts ZORB#.JNL become the new ZORB#.DAT and
// ZORB#.OLD, as the plan of the merge (catalog/merge_plan.h) says. Here the files are read, the
// plan's texts are offered in mode /E and its questions asked in mode /N, each accepted text put
// in the journal at once, and the files written. The order keeps every text in one of the files
// at every moment: the journal holds what is typed; the new archive, which holds every text that
// leaves the catalogue and every one that comes back, replaces the old one first; then the new
// catalogue replaces the old; and only then the journal goes.
#include "catalog/catalog_merge.h"

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/info_editor.h"
#include "catalog/merge_plan.h"
#include "catalog/own_text_files.h"
#include "catalog/run_screens.h"
#include "catalog/text_journal.h"
#include "common/command_interpreter.h"
#include "common/console.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/line_block.h"
#include "common/print.h"
#include "common/program_frame.h"

namespace {

constexpr Channel kMergeChannel{1};
constexpr Channel kArchiveChannel{2};

// The files of the merge, read whole before the first question.
struct MergeFiles {
  std::vector<CatalogRecord> records;  // of the scan file
  LineBlock oldLines;                  // of the old catalogue, its empty last line included
  LineBlock archivedLines;             // the records with texts of ZORB#.OLD
  LineBlock journalLines;              // the records with texts of ZORB#.JNL
  bool archiveExisted = false;
};

// Records with program information are shown, white on blue.
void loadOldCatalog(MergeFiles& files) {
  files.oldLines = ReadLineBlock(kCatalogFile, kMergeChannel);
  SetColors(15, 1);
  for (std::string_view line : files.oldLines) {
    if (hasProgramInfo(line)) WriteText(line);
  }
}

void loadArchiveAndJournal(MergeFiles& files) {
  files.archiveExisted = FileExists(kArchiveFile);
  files.archivedLines = readOwnTextFile(kArchiveFile, kArchiveChannel, CutLastLine::kept);
  files.journalLines = readOwnTextFile(kJournalFile, kArchiveChannel, CutLastLine::skipped);
}

// The handler of the old catalogue's loading. Only a catalogue that does not exist is made
// from the scan file; one that exists but cannot be read is left alone and the run ends.
// The copy is named in capitals, as every name of the system is on a case-sensitive disk.
void copyFallback(MergeFiles& files, bool catalogMissing) {
  CloseFiles({kMergeChannel});
  if (!catalogMissing) showErrorScreen();
  RunCommand("COPY ZORB#.TMP ZORB#.DAT");
  loadOldCatalog(files);
}

void showMergeScreen() {
  SetColors(14, 1);
  ClearScreen();
  showCatalogHeading(HeadingForm::merge);
}

std::string_view textAt(const MergeFiles& files, TextPlace place) {
  switch (place.source) {
    case TextSource::journal:
      return files.journalLines[place.line];
    case TextSource::oldCatalog:
      return files.oldLines[place.line];
    case TextSource::archive:
      return files.archivedLines[place.line];
  }
  return {};
}

// What a field made of a record's line, and whether the operator (or the end of the keys)
// stopped the questions of the run there.
struct FieldOutcome {
  Text line;
  bool stopped;
};

// Mode /E: `text` is offered in the field. Esc keeps it, as Enter on the untouched field does.
FieldOutcome editStep(const CatalogRecord& record, std::string_view text) {
  SetColors(15, 1);
  long row = CursorRow();
  WriteText(text, LineEnd::none);
  EditorResult edited = existingInfoEditor(text);
  MoveCursor(row, 1);
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  MoveCursor(row, 1);
  SetColors(14, 1);
  const bool stopped = edited.end == EditorEnd::stopped;
  // The typed text goes behind the record itself, never behind information an earlier
  // matching old line has already put there.
  if (!stopped && edited.editCount > 0) {
    return {Join(recordKey(record), LeftPart(edited.infoResult, kInfoFieldWidth)), false};
  }
  return {Text(text), stopped};
}

// Mode /N, for a record of exactly 49 characters.
FieldOutcome questionStep(const CatalogRecord& record) {
  SetColors(15, 1);
  WriteText(record, LineEnd::none);
  EditorResult answered = newInfoEditor();
  long row = CursorRow();
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  MoveCursor(row, 1);
  SetColors(14, 1);
  return {Join(record, LeftPart(answered.infoResult, kInfoFieldWidth)),
          answered.end == EditorEnd::stopped};
}

void writeArchive(const std::vector<std::string_view>& lines, bool archiveExisted) {
  if (lines.empty() && !archiveExisted) return;
  OpenFile(kArchiveFile, kArchiveChannel, FileMode::replace);
  for (std::string_view line : lines) WriteText(kArchiveChannel, line);
  CloseFiles({kArchiveChannel});
}

void sayTakenBack(std::size_t texts) {
  if (texts == 0) return;
  WriteText(" " + std::to_string(texts) + (texts == 1 ? " typed text" : " typed texts") +
            " taken back from " + kJournalFile);
}

// A text the operator accepted goes into the journal at once. When it cannot, the questions
// end as with Esc; the texts typed so far still reach the catalogue, and the run fails.
bool journalTyped(TextJournal& journal, std::string_view line) {
  const int failure = journal.append(line);
  if (failure == 0) return true;
  const std::string cause =
      SystemCause(kJournalFile, failure) + ": no more questions are asked in this run";
  WriteText(" " + cause);
  ReportFailure(cause);
  return false;
}

// Each record with the texts of its plan, in mode /E each offered in turn, in mode /N a bare
// record asked for; once the questions stop, the rest of the run goes on as a plain one.
void writeNewCatalog(const MergeFiles& files, RunMode mode) {
  const MergePlan plan = planMerge(files.records, {files.oldLines.lines(),
                                                   files.archivedLines.lines(),
                                                   files.journalLines.lines()});
  sayTakenBack(plan.journalTexts);
  TextJournal journal(plan.journalTexts, mode != RunMode::plain);
  OpenFile(kCatalogFile, kMergeChannel, FileMode::replace);
  for (size_t i = 0; i < files.records.size(); ++i) {
    const CatalogRecord& record = files.records[i];
    std::string_view line = record;
    // The line a field made, which `line` then shows.
    Text typed;
    const auto take = [&](FieldOutcome outcome) {
      const bool changed = outcome.line != line;
      typed = std::move(outcome.line);
      line = typed;
      if (outcome.stopped || (changed && !journalTyped(journal, line))) mode = RunMode::plain;
    };
    for (TextPlace place : plan.textsOf(plan.records[i])) {
      line = textAt(files, place);
      if (mode == RunMode::editExisting) take(editStep(record, line));
    }
    if (plan.records[i].asks && mode == RunMode::askNew) take(questionStep(record));
    SetColors(14, 1);
    WriteText(line);
    WriteText(kMergeChannel, line);
  }
  // The empty last line.
  WriteText("");
  WriteText(kMergeChannel, "");
  // The archive, then the catalogue, then the journal goes: each text is in a file throughout.
  writeArchive(plan.archive, files.archiveExisted);
  CloseFiles({kMergeChannel});
  journal.remove();
  SetColors(14, 1);
}

}  // namespace

void runMerge(RunMode mode) {
  MergeFiles files;
  showMergeScreen();
  RunArmed(showErrorScreen,
           [&files] { files.records = ReadAllLines(kScanFile, kMergeChannel); });
  bool catalogMissing = false;
  RunArmed([&] { copyFallback(files, catalogMissing); },
           [&] {
             // A loop of links or a closed directory is a catalogue that cannot be read, not none.
             catalogMissing = ResolveName(kCatalogFile).error == ENOENT;
             loadOldCatalog(files);
           });
  RunArmed(showErrorScreen, [&files] { loadArchiveAndJournal(files); });
  showMergeScreen();
  RunArmed(showErrorScreen, [&] { writeNewCatalog(files, mode); });
}
