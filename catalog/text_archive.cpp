#include "catalog/text_archive.h"

TextArchive::TextArchive(const std::vector<CatalogRecord>& lines) {
  for (const CatalogRecord& line : lines) {
    if (hasProgramInfo(line)) keep(line);
  }
}

const CatalogRecord* TextArchive::find(const CatalogRecord& record) const {
  auto found = byKey_.find(recordKey(record));
  return found == byKey_.end() ? nullptr : &kept_[found->second];
}

void TextArchive::keep(const CatalogRecord& line) {
  forget(line);
  byKey_.emplace(recordKey(line), kept_.size());
  kept_.push_back(line);
}

void TextArchive::forget(const CatalogRecord& record) {
  auto found = byKey_.find(recordKey(record));
  if (found == byKey_.end()) return;
  kept_[found->second].clear();
  byKey_.erase(found);
}

std::vector<CatalogRecord> TextArchive::lines() const {
  std::vector<CatalogRecord> lines;
  lines.reserve(byKey_.size());
  for (const CatalogRecord& line : kept_) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
