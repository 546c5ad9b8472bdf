#include "names/large_directory_aliases.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>

#include "names/arrival_order.h"
#include "names/short_name.h"

namespace dos_names {

namespace {

// The forms in which a name can lose; the last form is taken as it is.
constexpr int contestedForms = lastAliasForm;

// First-form aliases kept track of besides those of the followed names: three bases' worth
// (36^2 aliases each), so that memory stays bounded however large the directory is.
constexpr std::size_t metFirstFormLimit = 3 * 36 * 36;

// What the readings so far tell of whether a name loses one form.
enum class Outcome { unknown, lost, won };

// Who wants one first-form alias. Every name is in play in the first form, so the long name
// with the best claim ("smallest" below, in the arrival order) that wants it is all that counts; it is known once a whole reading has gone by
// since the entry was made.
struct FirstForm {
  std::string smallest;  // empty while no long name wants it
  bool heldByShortName = false;
  std::size_t madeAfterReadings = 0;
};

// Who wants one alias of a later form that followed names want: a valid 8.3 name that holds
// it, and the earlier names (in the arrival order) that want it too (whether they are still
// in play there decides).
struct Wanted {
  // In the arrival order: of the followed names, the latest; only earlier names can beat one.
  std::string_view largest;
  std::string_view readUpTo;  // every rival below it has been met; empty before a reading
  bool heldByShortName = false;
  std::vector<std::size_t> rivals;
};

// A first test of whether the next reading gathers for an alias with this hash value in one
// form: one bit for every value mod 2^15; a bit set in vain only costs building the alias.
class HashFilter {
 public:
  void insert(std::uint64_t value) {
    bits_[slot(value) / 64] |= bit(value);
    used_ = true;
  }
  bool mayHold(std::uint64_t value) const { return (bits_[slot(value) / 64] & bit(value)) != 0; }
  bool empty() const { return !used_; }
  void clear() {
    bits_.fill(0);
    used_ = false;
  }

 private:
  static std::size_t slot(std::uint64_t value) { return value & 0x7FFF; }
  static std::uint64_t bit(std::uint64_t value) { return std::uint64_t{1} << (slot(value) % 64); }
  std::array<std::uint64_t, 512> bits_{};
  bool used_ = false;
};

// The names of one directory whose aliases matter for the names asked about: those names, and
// every earlier name (in the arrival order, arrival_order.h) that wants one of their aliases
// in a form, followed through the forms before it as far as it takes to know whether it is
// still in play there. Each reading meets every name with what the followed names want from
// before it began, so what it gathers is complete; settling then asks for only what is still
// unknown, all of it at once, and the directory is read again only for that. Alongside, the
// first reading notes the earliest name of every first-form alias it meets (up to a bound), which settles the first form of the
// rivals it finds without another reading.
class Settlement {
 public:
  explicit Settlement(const DirectoryNames& directory)
      : directory_(directory), order_(directory.arrival) {}

  // Follows `hostName` through the forms before `formLimit`.
  std::size_t follow(std::string_view hostName, int formLimit) {
    std::size_t index = indexOf(hostName);
    for (int form = firstAliasForm; form < formLimit; ++form) require(index, form);
    return index;
  }

  // Reads the directory once, handing every name to `alsoMeet` too, before any is followed.
  void readAlongside(const std::function<void(std::string_view)>& alsoMeet) { read(&alsoMeet); }

  // Takes `names`, in the arrival order, as every long name of the directory that wants `alias` in
  // `form`, and `heldByShortName` as whether a valid 8.3 name holds it, as the last reading
  // found them, so that form needs no reading of its own.
  void knowWanting(std::string_view alias, int form, const std::vector<std::string>& names,
                   bool heldByShortName) {
    if (form == firstAliasForm || form >= contestedForms || names.empty()) return;
    Wanted& wanted = wanted_[std::string(alias)];
    for (const std::string& name : names) wanted.rivals.push_back(indexOf(name));
    wanted.largest = wanted.readUpTo = names_[wanted.rivals.back()];
    wanted.heldByShortName = heldByShortName;
  }

  // Reads the directory until the forms before `formLimit` of every one of `indexes` are known.
  void settle(const std::vector<std::size_t>& indexes, int formLimit) {
    while (moreToRead_) {
      read();
      for (std::size_t index : indexes) settledForm(index, formLimit);
    }
  }

