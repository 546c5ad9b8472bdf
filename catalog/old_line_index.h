#pragma once
// Where the keys of the new records stand in the old catalogue: the merge visits the old lines
// of a scan record's key only, in catalogue order, instead of comparing the record with every
// old line. The table holds the records' keys alone, so it stays small however many old lines
// there are, and each old line is looked up in it once, in order.
#include <cstdint>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/record_key_table.h"

class OldLineIndex {
 public:
  static constexpr long kNone = -1;

  // The old lines of the keys of `records`; the index keeps copies of those keys, and neither
  // list is needed afterwards.
  OldLineIndex(const std::vector<CatalogRecord>& records,
               const std::vector<std::string_view>& oldLines);

  // The position of the first old line whose key equals that of `line`, or kNone; for a key
  // that none of the records had, always kNone.
  long firstMatch(const CatalogRecord& line) const;
  // The position of the next old line with the same key after `position`, or kNone.
  long nextMatch(long position) const { return positionOf(lines_[static_cast<size_t>(position)].next); }
  // RecordKeyTable::hashOf of the key of the old line at `position`, kept from building the index.
  std::uint32_t keyHash(long position) const { return lines_[static_cast<size_t>(position)].keyHash; }

 private:
  static constexpr std::uint32_t kNoLine = UINT32_MAX;
  static long positionOf(std::uint32_t line) { return line == kNoLine ? kNone : static_cast<long>(line); }
  // A next match fits beside the hash in 8 bytes: the index refuses 2^32 - 1 old lines or more.
  struct OldLine {
    std::uint32_t next = kNoLine;
    std::uint32_t keyHash = 0;
  };
  // The old lines of one of the records' keys.
  struct KeyLines {
    CatalogRecord key;
    std::uint32_t first = kNoLine;
    std::uint32_t last = kNoLine;
  };

  auto keyAt() const {
    return [this](size_t position) { return std::string_view(keys_[position].key); };
  }

  std::vector<KeyLines> keys_;
  RecordKeyTable positionOfKey_;  // in keys_
  std::vector<OldLine> lines_;
};
