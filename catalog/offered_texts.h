#pragma once
// Texts that lost their key, offered back. No rule of names keeps every key: a restore or a
// `chmod -R` can give a file another alias, and texts of the old DOS system carry keys of
// its own aliases. So a record without a text is offered the text of an archived line of
// another name when that line is the only one of the archive with the record's directory,
// size and date, and its text is one the journal takes (catalog/text_journal.h). It is only
// offered: the operator takes it with Enter, and a run without questions never does.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class OfferedTexts {
 public:
  // `archive` the lines of ZORB#.OLD after the merge; they must stay while this lives.
  explicit OfferedTexts(const std::vector<std::string_view>& archive);

  // The archived line offered to the bare record `record`, if any.
  std::optional<std::string_view> offerFor(std::string_view record) const;

 private:
  // Directory, size and date of a line, the columns that a new name leaves alone.
  static std::string placeOf(std::string_view line);

  // The one line of each place; nothing where several lines share it.
  std::unordered_map<std::string, std::optional<std::string_view>> byPlace_;
};
