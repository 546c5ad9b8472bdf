#include "catalog/merge_plan.h"

#include <vector>

#include "catalog/archive_offers.h"
#include "catalog/old_line_index.h"
#include "catalog/text_archive.h"

namespace {

constexpr TextSource kSourcesByRank[] = {TextSource::oldCatalog, TextSource::archive,
                                         TextSource::description};

}  // namespace

MergePlan planMerge(const std::vector<CatalogRecord>& records,
                    const std::vector<std::string_view>& oldLines,
                    const std::vector<std::string_view>& archivedLines,
                    const DescriptionLookup& describe) {
  const OldLineIndex index(records, oldLines);
  TextArchive archive(archivedLines);
  const ArchiveOffers offers(describe ? archivedLines : std::vector<std::string_view>{});

  MergePlan plan;
  // Appends the texts of `record` in `source` to the plan's.
  const auto addTexts = [&](TextSource source, const CatalogRecord& record) {
    std::vector<TextPlace>& texts = plan.texts;
    switch (source) {
      case TextSource::oldCatalog:
        for (long j = index.firstMatch(record); j != OldLineIndex::kNone;
             j = index.nextMatch(j)) {
          const auto line = static_cast<std::size_t>(j);
          if (hasProgramInfo(oldLines[line])) texts.push_back({source, line});
        }
        break;
      case TextSource::archive:
        if (const auto line = archive.find(record)) texts.push_back({source, *line});
        break;
      case TextSource::description:
        if (describe && index.firstMatch(record) == OldLineIndex::kNone &&
            lacksProgramInfo(record) && !offers.offersText(record)) {
          if (std::optional<Text> text = describe(record)) {
            texts.push_back({source, plan.describedLines.size()});
            plan.describedLines.push_back(Join(record, *text));
          }
        }
        break;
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
  return plan;
}
