#pragma once
// The archive of texts, ZORB#.OLD: the records with program information that left the
// catalogue (the file deleted, changed, re-dated or moved, or its directory missing in a run),
// one line per key in the catalogue's line format. A later run whose scan meets such a key again
// takes the text back, so an unmounted area or a wrong ZORB.CNF costs no typed text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"
#include "catalog/record_key_table.h"

inline const Text kArchiveName = "ZORB#.OLD";

class TextArchive {
 public:
  TextArchive() = default;
  // The lines of ZORB#.OLD: lines without program information are passed over; of several
  // lines with one key the last wins.
  explicit TextArchive(std::vector<CatalogRecord> lines);
  TextArchive(const TextArchive&) = delete;
  TextArchive& operator=(const TextArchive&) = delete;
  TextArchive(TextArchive&&) = default;
  TextArchive& operator=(TextArchive&&) = default;

  // The archived line with the key of `record`, or nullptr.
  const CatalogRecord* find(const CatalogRecord& record) const;
  // Keeps `line`, a record with information that leaves the catalogue: it replaces an archived
  // line of its key.
  void keep(CatalogRecord line);
  // The same with `keyHash`, RecordKeyTable::hashOf of the line's key, known already.
  void keep(CatalogRecord line, std::uint32_t keyHash);
  // Room for `count` more lines without growing the table of keys.
  void reserveMore(std::size_t count) { byKey_.reserve(byKey_.size() + count); }
  // Forgets the line with the key of `record` (the record is in the catalogue again).
  void forget(const CatalogRecord& record);
  // The archived lines, in the order they were kept; they stay valid until the archive changes.
  std::vector<std::reference_wrapper<const CatalogRecord>> lines() const;
  bool empty() const { return byKey_.size() == 0; }

 private:
  auto keyAt() const {
    return [this](size_t position) { return recordKeyView(kept_[position]); };
  }

  // Kept lines in order; a forgotten or replaced one becomes empty, which no kept line is.
  // A deque grows without moving the lines it holds.
  std::deque<CatalogRecord> kept_;
  // The position in kept_ of each key's line.
  RecordKeyTable byKey_;
};
