#pragma once
// Where each key stands in the old catalogue: the merge visits the old lines of a scan record's
// key only, in catalogue order, instead of comparing the record with every old line.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_record.h"

class OldLineIndex {
 public:
  static constexpr long kNone = -1;

  // `oldLines` must stay unchanged while the index is used.
  explicit OldLineIndex(const std::vector<CatalogRecord>& oldLines);

  // The position of the first old line whose key equals that of `line`, or kNone.
  long firstMatch(const CatalogRecord& line) const;
  // The position of the next old line with the same key after `position`, or kNone.
  long nextMatch(long position) const { return next_[static_cast<size_t>(position)]; }

 private:
  struct Positions {
    long first;
    long last;
  };
  std::unordered_map<std::string_view, Positions> byKey_;
  std::vector<long> next_;
};
