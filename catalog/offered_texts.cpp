#include "catalog/offered_texts.h"

#include "catalog/catalog_record.h"
#include "catalog/text_journal.h"

OfferedTexts::OfferedTexts(const std::vector<std::string_view>& archive) {
  for (std::string_view line : archive) {
    if (!hasProgramInfo(line)) continue;
    auto [entry, made] = byPlace_.try_emplace(placeOf(line), line);
    // A taken text goes into the journal under the new key: one it would not take back (a
    // longer text edited in by hand, a control byte) is not offered, as the line may leave.
    if (!made || !isTypedLine(line)) entry->second.reset();
  }
}

std::optional<std::string_view> OfferedTexts::offerFor(std::string_view record) const {
  if (!lacksProgramInfo(record)) return std::nullopt;
  auto found = byPlace_.find(placeOf(record));
  if (found == byPlace_.end() || !found->second) return std::nullopt;
  std::string_view line = *found->second;
  // A line of the record's own key would have given its text already; this is a guard.
  if (recordKeyView(line) == recordKeyView(record)) return std::nullopt;
  return line;
}

std::string OfferedTexts::placeOf(std::string_view line) {
  std::string place(line.substr(0, kDirectoryColumns));
  place += line.substr(kRecordSizeColumn - 1, kRecordSizeWidth);
  place += line.substr(kRecordDateColumn - 1, 6);
  return place;
}
