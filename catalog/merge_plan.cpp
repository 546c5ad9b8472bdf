#include "catalog/merge_plan.h"

#include <vector>

#include "catalog/offered_texts.h"
#include "catalog/old_line_index.h"
#include "catalog/text_archive.h"

namespace {

// The ranks a record's key is looked up in; the lowest, the description, once the new archive
// and its offers are known (describeNewRecords).
constexpr TextSource kSourcesByRank[] = {TextSource::oldCatalog, TextSource::archive};

// Each record that /N asks for is offered the text of the line of the new archive that may be
// its own under another name.
void offerArchivedTexts(MergePlan& plan, const std::vector<CatalogRecord>& records) {
  const OfferedTexts offers(plan.archive);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (plan.records[i].asks) plan.records[i].offered = offers.offerFor(records[i]);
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

MergePlan planMerge(const std::vector<CatalogRecord>& records,
                    const std::vector<std::string_view>& oldLines,
                    const std::vector<std::string_view>& archivedLines,
                    const DescriptionLookup& describe) {
  const OldLineIndex index(records, oldLines);
  TextArchive archive(archivedLines);
  MergePlan plan;
  // Appends the texts of `record` in `source` to the plan's.
  const auto addTexts = [&](TextSource source, const CatalogRecord& record) {
    std::vector<TextPlace>& texts = plan.texts;
    if (source == TextSource::oldCatalog) {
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
  // The old lines of every record's key stay in the catalogue; the others with information
  // leave it for the archive.
  const auto leaves = [&](std::size_t j) {
    return !index.matchesARecord(static_cast<long>(j)) && hasProgramInfo(oldLines[j]);
  };
  std::size_t leaving = 0;
  for (std::size_t j = 0; j < oldLines.size(); ++j) leaving += leaves(j) ? 1 : 0;
  archive.reserveMore(leaving);
  for (std::size_t j = 0; j < oldLines.size(); ++j) {
    if (leaves(j)) archive.keep(oldLines[j]);
  }
  for (const CatalogRecord& record : records) archive.forget(record);
  plan.archive = archive.lines();
  offerArchivedTexts(plan, records);
  if (describe) describeNewRecords(plan, records, index, describe);
  return plan;
}
