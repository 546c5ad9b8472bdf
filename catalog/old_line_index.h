#pragma once
// Where the keys of the new records stand in the old catalogue: the merge visits the old lines
// of a scan record's key only, in catalogue order, instead of comparing the record with every
// old line. The table holds the records' keys alone, so it stays small however many old lines
// there are, and each old line is looked up in it once, in order.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_record.h"

class OldLineIndex {
 public:
  static constexpr long kNone = -1;

  // The old lines of the keys of `records`. The index holds views of the records' keys, so
  // `records` must stay while it lives; `oldLines` is not needed afterwards.
  OldLineIndex(const std::vector<CatalogRecord>& records,
               const std::vector<std::string_view>& oldLines);

  // The position of the first old line whose key equals that of `line`, or kNone; for a key
  // that none of the records had, always kNone.
  long firstMatch(std::string_view line) const;
  // The position of the next old line with the same key after `position`, or kNone.
  long nextMatch(long position) const { return positionOf(next_[static_cast<size_t>(position)]); }
  // Whether the old line at `position` has the key of one of the records.
  bool matchesARecord(long position) const { return matches_[static_cast<size_t>(position)]; }

 private:
  // Positions of old lines in 4 bytes: the index refuses 2^32 - 1 old lines or more.
  static constexpr std::uint32_t kNoLine = UINT32_MAX;
  static long positionOf(std::uint32_t line) { return line == kNoLine ? kNone : static_cast<long>(line); }
  // The old lines of one of the records' keys.
  struct KeyLines {
    std::uint32_t first = kNoLine;
    std::uint32_t last = kNoLine;
  };

  std::unordered_map<std::string_view, KeyLines> linesOfKey_;
  std::vector<std::uint32_t> next_;  // for each old line, the next one of its key
  std::vector<bool> matches_;
};
