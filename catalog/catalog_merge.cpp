// The catalogue merge: the scan file ZORB#.TMP, the old catalogue ZORB#.DAT, the archive of
// texts ZORB#.OLD and the journal of typed texts ZORB#.JNL become the new ZORB#.DAT and
// ZORB#.OLD, as the plan of the merge (catalog/merge_plan.h) says. Here the files are read, the
// plan's texts are offered in mode /E and its questions asked in mode /N, each accepted text put
// in the journal at once, and the files written. The order keeps every text in one of the files
// at every moment: the journal holds what is typed; the new archive, which holds every text that
// leaves the catalogue and every one that comes back, replaces the old one first; then the new
// catalogue replaces the old; and only then the journal goes.
#include "catalog/catalog_merge.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/directory_list.h"
#include "catalog/directory_scan.h"
#include "catalog/info_editor.h"
#include "catalog/merge_plan.h"
#include "catalog/old_line_spelling.h"
#include "catalog/own_text_files.h"
#include "catalog/record_descriptions.h"
#include "catalog/record_host_path.h"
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
  LineBlock journalLines;              // the typed lines of ZORB#.JNL
  std::size_t journalSkipped = 0;      // its other whole lines
  bool archiveExisted = false;
  // The entries of ZORB.CNF that the scan read: where a record's file and its description are.
  std::vector<DirectoryEntry> directories;
  // No catalogue was there: the old lines are the scan's copy, and every key is new.
  bool firstRun = false;
};

// A text that holds a Ctrl-Z is written with a blank in its place, so that vostrane and ZORB
// read the new catalogue to its end; the run says which text, with its Ctrl-Z shown.
LineBlock withCtrlZMended(LineBlock lines) {
  for (std::size_t at : linesWithCtrlZ(lines)) {
    const std::string cause = ctrlZCause(at + 1, lines[at]) + ": it is written with a blank there";
    WriteText(" " + cause);
    ReportWarning(cause);
  }
  return withCtrlZAsBlank(std::move(lines));
}

// Records with program information are shown, white on blue.
void loadOldCatalog(MergeFiles& files) {
  files.oldLines = withCp437DirectoryTexts(withCtrlZMended(readCatalogueLines(kMergeChannel)));
  SetColors(15, 1);
  for (std::string_view line : files.oldLines) {
    if (hasProgramInfo(line)) WriteText(line);
  }
}

void loadArchiveAndJournal(MergeFiles& files) {
  files.archiveExisted = FileExists(kArchiveFile);
  files.archivedLines = withCp437DirectoryTexts(readOwnTextFile(kArchiveFile, kArchiveChannel));
  JournalLines journal = readJournal();
  files.journalLines = std::move(journal.lines);
  files.journalSkipped = journal.skipped;
}

// The handler of the old catalogue's loading. Only a catalogue that does not exist is made
// from the scan file; one that exists but cannot be read is left alone and the run ends.
// The copy is named in capitals, as every name of the system is on a case-sensitive disk.
void copyFallback(MergeFiles& files, bool catalogMissing) {
  CloseFiles({kMergeChannel});
  if (!catalogMissing) showErrorScreen();
  RunCommand("COPY ZORB#.TMP ZORB#.DAT");
  loadOldCatalog(files);
  files.firstRun = true;
}

void showMergeScreen() {
  SetColors(14, 1);
  ClearScreen();
  showCatalogHeading(HeadingForm::merge);
}

std::string_view textAt(const MergeFiles& files, const MergePlan& plan, TextPlace place) {
  switch (place.source) {
    case TextSource::journal:
      return files.journalLines[place.line];
    case TextSource::oldCatalog:
      return files.oldLines[place.line];
    case TextSource::archive:
      return files.archivedLines[place.line];
    case TextSource::description:
      return plan.describedLines[place.line];
  }
  return {};
}

