#include "catalog/old_line_index.h"

#include <new>
#include <string_view>

OldLineIndex::OldLineIndex(const std::vector<CatalogRecord>& records,
                           const std::vector<std::string_view>& oldLines) {
  if (oldLines.size() >= kNoLine) throw std::bad_alloc();
  positionOfKey_.reserve(records.size());
  for (const CatalogRecord& record : records) {
    const std::string_view key = recordKeyView(record);
    if (!positionOfKey_.store(key, keys_.size(), StoredKey::keepsPosition, keyAt())) {
      keys_.push_back(KeyLines{CatalogRecord(key)});
    }
  }
  lines_.resize(oldLines.size());
  for (size_t j = 0; j < oldLines.size(); ++j) {
    const std::string_view key = recordKeyView(oldLines[j]);
    lines_[j].keyHash = RecordKeyTable::hashOf(key);
    const auto at = positionOfKey_.find(key, lines_[j].keyHash, keyAt());
    if (!at) continue;
    KeyLines& lines = keys_[*at];
    const auto line = static_cast<std::uint32_t>(j);
    (lines.last == kNoLine ? lines.first : lines_[lines.last].next) = line;
    lines.last = line;
  }
}

long OldLineIndex::firstMatch(const CatalogRecord& line) const {
  const auto at = positionOfKey_.find(recordKeyView(line), keyAt());
  return at ? positionOf(keys_[*at].first) : kNone;
}
