#include "catalog/text_archive.h"

#include <utility>

namespace {

std::string_view keyView(const CatalogRecord& line) {
  return std::string_view(line).substr(0, kRecordKeyLength);
}

}  // namespace

TextArchive::TextArchive(std::vector<CatalogRecord> lines) {
  byKey_.reserve(lines.size());
  for (CatalogRecord& line : lines) {
    if (hasProgramInfo(line)) keep(std::move(line));
  }
}

const CatalogRecord* TextArchive::find(const CatalogRecord& record) const {
  auto found = byKey_.find(keyView(record));
  return found == byKey_.end() ? nullptr : &kept_[found->second];
}

void TextArchive::keep(CatalogRecord line) {
  forget(line);
  kept_.push_back(std::move(line));
  byKey_.emplace(keyView(kept_.back()), kept_.size() - 1);
}

void TextArchive::forget(const CatalogRecord& record) {
  auto found = byKey_.find(keyView(record));
  if (found == byKey_.end()) return;
  const size_t position = found->second;
  byKey_.erase(found);
  kept_[position].clear();
}

std::vector<CatalogRecord> TextArchive::lines() const {
  std::vector<CatalogRecord> lines;
  lines.reserve(byKey_.size());
  for (const CatalogRecord& line : kept_) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
