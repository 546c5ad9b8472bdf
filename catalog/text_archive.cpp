#include "catalog/text_archive.h"

#include <string_view>
#include <utility>

TextArchive::TextArchive(std::vector<CatalogRecord> lines) {
  byKey_.reserve(lines.size());
  for (CatalogRecord& line : lines) {
    if (hasProgramInfo(line)) keep(std::move(line));
  }
}

const CatalogRecord* TextArchive::find(const CatalogRecord& record) const {
  const auto position = byKey_.find(recordKeyView(record), keyAt());
  return position ? &kept_[*position] : nullptr;
}

void TextArchive::keep(CatalogRecord line) {
  const std::uint32_t keyHash = RecordKeyTable::hashOf(recordKeyView(line));
  keep(std::move(line), keyHash);
}

void TextArchive::keep(CatalogRecord line, std::uint32_t keyHash) {
  kept_.push_back(std::move(line));
  const std::string_view key = recordKeyView(kept_.back());
  const auto replaced =
      byKey_.store(key, keyHash, kept_.size() - 1, StoredKey::takesNewPosition, keyAt());
  if (replaced) kept_[*replaced].clear();
}

void TextArchive::forget(const CatalogRecord& record) {
  if (const auto position = byKey_.erase(recordKeyView(record), keyAt())) kept_[*position].clear();
}

std::vector<std::reference_wrapper<const CatalogRecord>> TextArchive::lines() const {
  std::vector<std::reference_wrapper<const CatalogRecord>> lines;
  lines.reserve(byKey_.size());
  for (const CatalogRecord& line : kept_) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}
