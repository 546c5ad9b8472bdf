#pragma once
// Where each key stands in the old catalogue: the merge visits the old lines of a scan record's
// key only, in catalogue order, instead of comparing the record with every old line.
#include <cstdint>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/record_key_table.h"

class OldLineIndex {
 public:
  static constexpr long kNone = -1;

  // `oldLines` must stay unchanged while the index is used.
  explicit OldLineIndex(const std::vector<CatalogRecord>& oldLines);

  // The position of the first old line whose key equals that of `line`, or kNone.
  long firstMatch(const CatalogRecord& line) const;
  // The position of the next old line with the same key after `position`, or kNone.
  long nextMatch(long position) const {
    const std::uint32_t next = lines_[static_cast<size_t>(position)].next;
    return next == kNoNext ? kNone : static_cast<long>(next);
  }
  // RecordKeyTable::hashOf of the key of the old line at `position`, kept from building the index.
  std::uint32_t keyHash(long position) const { return lines_[static_cast<size_t>(position)].keyHash; }

 private:
  static constexpr std::uint32_t kNoNext = UINT32_MAX;
  // The table holds positions below 2^32 - 1, so a next match fits beside the hash in 8 bytes.
  struct OldLine {
    std::uint32_t next = kNoNext;
    std::uint32_t keyHash = 0;
  };

  const std::vector<CatalogRecord>& oldLines_;
  RecordKeyTable firstOfKey_;
  std::vector<OldLine> lines_;
};