// While a record is asked about, row 25 and the terminal's title name its host file where the
// host spells it otherwise (an alias, another letter case, a directory's own host name), and the
// log of an unattended run gives that name after the record's line; blank for other records.
void showHostName(const std::vector<DirectoryEntry>& directories, const CatalogRecord& record) {
  const std::string hostPath = recordHostPath(directories, record);
  const HostPathLines lines = hostPath.empty() ? HostPathLines{} : hostPathLines(hostPath);
  ShowAside(lines.row, lines.whole);
}

// What a field made of a record's line, and whether the operator (or the end of the keys)
// stopped the questions of the run there.
struct FieldOutcome {
  Text line;
  bool stopped;
};

// Mode /E: `text` is offered in the field. Esc keeps it, as Enter on the untouched field does.
FieldOutcome editStep(const std::vector<DirectoryEntry>& directories, const CatalogRecord& record,
                      std::string_view text) {
  SetColors(15, 1);
  long row = CursorRow();
  WriteText(text, LineEnd::none);
  showHostName(directories, record);
  EditorResult edited = existingInfoEditor(text);
  MoveCursor(row, 1);
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  MoveCursor(row, 1);
  SetColors(14, 1);
  const bool stopped = edited.end == EditorEnd::stopped;
  if (stopped) ShowAside("", "");
  // The typed text goes behind the record itself, never behind information an earlier
  // matching old line has already put there.
  if (!stopped && edited.editCount > 0) {
    return {Join(recordKey(record), LeftPart(edited.infoResult, kInfoFieldWidth)), false};
  }
  return {Text(text), stopped};
}

// Mode /N, for a record of exactly 49 characters.
FieldOutcome questionStep(const std::vector<DirectoryEntry>& directories,
                          const CatalogRecord& record) {
  SetColors(15, 1);
  WriteText(record, LineEnd::none);
  showHostName(directories, record);
  EditorResult answered = newInfoEditor();
  long row = CursorRow();
  WriteText(RepeatChar(80, ' '), LineEnd::none);
  MoveCursor(row, 1);
  SetColors(14, 1);
  if (answered.end == EditorEnd::stopped) ShowAside("", "");
  return {Join(record, LeftPart(answered.infoResult, kInfoFieldWidth)),
          answered.end == EditorEnd::stopped};
}

// A bare record in /N or /E: the archived text the plan offers fills the field as a carried
// text does in /E, and Enter on it takes it, the archived line then leaving the archive where
// the plan says so; Esc takes no offered text. Without an offer, /N asks.
std::optional<FieldOutcome> bareRecordStep(const std::vector<DirectoryEntry>& directories,
                                           const CatalogRecord& record, const RecordPlan& planned,
                                           RunMode mode,
                                           std::vector<std::string_view>& takenOffers) {
  const std::optional<std::string_view> offered = planned.offered;
  if (!offered) {
    if (mode == RunMode::askNew) return questionStep(directories, record);
    return std::nullopt;
  }
  if (mode == RunMode::plain) return std::nullopt;
  const Text filled = Join(recordKey(record), Text(offered->substr(kRecordKeyLength)));
  FieldOutcome outcome = editStep(directories, record, filled);
  if (outcome.stopped) return FieldOutcome{Text(record), true};
  if (outcome.line == filled && planned.offerLeavesWhenTaken) takenOffers.push_back(*offered);
  return outcome;
}

// The archive without the offered lines whose texts the operator took.
std::vector<std::string_view> withoutTakenOffers(const std::vector<std::string_view>& archive,
                                                 const std::vector<std::string_view>& taken) {
  std::vector<std::string_view> kept;
  kept.reserve(archive.size());
  for (std::string_view line : archive) {
    const bool wasTaken = std::any_of(taken.begin(), taken.end(), [&](std::string_view offer) {
      return offer.data() == line.data();
    });
    if (!wasTaken) kept.push_back(line);
  }
  return kept;
}

void writeArchive(const std::vector<std::string_view>& lines, bool archiveExisted) {
  if (lines.empty() && !archiveExisted) return;
  OpenFile(kArchiveFile, kArchiveChannel, FileMode::ownFileReplace);
  for (std::string_view line : lines) WriteText(kArchiveChannel, line);
  CloseFiles({kArchiveChannel});
}

