#pragma once
// The archive of texts, ZORB#.OLD (and, keyed alike, the journal of typed texts ZORB#.JNL): the records with program information that left the
// catalogue (the file deleted, changed, re-dated or moved, or its directory missing in a run),
// one line per key in the catalogue's line format. A later run whose scan meets such a key again
// takes the text back, so an unmounted area or a wrong ZORB.CNF costs no typed text.
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalog/catalog_record.h"

// The archive holds views: every line it is given must stay in place while the archive lives.
class TextArchive {
 public:
  TextArchive() = default;
  // The lines of ZORB#.OLD: lines without program information are passed over; of several
  // lines with one key the last wins.
  explicit TextArchive(const std::vector<std::string_view>& lines);

  // The position of the archived line with the key of `record`, if any: the lines given to
  // the constructor keep their positions there, and the kept ones follow in order.
  std::optional<std::size_t> find(std::string_view record) const;
  // Keeps `line`, a record with information that leaves the catalogue: it replaces an archived
  // line of its key.
  void keep(std::string_view line);
  // Room for `count` more lines without growing the table of keys.
  void reserveMore(std::size_t count) {
    kept_.reserve(kept_.size() + count);
    byKey_.reserve(byKey_.size() + count);
  }
  // Forgets the line with the key of `record` (the record is in the catalogue again).
  void forget(std::string_view record);
  // The archived lines, in the order they were kept.
  std::vector<std::string_view> lines() const;
  bool empty() const { return byKey_.empty(); }
  // The keys it holds a line of.
  std::size_t size() const { return byKey_.size(); }

 private:
  // Kept lines by position; a forgotten or replaced one, or one without information, is empty,
  // which no kept line is.
  std::vector<std::string_view> kept_;
  // The position in kept_ of each key's line.
  std::unordered_map<std::string_view, std::size_t> byKey_;
};
