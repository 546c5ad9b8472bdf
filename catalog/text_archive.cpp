/*
 * Keeps views of lines in a list by position, with a map from each key to its current position. A
 * replaced or forgotten line is blanked in place, not erased, so the positions of the others never
 * shift. Listing the archive skips the blanks.
 */
#include "catalog/text_archive.h"

TextArchive::TextArchive(const std::vector<std::string_view>& lines) {
  kept_.reserve(lines.size());
  byKey_.reserve(lines.size());
  for (std::string_view line : lines) {
    if (hasProgramInfo(line)) {
      keep(line);
    } else {
      // The blank holds the line's place, so later lines keep their index.
      kept_.emplace_back();
    }
  }
}

// An empty archive (the usual case) needs no key hashed.
std::optional<std::size_t> TextArchive::find(std::string_view record) const {
  if (byKey_.empty()) return std::nullopt;
  const auto at = byKey_.find(recordKeyView(record));
  if (at == byKey_.end()) return std::nullopt;
  return at->second;
}

void TextArchive::keep(std::string_view line) {
  kept_.push_back(line);
  const auto [at, added] = byKey_.try_emplace(recordKeyView(line), kept_.size() - 1);
  if (added) return;
  kept_[at->second] = {};
  // The map's key still views the replaced line's bytes, so that line must stay in place too.
  at->second = kept_.size() - 1;
}

void TextArchive::forget(std::string_view record) {
  if (byKey_.empty()) return;
  const auto at = byKey_.find(recordKeyView(record));
  if (at == byKey_.end()) return;
  kept_[at->second] = {};
  byKey_.erase(at);
}

std::vector<std::string_view> TextArchive::lines() const {
  std::vector<std::string_view> lines;
  lines.reserve(byKey_.size());
  for (std::string_view line : kept_) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}
