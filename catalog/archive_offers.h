#pragma once
// The texts of ZORB#.OLD on offer for a record whose key they lost: a record is offered the
// text of the one archived line with its directory, size and date, when exactly one has them.
// Such a record takes no description, so the operator's own text comes first.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ArchiveOffers {
 public:
  explicit ArchiveOffers(const std::vector<std::string_view>& archivedLines);
  bool offersText(std::string_view record) const;

 private:
  // Archived lines with information by directory, size and date.
  std::unordered_map<std::string, int> linesByPlace_;
};