  // The form `index` settles in, `formLimit` when it is still in play there, or nothing while
  // the readings so far do not tell; asks for what it lacks from the next reading.
  std::optional<int> settledForm(std::size_t index, int formLimit) {
    bool known = true;
    for (int form = firstAliasForm; form < formLimit; ++form) {
      Outcome outcome = loses(index, form);
      if (outcome == Outcome::won) return known ? std::optional<int>(form) : std::nullopt;
      if (outcome == Outcome::unknown) known = false;
    }
    return known ? std::optional<int>(formLimit) : std::nullopt;
  }

  const std::string& name(std::size_t index) const { return names_[index]; }

  // Whether `name` has the better claim than `other`; "" (no name yet) comes before all.
  bool before(std::string_view name, std::string_view other) {
    if (name.empty() || other.empty()) return name.empty() && !other.empty();
    return order_.before(name, other);
  }

 private:
  // An outcome, and for an unknown one the reading after which it was found unknown, so that
  // it is worked out once per reading however many names ask for it.
  struct Known {
    Outcome outcome = Outcome::unknown;
    std::size_t afterReadings = SIZE_MAX;
  };

  std::size_t indexOf(std::string_view hostName) {
    auto found = indexOf_.find(hostName);
    if (found != indexOf_.end()) return found->second;
    std::size_t index = names_.size();
    names_.emplace_back(hostName);
    indexOf_.emplace(names_.back(), index);
    outcomes_.emplace_back();
    return index;
  }

  // Makes sure the next reading gathers what decides whether `index` loses `form`.
  void require(std::size_t index, int form) {
    const std::string& name = names_[index];
    if (form == firstAliasForm) {
      auto [entry, made] = firstForms_.try_emplace(aliasForm(name, form));
      if (made) entry->second.madeAfterReadings = readings_;
      if (entry->second.madeAfterReadings == readings_) gatherNext(name, form);
      return;
    }
    Wanted& wanted = wanted_[aliasForm(name, form)];
    if (before(wanted.largest, name)) wanted.largest = name;
    if (before(wanted.readUpTo, name)) gatherNext(name, form);
  }

  void gatherNext(std::string_view name, int form) {
    pendingHashes_[form].insert(aliasHashValue(name, form));
    moreToRead_ = true;
  }

  Outcome loses(std::size_t index, int form) {
    Known& known = outcomes_[index][form];
    if (known.outcome != Outcome::unknown) return known.outcome;
    if (known.afterReadings == readings_) return Outcome::unknown;
    Outcome outcome = form == firstAliasForm ? losesFirstForm(index) : losesLaterForm(index, form);
    // The reference stays valid: working out an outcome adds no names.
    known.outcome = outcome;
    known.afterReadings = readings_;
    return outcome;
  }

  Outcome losesFirstForm(std::size_t index) {
    const std::string& name = names_[index];
    auto entry = firstForms_.find(aliasForm(name, firstAliasForm));
    if (entry == firstForms_.end() || entry->second.madeAfterReadings == readings_) {
      require(index, firstAliasForm);
      return Outcome::unknown;
    }
    const FirstForm& first = entry->second;
    bool beaten = !first.smallest.empty() && before(first.smallest, name);
    return first.heldByShortName || beaten ? Outcome::lost : Outcome::won;
  }

  Outcome losesLaterForm(std::size_t index, int form) {
    const std::string& name = names_[index];
    auto found = wanted_.find(aliasForm(name, form));
    if (found == wanted_.end() || before(found->second.readUpTo, name)) {
      require(index, form);
      return Outcome::unknown;
    }
    const Wanted& wanted = found->second;
    if (wanted.heldByShortName) return Outcome::lost;
    Outcome outcome = Outcome::won;
    for (std::size_t rival : wanted.rivals) {
      // A rival counts only while it is itself still in play in this form.
      if (!before(names_[rival], name)) continue;
      std::optional<int> rivalForm = settledForm(rival, form);
      if (!rivalForm) {
        outcome = Outcome::unknown;
      } else if (*rivalForm == form) {
        return Outcome::lost;
      }
    }
    return outcome;
  }

  void read(const std::function<void(std::string_view)>* alsoMeet = nullptr) {
    moreToRead_ = false;
    directory_([this, alsoMeet](std::string_view name) {
      meet(name);
      if (alsoMeet) (*alsoMeet)(name);
      return true;
    });
    ++readings_;
    for (HashFilter& hashes : pendingHashes_) hashes.clear();
    for (auto& [alias, wanted] : wanted_) wanted.readUpTo = wanted.largest;
  }

