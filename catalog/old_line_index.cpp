#include "catalog/old_line_index.h"

#include <string_view>

OldLineIndex::OldLineIndex(const std::vector<CatalogRecord>& oldLines)
    : oldLines_(oldLines), next_(oldLines.size(), kNone) {
  const auto keyAt = [&oldLines](size_t position) { return recordKeyView(oldLines[position]); };
  // The last line of each key so far, at the position of its first line.
  std::vector<long> lastOfKey(oldLines.size(), kNone);
  firstOfKey_.reserve(oldLines.size());
  for (size_t j = 0; j < oldLines.size(); ++j) {
    const std::string_view key = recordKeyView(oldLines[j]);
    const long position = static_cast<long>(j);
    if (const auto first = firstOfKey_.store(key, j, StoredKey::keepsPosition, keyAt)) {
      next_[static_cast<size_t>(lastOfKey[*first])] = position;
      lastOfKey[*first] = position;
    } else {
      lastOfKey[j] = position;
    }
  }
}

long OldLineIndex::firstMatch(const CatalogRecord& line) const {
  const auto keyAt = [this](size_t position) { return recordKeyView(oldLines_[position]); };
  const auto first = firstOfKey_.find(recordKeyView(line), keyAt);
  return first ? static_cast<long>(*first) : kNone;
}
