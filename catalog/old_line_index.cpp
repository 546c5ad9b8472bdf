#include "catalog/old_line_index.h"

namespace {

std::string_view keyView(const CatalogRecord& line) {
  return std::string_view(line).substr(0, kRecordKeyLength);
}

}  // namespace

OldLineIndex::OldLineIndex(const std::vector<CatalogRecord>& oldLines)
    : next_(oldLines.size(), kNone) {
  byKey_.reserve(oldLines.size());
  for (size_t j = 0; j < oldLines.size(); ++j) {
    const long position = static_cast<long>(j);
    auto [found, added] = byKey_.try_emplace(keyView(oldLines[j]), Positions{position, position});
    if (added) continue;
    next_[static_cast<size_t>(found->second.last)] = position;
    found->second.last = position;
  }
}

long OldLineIndex::firstMatch(const CatalogRecord& line) const {
  auto found = byKey_.find(keyView(line));
  return found == byKey_.end() ? kNone : found->second.first;
}
