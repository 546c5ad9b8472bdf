#include "catalog/text_archive.h"

TextArchive::TextArchive(const std::vector<std::string_view>& lines) {
  byKey_.reserve(lines.size());
  for (std::string_view line : lines) {
    if (hasProgramInfo(line)) keep(line);
  }
}

std::optional<std::string_view> TextArchive::find(std::string_view record) const {
  const auto position = byKey_.find(recordKeyView(record), keyAt());
  if (!position) return std::nullopt;
  return kept_[*position];
}

void TextArchive::keep(std::string_view line) {
  keep(line, RecordKeyTable::hashOf(recordKeyView(line)));
}

void TextArchive::keep(std::string_view line, std::uint32_t keyHash) {
  kept_.push_back(line);
  const auto replaced = byKey_.store(recordKeyView(line), keyHash, kept_.size() - 1,
                                     StoredKey::takesNewPosition, keyAt());
  if (replaced) kept_[*replaced] = {};
}

void TextArchive::forget(std::string_view record) {
  if (const auto position = byKey_.erase(recordKeyView(record), keyAt())) kept_[*position] = {};
}

std::vector<std::string_view> TextArchive::lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(byKey_.size());
  for (std::string_view line : kept_) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
