#include "catalog/merge_plan.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "catalog/offered_texts.h"
#include "catalog/old_line_index.h"
#include "catalog/text_archive.h"

namespace {

// The ranks a record's key is looked up in; the lowest, the description, once the new archive
// and its offers are known (describeNewRecords).
constexpr TextSource kSourcesByRank[] = {TextSource::journal, TextSource::oldCatalog,
                                         TextSource::archive};

// ZORB#.OLD after the merge. Each step keeps the rule that every text is in a file at every
// moment: the new archive is in place before the new catalogue, so a text leaves the archive
// only when the old catalogue, which stays until then, holds its key with a text (and the new
// catalogue or archive will too); a text that leaves the catalogue, or a journal's text of a
// key that is no longer scanned, is in the new archive.
std::vector<std::string_view> newArchive(const std::vector<CatalogRecord>& records,
                                         const OldLineIndex& index, const MergeSources& sources,
                                         TextArchive archive, TextArchive journal) {
  const std::vector<std::string_view>& oldLines = sources.oldLines;
  std::size_t leaving = 0;
  for (std::size_t j = 0; j < oldLines.size(); ++j) {
    if (hasProgramInfo(oldLines[j]) && !index.matchesARecord(static_cast<long>(j))) ++leaving;
  }
  for (const CatalogRecord& record : records) journal.forget(record);
  const std::vector<std::string_view> unscannedJournal = journal.lines();
  archive.reserveMore(leaving + unscannedJournal.size());
  for (std::size_t j = 0; j < oldLines.size(); ++j) {
    if (!hasProgramInfo(oldLines[j])) continue;
    if (index.matchesARecord(static_cast<long>(j))) {
      archive.forget(oldLines[j]);
    } else {
      archive.keep(oldLines[j]);
    }
  }
  for (std::string_view line : unscannedJournal) archive.keep(line);
  return archive.lines();
}

// Each record that /N asks for is offered the text of the line of the new archive that may be
// its own under another name.
void offerArchivedTexts(MergePlan& plan, const std::vector<CatalogRecord>& records) {
  const OfferedTexts offers(plan.archive);
  std::unordered_set<std::string_view> scannedKeys;
  for (std::size_t i = 0; i < records.size(); ++i) {
    RecordPlan& planned = plan.records[i];
    if (!planned.asks) continue;
    planned.offered = offers.offerFor(records[i]);
    if (!planned.offered) continue;
    if (scannedKeys.empty()) {
      for (const CatalogRecord& record : records) scannedKeys.insert(recordKeyView(record));
    }
    planned.offerLeavesWhenTaken = !scannedKeys.contains(recordKeyView(*planned.offered));
  }
}

// The lowest rank: a record that is still bare, whose key is new in this run and that is offered
// no archived text takes the description of its file, if it has one.
void describeNewRecords(MergePlan& plan, const std::vector<CatalogRecord>& records,
                        const OldLineIndex& index, const DescriptionLookup& describe) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    RecordPlan& planned = plan.records[i];
    if (!planned.asks || planned.offered || index.firstMatch(records[i]) != OldLineIndex::kNone) {
      continue;
    }
    std::optional<Text> text = describe(records[i]);
    if (!text) continue;
    planned.firstText = plan.texts.size();
    planned.textCount = 1;
    planned.asks = false;
    plan.texts.push_back({TextSource::description, plan.describedLines.size()});
    plan.describedLines.push_back(Join(records[i], *text));
  }
}

}  // namespace

MergePlan planMerge(const std::vector<CatalogRecord>& records, const MergeSources& sources,
                    const DescriptionLookup& describe) {
  const std::vector<std::string_view>& oldLines = sources.oldLines;
  const OldLineIndex index(records, oldLines);
  TextArchive archive(sources.archivedLines);
  TextArchive journal(sources.journalLines);

  MergePlan plan;
  // Appends the texts of `record` in `source` to the plan's.
  const auto addTexts = [&](TextSource source, const CatalogRecord& record) {
    std::vector<TextPlace>& texts = plan.texts;
    if (source == TextSource::journal) {
      if (const auto line = journal.find(record)) texts.push_back({source, *line});
    } else if (source == TextSource::oldCatalog) {
      for (long j = index.firstMatch(record); j != OldLineIndex::kNone; j = index.nextMatch(j)) {
        const auto line = static_cast<std::size_t>(j);
        if (hasProgramInfo(oldLines[line])) texts.push_back({source, line});
      }
    } else if (const auto line = archive.find(record)) {
      texts.push_back({source, *line});
    }
  };

  plan.records.reserve(records.size());
  plan.texts.reserve(records.size());
  for (const CatalogRecord& record : records) {
    RecordPlan& planned = plan.records.emplace_back();
    planned.firstText = plan.texts.size();
    for (TextSource source : kSourcesByRank) {
      addTexts(source, record);
      if (plan.texts.size() > planned.firstText) break;
    }
    planned.textCount = plan.texts.size() - planned.firstText;
    planned.asks = planned.textCount == 0 && lacksProgramInfo(record);
  }
  plan.journalTexts = journal.size();
  plan.archive = newArchive(records, index, sources, std::move(archive), std::move(journal));
  offerArchivedTexts(plan, records);
  if (describe) describeNewRecords(plan, records, index, describe);
  return plan;
}
