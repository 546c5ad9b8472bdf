#include "catalog/old_line_index.h"

#include <string_view>

OldLineIndex::OldLineIndex(const std::vector<CatalogRecord>& oldLines)
    : oldLines_(oldLines), lines_(oldLines.size()) {
  const auto keyAt = [&oldLines](size_t position) { return recordKeyView(oldLines[position]); };
  firstOfKey_.reserve(oldLines.size());
  // From the last line back: each line takes its key's place in the table, and the line that
  // held it, the next one of that key, is the line's next match. The first lines stay.
  for (size_t j = oldLines.size(); j-- > 0;) {
    const std::string_view key = recordKeyView(oldLines[j]);
    lines_[j].keyHash = RecordKeyTable::hashOf(key);
    const auto next = firstOfKey_.store(key, lines_[j].keyHash, j, StoredKey::takesNewPosition, keyAt);
    if (next) lines_[j].next = static_cast<std::uint32_t>(*next);
  }
}

long OldLineIndex::firstMatch(const CatalogRecord& line) const {
  const auto keyAt = [this](size_t position) { return recordKeyView(oldLines_[position]); };
  const auto first = firstOfKey_.find(recordKeyView(line), keyAt);
  return first ? static_cast<long>(*first) : kNone;
}