  void meet(std::string_view name) {
    if (isShortName(name)) {
      if (name.find('~') != std::string_view::npos) meetShortName(upperCase(name));
      return;
    }
    // Every first-form alias is noted in the first reading; later ones only complete the
    // entries made for names followed since.
    if (readings_ == 0 || pending(name, firstAliasForm)) {
      meetFirstForm(aliasForm(name, firstAliasForm), name);
    }
    for (int form = firstAliasForm + 1; form < contestedForms; ++form) {
      if (!pending(name, form)) continue;
      auto found = wanted_.find(aliasForm(name, form));
      if (found == wanted_.end()) continue;
      Wanted& wanted = found->second;
      if (before(name, wanted.readUpTo) || !before(name, wanted.largest)) continue;
      wanted.rivals.push_back(indexOf(name));
    }
  }

  bool pending(std::string_view name, int form) const {
    const HashFilter& hashes = pendingHashes_[form];
    return !hashes.empty() && hashes.mayHold(aliasHashValue(name, form));
  }

  void meetShortName(const std::string& listedName) {
    if (aliasFormOf(listedName) == firstAliasForm) {
      if (FirstForm* first = firstFormMet(listedName)) first->heldByShortName = true;
      return;
    }
    auto wanted = wanted_.find(listedName);
    if (wanted != wanted_.end()) wanted->second.heldByShortName = true;
  }

  void meetFirstForm(const std::string& alias, std::string_view name) {
    FirstForm* first = firstFormMet(alias);
    if (first && (first->smallest.empty() || before(name, first->smallest))) first->smallest = name;
  }

  // The entry of a first-form alias met in this reading, made now in the first reading unless
  // there are already as many as memory allows.
  FirstForm* firstFormMet(const std::string& alias) {
    auto found = firstForms_.find(alias);
    if (found != firstForms_.end()) return &found->second;
    if (readings_ > 0 || metFirstForms_ == metFirstFormLimit) return nullptr;
    ++metFirstForms_;
    FirstForm& made = firstForms_[alias];
    made.madeAfterReadings = readings_;
    return &made;
  }

  const DirectoryNames& directory_;
  ArrivalOrder order_;
  std::deque<std::string> names_;  // stays in place, so the views below stay valid
  std::unordered_map<std::string_view, std::size_t> indexOf_;
  std::vector<std::array<Known, contestedForms>> outcomes_;
  std::unordered_map<std::string, FirstForm> firstForms_;
  std::size_t metFirstForms_ = 0;  // entries made by meeting names rather than by following
  std::unordered_map<std::string, Wanted> wanted_;  // aliases of the later forms
  // Of what the next reading gathers; 20 KiB, so on the heap: a settlement lives on the stack.
  std::vector<HashFilter> pendingHashes_ = std::vector<HashFilter>(contestedForms);
  std::size_t readings_ = 0;
  bool moreToRead_ = false;
};

}  // namespace

std::vector<std::string> settleAliasesOfLargeDirectory(const std::vector<std::string>& hostNames,
                                                       const DirectoryNames& directory) {
  Settlement settlement(directory);
  std::vector<std::size_t> indexes;
  indexes.reserve(hostNames.size());
  for (const std::string& hostName : hostNames) {
    indexes.push_back(settlement.follow(hostName, contestedForms));
  }
  settlement.settle(indexes, contestedForms);
  std::vector<std::string> aliases;
  aliases.reserve(hostNames.size());
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    aliases.push_back(aliasForm(hostNames[i], *settlement.settledForm(indexes[i], contestedForms)));
  }
  return aliases;
}

std::optional<std::string> hostNameOfAliasInLargeDirectory(std::string_view alias,
                                                           const DirectoryNames& directory) {
  std::optional<int> form = aliasFormOf(alias);
  if (!form) return std::nullopt;
  // The reading that finds who wants `alias` also settles the first form of each.
  Settlement settlement(directory);
  std::vector<std::string> candidates;
  bool heldByShortName = false;
  settlement.readAlongside([&](std::string_view name) {
    if (!isShortName(name)) {
      if (aliasForm(name, *form) == alias) candidates.emplace_back(name);
    } else if (name.find('~') != std::string_view::npos && upperCase(name) == alias) {
      heldByShortName = true;
    }
  });
  std::sort(candidates.begin(), candidates.end(),
            [&](const std::string& a, const std::string& b) { return settlement.before(a, b); });
  settlement.knowWanting(alias, *form, candidates, heldByShortName);
  int formLimit = std::min(*form + 1, contestedForms);
  std::vector<std::size_t> indexes;
  for (const std::string& candidate : candidates) {
    indexes.push_back(settlement.follow(candidate, formLimit));
  }
  settlement.settle(indexes, formLimit);
  for (std::size_t index : indexes) {
    if (settlement.settledForm(index, formLimit) == *form) return settlement.name(index);
  }
  return std::nullopt;
}

}  // namespace dos_names
