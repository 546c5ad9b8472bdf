/*
 * Tallies the archived lines under a key cut from their fixed columns and looks a record up in
 * that tally. Two lines under one key are ambiguous, so neither is offered.
 */
#include "catalog/archive_offers.h"

#include "catalog/catalog_record.h"

namespace {

// Columns 1-20, 33-40 and 43-48 of a record: directory, size, date.
std::string placeOf(std::string_view line) {
  std::string place(line.substr(0, kDirectoryColumns));
  place += line.substr(kRecordSizeColumn - 1, kRecordSizeWidth);
  place += line.substr(kRecordDateColumn - 1, 6);
  return place;
}

}  // namespace

ArchiveOffers::ArchiveOffers(const std::vector<std::string_view>& archivedLines) {
  for (std::string_view line : archivedLines) {
    if (hasProgramInfo(line)) ++linesByPlace_[placeOf(line)];
  }
}

bool ArchiveOffers::offersText(std::string_view record) const {
  // A shorter record may end before the columns placeOf cuts, and substr throws when its start
  // lies past the end.
  if (linesByPlace_.empty() || static_cast<long>(record.size()) < kRecordKeyLength) return false;
  const auto found = linesByPlace_.find(placeOf(record));
  return found != linesByPlace_.end() && found->second == 1;
}