void sayTakenBack(std::size_t texts, std::size_t skipped) {
  if (texts > 0) {
    WriteText(" " + std::to_string(texts) + (texts == 1 ? " typed text" : " typed texts") +
              " taken back from " + kJournalFile);
  }
  if (skipped > 0) {
    // The journal goes at the end of the run, and these lines with it: cron is told.
    const std::string said = std::to_string(skipped) + (skipped == 1 ? " line" : " lines") +
                             " of " + kJournalFile + " skipped: no typed text";
    WriteText(" " + said);
    ReportWarning(said);
  }
}

// A text the operator accepted goes into the journal at once. When it cannot, the questions
// end as with Esc; the texts typed so far still reach the catalogue, and the run fails.
bool journalTyped(TextJournal& journal, std::string_view line) {
  const std::string failure = journal.append(line);
  if (failure.empty()) return true;
  const std::string cause = failure + ": no more questions are asked in this run";
  WriteText(" " + cause);
  ReportFailure(cause);
  return false;
}

// Each record with the texts of its plan, in mode /E each offered in turn, in mode /N a bare
// record asked for; once the questions stop, the rest of the run goes on as a plain one.
void writeNewCatalog(const MergeFiles& files, RunMode mode) {
  RecordDescriptions descriptions(files.directories);
  const std::vector<std::string_view> noOldLines;
  const MergePlan plan = planMerge(
      files.records,
      {files.firstRun ? noOldLines : files.oldLines.lines(), files.archivedLines.lines(),
       files.journalLines.lines()},
      [&descriptions](const CatalogRecord& record) { return descriptions.describe(record); });
  sayTakenBack(plan.journalTexts, files.journalSkipped);
  TextJournal journal(plan.journalTexts, mode != RunMode::plain);
  std::vector<std::string_view> takenOffers;
  OpenFile(kCatalogFile, kMergeChannel, FileMode::ownFileReplace);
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
      line = textAt(files, plan, place);
      // A description is offered in /N too, as /E offers a carried text.
      if (mode == RunMode::editExisting ||
          (mode == RunMode::askNew && place.source == TextSource::description)) {
        take(editStep(files.directories, record, line));
      }
    }
    if (plan.records[i].asks) {
      if (auto outcome =
              bareRecordStep(files.directories, record, plan.records[i], mode, takenOffers)) {
        take(std::move(*outcome));
      }
    }
    SetColors(14, 1);
    WriteText(line);
    WriteText(kMergeChannel, line);
  }
  // The empty last line.
  WriteText("");
  WriteText(kMergeChannel, "");
  // The archive, then the catalogue, then the journal goes: each text is in a file throughout.
  writeArchive(withoutTakenOffers(plan.archive, takenOffers), files.archiveExisted);
  CloseFiles({kMergeChannel});
  journal.remove();
  SetColors(14, 1);
}

}  // namespace

void runMerge(RunMode mode, const std::vector<DirectoryEntry>& directories) {
  MergeFiles files;
  files.directories = directories;
  showMergeScreen();
  RunArmed(showErrorScreen, [&files] {
    files.records = ReadAllLines(kScanFile, kMergeChannel, FileMode::workingFileInput);
  });
  bool catalogMissing = false;
  RunArmed([&] { copyFallback(files, catalogMissing); },
           [&] {
             // A loop of links or a closed directory is a catalogue that cannot be read, not none.
             catalogMissing = ResolveName(kCatalogFile).error == ENOENT;
             loadOldCatalog(files);
           });
  refuseLostDirectoryList(directories, files.oldLines.lines());
  reportEmptiedDirectories(files.oldLines.lines());
  RunArmed(showErrorScreen, [&files] { loadArchiveAndJournal(files); });
  showMergeScreen();
  RunArmed(showErrorScreen, [&] { writeNewCatalog(files, mode); });
  // The questions have ended: row 25 and the terminal's title name no record any more.
  ShowAside("", "");
}
