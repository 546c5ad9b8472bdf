#include "catalog/text_archive.h"

#include <string_view>
#include <utility>

TextArchive::TextArchive(std::vector<CatalogRecord> lines) {
  kept_.reserve(lines.size());
  byKey_.reserve(lines.size());
  for (CatalogRecord& line : lines) {
    if (hasProgramInfo(line)) keep(std::move(line));
  }
}

const CatalogRecord* TextArchive::find(const CatalogRecord& record) const {
  const size_t* position = byKey_.find(recordKeyView(record), keyAt());
  return position == nullptr ? nullptr : &kept_[*position];
}

void TextArchive::keep(CatalogRecord line) {
  kept_.push_back(std::move(line));
  const std::string_view key = recordKeyView(kept_.back());
  if (size_t* position = byKey_.insertOrFind(key, kept_.size() - 1, keyAt())) {
    kept_[*position].clear();
    *position = kept_.size() - 1;
  }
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
