#pragma once
// Where each key stands in the old catalogue: the merge visits the old lines of a scan record's
// key only, in catalogue order, instead of comparing the record with every old line.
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
  long nextMatch(long position) const { return next_[static_cast<size_t>(position)]; }

 private:
  const std::vector<CatalogRecord>& oldLines_;
  RecordKeyTable firstOfKey_;
  std::vector<long> next_;
};
