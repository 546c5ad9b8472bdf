#include "lister/alias_collisions.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "lister/short_name.h"

namespace belkun {

namespace {

// The forms in which a name can lose; the last form is taken as it is.
constexpr int contestedForms = lastAliasForm;

// Who wants one alias: the names whose forms are followed, a valid 8.3 name that holds it,
// and the smaller names of the directory that want it too.
struct Wanted {
  std::string_view largest;  // of the followed names; only smaller names can beat one of them
  bool heldByShortName = false;
  std::string smallestRival;         // first form: every name is in play, the smallest wins
  std::vector<std::size_t> rivals;   // later forms: indexes of followed names
};

// A first test of whether some followed name wants an alias with this hash value in one
// form: one bit for every value mod 2^12; a bit set in vain only costs building the alias.
class HashFilter {
 public:
  void insert(std::uint64_t value) {
    bits_[slot(value) / 64] |= bit(value);
    used_ = true;
  }
  bool mayHold(std::uint64_t value) const { return (bits_[slot(value) / 64] & bit(value)) != 0; }
  bool empty() const { return !used_; }

 private:
  static std::size_t slot(std::uint64_t value) { return value & 0xFFF; }
  static std::uint64_t bit(std::uint64_t value) { return std::uint64_t{1} << (slot(value) % 64); }
  std::array<std::uint64_t, 64> bits_{};
  bool used_ = false;
};

// The names of one directory whose aliases matter for the names asked about: those names, and
// every smaller name that wants one of their aliases in a form, followed through the forms
// before it. The directory is read once per round of newly followed names, every form in one
// reading, with the hash numbers of the wanted aliases as a cheap first test.
class Settlement {
 public:
  explicit Settlement(const DirectoryNames& directory) : directory_(directory) {}

  // Follows `hostName` through the forms before `formLimit`.
  std::size_t follow(std::string_view hostName, int formLimit) {
    auto found = indexOf_.find(hostName);
    std::size_t index = found == indexOf_.end() ? names_.size() : found->second;
    if (found == indexOf_.end()) {
      names_.emplace_back(hostName);
      indexOf_.emplace(names_.back(), index);
      followedForms_.push_back(0);
      settled_.push_back(unknown);
      lostForms_.push_back(firstAliasForm);
    }
    const std::string& name = names_[index];
    for (int form = followedForms_[index]; form < formLimit; ++form) {
      Wanted& wanted = wanted_[aliasForm(name, form)];
      if (wanted.largest < name) wanted.largest = name;
      wantedHashes_[form].insert(aliasHashValue(name, form));
      newlyFollowed_ = true;
    }
    followedForms_[index] = std::max(followedForms_[index], formLimit);
    return index;
  }

  // Reads the directory until no new name is followed.
  void readRivals() {
    while (newlyFollowed_) {
      newlyFollowed_ = false;
      directory_([this](std::string_view name) { meet(name); });
    }
  }

  // The form `index` settles in, or `formLimit` when it is still in play there; all forms
  // before `formLimit` must be followed.
  int settledForm(std::size_t index, int formLimit) {
    if (settled_[index] != unknown) return std::min(settled_[index], formLimit);
    for (int form = lostForms_[index]; form < formLimit; ++form) {
      if (!beaten(index, form)) {
        settled_[index] = form;
        return form;
      }
      lostForms_[index] = form + 1;
    }
    return formLimit;
  }

  const std::string& name(std::size_t index) const { return names_[index]; }

 private:
  static constexpr int unknown = lastAliasForm + 1;

  void meet(std::string_view name) {
    if (isShortName(name)) {
      if (name.find('~') == std::string_view::npos) return;
      auto held = wanted_.find(upperCase(name));
      if (held != wanted_.end()) held->second.heldByShortName = true;
      return;
    }
    for (int form = firstAliasForm; form < contestedForms; ++form) {
      if (wantedHashes_[form].empty() ||
          !wantedHashes_[form].mayHold(aliasHashValue(name, form))) {
        continue;
      }
      auto wanted = wanted_.find(aliasForm(name, form));
      if (wanted == wanted_.end() || name >= wanted->second.largest) continue;
      if (form == firstAliasForm) {
        std::string& smallest = wanted->second.smallestRival;
        if (smallest.empty() || name < smallest) smallest = name;
        continue;
      }
      std::size_t rival = follow(name, form);
      std::vector<std::size_t>& rivals = wanted_.find(aliasForm(name, form))->second.rivals;
      if (std::find(rivals.begin(), rivals.end(), rival) == rivals.end()) rivals.push_back(rival);
    }
  }

  bool beaten(std::size_t index, int form) {
    const Wanted& wanted = wanted_.at(aliasForm(names_[index], form));
    if (wanted.heldByShortName) return true;
    if (form == firstAliasForm) {
      return !wanted.smallestRival.empty() && wanted.smallestRival < names_[index];
    }
    for (std::size_t rival : wanted.rivals) {
      // A rival counts only while it is itself still in play in this form.
      if (names_[rival] < names_[index] && settledForm(rival, form) == form) return true;
    }
    return false;
  }

  const DirectoryNames& directory_;
  std::deque<std::string> names_;  // stays in place, so the views below stay valid
  std::unordered_map<std::string_view, std::size_t> indexOf_;
  std::vector<int> followedForms_;
  std::vector<int> settled_;    // the form a name won, once known
  std::vector<int> lostForms_;  // how many forms a name is known to have lost
  std::unordered_map<std::string, Wanted> wanted_;
  std::array<HashFilter, contestedForms> wantedHashes_;
  bool newlyFollowed_ = false;
};

}  // namespace

std::vector<std::string> settleAliases(const std::vector<std::string>& hostNames,
                                       const DirectoryNames& directory) {
  // Most names keep their first form, so the later forms are followed only for those that
  // lose it.
  Settlement settlement(directory);
  std::vector<std::size_t> indexes;
  indexes.reserve(hostNames.size());
  for (const std::string& hostName : hostNames) {
    indexes.push_back(settlement.follow(hostName, firstAliasForm + 1));
  }
  settlement.readRivals();
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    if (settlement.settledForm(indexes[i], firstAliasForm + 1) != firstAliasForm) {
      settlement.follow(hostNames[i], contestedForms);
    }
  }
  settlement.readRivals();
  std::vector<std::string> aliases;
  aliases.reserve(hostNames.size());
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    aliases.push_back(aliasForm(hostNames[i], settlement.settledForm(indexes[i], contestedForms)));
  }
  return aliases;
}

std::optional<std::string> hostNameOfAlias(std::string_view alias,
                                           const DirectoryNames& directory) {
  std::optional<int> form = aliasFormOf(alias);
  if (!form) return std::nullopt;
  std::vector<std::string> candidates;
  directory([&](std::string_view name) {
    if (!isShortName(name) && aliasForm(name, *form) == alias) candidates.emplace_back(name);
  });
  std::sort(candidates.begin(), candidates.end());
  int formLimit = std::min(*form + 1, contestedForms);
  Settlement settlement(directory);
  std::vector<std::size_t> indexes;
  for (const std::string& candidate : candidates) {
    indexes.push_back(settlement.follow(candidate, formLimit));
  }
  settlement.readRivals();
  for (std::size_t index : indexes) {
    if (settlement.settledForm(index, formLimit) == *form) return settlement.name(index);
  }
  return std::nullopt;
}

}  // namespace belkun
