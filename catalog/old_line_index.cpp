/*
 * Links the old lines of each record key into a chain of positions, so that going from firstMatch
 * through nextMatch needs one search for the whole key.
 */
#include "catalog/old_line_index.h"

#include <new>

OldLineIndex::OldLineIndex(const std::vector<CatalogRecord>& records,
                           const std::vector<std::string_view>& oldLines) {
  // kNoLine marks the end of a chain, so no position may reach it.
  if (oldLines.size() >= kNoLine) throw std::bad_alloc();
  linesOfKey_.reserve(records.size());
  for (const CatalogRecord& record : records) linesOfKey_.try_emplace(recordKeyView(record));
  next_.assign(oldLines.size(), kNoLine);
  matches_.assign(oldLines.size(), false);
  for (size_t j = 0; j < oldLines.size(); ++j) {
    const auto at = linesOfKey_.find(recordKeyView(oldLines[j]));
    if (at == linesOfKey_.end()) continue;
    matches_[j] = true;
    KeyLines& lines = at->second;
    const auto line = static_cast<std::uint32_t>(j);
    (lines.last == kNoLine ? lines.first : next_[lines.last]) = line;
    lines.last = line;
  }
}

long OldLineIndex::firstMatch(std::string_view line) const {
  const auto at = linesOfKey_.find(recordKeyView(line));
  return at == linesOfKey_.end() ? kNone : positionOf(at->second.first);
}
