#include "catalog/merge_plan.h"

#include <vector>

#include "catalog/old_line_index.h"
#include "catalog/text_archive.h"

namespace {

constexpr TextSource kSourcesByRank[] = {TextSource::oldCatalogue, TextSource::archive};

// The old lines of every record's key stay in the catalogue; the others with information
// leave it for the archive.
std::vector<bool> oldLinesThatStay(const std::vector<CatalogRecord>& records,
                                   const OldLineIndex& index, std::size_t oldCount) {
  std::vector<bool> stays(oldCount, false);
  for (const CatalogRecord& record : records) {
    for (long j = index.firstMatch(record); j != OldLineIndex::kNone; j = index.nextMatch(j)) {
      stays[static_cast<std::size_t>(j)] = true;
    }
  }
  return stays;
}

}  // namespace

MergePlan planMerge(const std::vector<CatalogRecord>& records,
                    const std::vector<std::string_view>& oldLines,
                    const std::vector<std::string_view>& archivedLines) {
  const OldLineIndex index(records, oldLines);
  TextArchive archive(archivedLines);

  const auto textsOf = [&](TextSource source, const CatalogRecord& record) {
    std::vector<TextPlace> texts;
    switch (source) {
      case TextSource::oldCatalogue:
        for (long j = index.firstMatch(record); j != OldLineIndex::kNone;
             j = index.nextMatch(j)) {
          const auto line = static_cast<std::size_t>(j);
          if (hasProgramInfo(oldLines[line])) texts.push_back({source, line});
        }
        break;
      case TextSource::archive:
        if (const auto line = archive.find(record)) texts.push_back({source, *line});
        break;
    }
    return texts;
  };

  MergePlan plan;
  plan.records.reserve(records.size());
  for (const CatalogRecord& record : records) {
    RecordPlan& planned = plan.records.emplace_back();
    for (TextSource source : kSourcesByRank) {
      planned.texts = textsOf(source, record);
      if (!planned.texts.empty()) break;
    }
    planned.asks = planned.texts.empty() && lacksProgramInfo(record);
  }

  const std::vector<bool> stays = oldLinesThatStay(records, index, oldLines.size());
  const auto leaves = [&](std::size_t j) { return !stays[j] && hasProgramInfo(oldLines[j]); };
  std::size_t leaving = 0;
  for (std::size_t j = 0; j < oldLines.size(); ++j) leaving += leaves(j) ? 1 : 0;
  archive.reserveMore(leaving);
  for (std::size_t j = 0; j < oldLines.size(); ++j) {
    if (leaves(j)) archive.keep(oldLines[j]);
  }
  for (const CatalogRecord& record : records) archive.forget(record);
  plan.archive = archive.lines();
  return plan;
}
