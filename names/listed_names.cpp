#include "names/listed_names.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "names/arrival_order.h"
#include "names/large_directory_aliases.h"
#include "names/letter_case.h"
#include "names/short_name.h"

namespace dos_names {

namespace {

// A directory of up to this many names is settled with all of them in memory.
constexpr std::size_t heldNameLimit = 1024;

// 0 for a name without small letters, 1 for one without capitals, 2 for a mix.
int caseRank(std::string_view name) {
  bool small = false;
  bool capital = false;
  for (char c : name) {
    small = small || (c >= 'a' && c <= 'z');
    capital = capital || (c >= 'A' && c <= 'Z');
  }
  return !small ? 0 : !capital ? 1 : 2;
}

// The rule applied to every name of a directory at once, form by form: of the names still in
// play, a name whose alias a valid 8.3 name or a name settled before holds goes on to its next
// form, and so does every name of a group that wants one alias but the one with the best claim.
// The case-clash losers settle after all the other names.
class HeldDirectory {
 public:
  HeldDirectory(std::vector<std::string> names, const ArrivalTime& arrival)
      : names_(std::move(names)), order_(arrival) {
    std::vector<std::string_view> contenders;
    std::vector<std::string_view> losers;
    for (const std::string& name : names_) {
      if (!isShortName(name)) {
        contenders.push_back(name);
        continue;
      }
      auto [keeper, made] = keepers_.try_emplace(upperCase(name), name);
      if (made) continue;
      std::string_view& kept = keeper->second;
      losers.push_back(keepsNameBefore(name, kept) ? std::exchange(kept, name) : name);
    }
    std::unordered_set<std::string> taken;
    for (const auto& [listed, keeper] : keepers_) taken.insert(listed);
    settle(std::move(contenders), taken);
    settle(std::move(losers), taken);
  }

  std::string listedName(const std::string& hostName) const {
    auto alias = aliases_.find(hostName);
    if (alias != aliases_.end()) return alias->second;
    // A name the directory no longer holds is listed as it would be alone.
    return isShortName(hostName) ? upperCase(hostName) : aliasForm(hostName, firstAliasForm);
  }

  std::optional<std::string> hostNameListedAs(std::string_view listedName) {
    auto keeper = keepers_.find(std::string(listedName));
    if (keeper != keepers_.end()) return std::string(keeper->second);
    std::optional<std::string> found;
    for (const auto& [name, alias] : aliases_) {
      if (alias == listedName && (!found || order_.before(name, *found))) found = std::string(name);
    }
    return found;
  }

 private:
  void settle(std::vector<std::string_view> inPlay, std::unordered_set<std::string>& taken) {
    for (int form = firstAliasForm; !inPlay.empty(); ++form) {
      std::unordered_map<std::string, std::vector<std::string_view>> wanting;
      for (std::string_view name : inPlay) wanting[aliasForm(name, form)].push_back(name);
      inPlay.clear();
      for (auto& [alias, group] : wanting) {
        if (form == lastAliasForm) {
          // The last form is taken as it is.
          for (std::string_view name : group) aliases_.emplace(name, alias);
          continue;
        }
        auto keeper = group.end();
        if (taken.insert(alias).second) {
          keeper = std::min_element(
              group.begin(), group.end(),
              [this](std::string_view a, std::string_view b) { return order_.before(a, b); });
          aliases_.emplace(*keeper, alias);
        }
        for (auto name = group.begin(); name != group.end(); ++name) {
          if (name != keeper) inPlay.push_back(*name);
        }
      }
    }
  }

  std::vector<std::string> names_;
  ArrivalOrder order_;
  std::unordered_map<std::string, std::string_view> keepers_;  // listed name → 8.3 host name
  std::unordered_map<std::string_view, std::string> aliases_;  // host name → alias
};

// The names of `directory` if it holds no more than heldNameLimit, read once.
std::optional<std::vector<std::string>> heldNames(const DirectoryNames& directory) {
  std::vector<std::string> names;
  bool complete = true;
  directory([&](std::string_view name) {
    complete = names.size() < heldNameLimit;
    if (complete) names.emplace_back(name);
    return complete;
  });
  if (!complete) return std::nullopt;
  return names;
}

// The 8.3 names of a directory too large to hold that lost their capitals to another letter
// case: each reading looks for what one name or alias needs, and what is settled is kept.
class LargeDirectoryLosers {
 public:
  explicit LargeDirectoryLosers(const DirectoryNames& directory)
      : directory_(directory), order_(directory.arrival) {}

  // For each listed name of `keepers`, the name of the directory that keeps those capitals (""
  // when none does), in one reading.
  void findKeepers(std::unordered_map<std::string, std::string>& keepers) const {
    directory_([&](std::string_view name) {
      if (!isShortName(name)) return true;
      auto keeper = keepers.find(upperCase(name));
      if (keeper != keepers.end() &&
          (keeper->second.empty() || keepsNameBefore(name, keeper->second))) {
        keeper->second = name;
      }
      return true;
    });
  }

  std::optional<std::string> keeperOf(const std::string& listedName) const {
    std::unordered_map<std::string, std::string> keepers{{listedName, ""}};
    findKeepers(keepers);
    std::string& keeper = keepers.begin()->second;
    if (keeper.empty()) return std::nullopt;
    return keeper;
  }

  bool loses(const std::string& name) const { return keeperOf(upperCase(name)) != name; }

  // The alias of `loser`, an 8.3 name that lost its capitals.
  std::string aliasOf(const std::string& loser) {
    auto known = aliases_.find(loser);
    if (known != aliases_.end()) return known->second;
    std::string alias;
    for (int form = firstAliasForm;; ++form) {
      alias = aliasForm(loser, form);
      if (form == lastAliasForm || !taken(alias, form, loser)) break;
    }
    aliases_[loser] = alias;
    return alias;
  }

  // The smallest loser that `alias` lists, if any.
  std::optional<std::string> loserListedAs(const std::string& alias) {
    std::optional<int> form = aliasFormOf(alias);
    if (!form) return std::nullopt;
    for (const std::string& rival : wanting(alias, *form, std::nullopt)) {
      if (loses(rival) && aliasOf(rival) == alias) return rival;
    }
    return std::nullopt;
  }

 private:
  // Whether a valid 8.3 name holds `alias`, another name is listed under it, or a loser with a
  // better claim than `loser` takes it.
  bool taken(const std::string& alias, int form, const std::string& loser) {
    bool held = false;
    directory_([&](std::string_view name) {
      held = isShortName(name) && upperCase(name) == alias;
      return !held;
    });
    if (held || hostNameOfAliasInLargeDirectory(alias, directory_)) return true;
    for (const std::string& rival : wanting(alias, form, loser)) {
      if (loses(rival) && aliasOf(rival) == alias) return true;
    }
    return false;
  }

  // The valid 8.3 names (with a better claim than `below`, when given) that want `alias` in
  // `form`, best claim first.
  std::vector<std::string> wanting(const std::string& alias, int form,
                                   const std::optional<std::string>& below) {
    std::vector<std::string> rivals;
    directory_([&](std::string_view name) {
      if (isShortName(name) && aliasForm(name, form) == alias) rivals.emplace_back(name);
      return true;
    });
    if (below)
      std::erase_if(rivals,
                    [&](const std::string& rival) { return !order_.before(rival, *below); });
    std::sort(rivals.begin(), rivals.end(),
              [this](const std::string& a, const std::string& b) { return order_.before(a, b); });
    return rivals;
  }

  const DirectoryNames& directory_;
  ArrivalOrder order_;
  std::map<std::string, std::string> aliases_;
};

std::vector<std::string> listedNamesOfLargeDirectory(const std::vector<std::string>& hostNames,
                                                     const DirectoryNames& directory) {
  std::vector<std::string> longNames;
  for (const std::string& name : hostNames) {
    if (!isShortName(name)) longNames.push_back(name);
  }
  std::vector<std::string> aliases = settleAliasesOfLargeDirectory(longNames, directory);
  LargeDirectoryLosers losers(directory);
  // A name in capitals always keeps them; of the others, the keepers are found in one reading.
  std::unordered_map<std::string, std::string> keepers;
  for (const std::string& name : hostNames) {
    if (isShortName(name) && caseRank(name) != 0) keepers.try_emplace(upperCase(name));
  }
  if (!keepers.empty()) losers.findKeepers(keepers);
  std::vector<std::string> listed;
  listed.reserve(hostNames.size());
  std::size_t nextAlias = 0;
  for (const std::string& name : hostNames) {
    if (!isShortName(name)) {
      listed.push_back(aliases[nextAlias++]);
      continue;
    }
    std::string capitals = upperCase(name);
    auto keeper = keepers.find(capitals);
    bool lost = keeper != keepers.end() && !keeper->second.empty() && keeper->second != name;
    listed.push_back(lost ? losers.aliasOf(name) : std::move(capitals));
  }
  return listed;
}

std::optional<std::string> hostNameListedAsInLargeDirectory(std::string_view listedName,
                                                            const DirectoryNames& directory) {
  LargeDirectoryLosers losers(directory);
  std::string listed(listedName);
  if (std::optional<std::string> keeper = losers.keeperOf(listed)) return keeper;
  if (std::optional<std::string> name = hostNameOfAliasInLargeDirectory(listed, directory)) {
    return name;
  }
  return losers.loserListedAs(listed);
}

}  // namespace

bool keepsNameBefore(std::string_view name, std::string_view other) {
  int rank = caseRank(name);
  int otherRank = caseRank(other);
  return rank != otherRank ? rank < otherRank : name < other;
}

std::vector<std::string> listedNames(const std::vector<std::string>& hostNames,
                                     const DirectoryNames& directory) {
  std::optional<std::vector<std::string>> names = heldNames(directory);
  if (!names) return listedNamesOfLargeDirectory(hostNames, directory);
  HeldDirectory held(std::move(*names), directory.arrival);
  std::vector<std::string> listed;
  listed.reserve(hostNames.size());
  for (const std::string& name : hostNames) listed.push_back(held.listedName(name));
  return listed;
}

std::optional<std::string> hostNameListedAs(std::string_view listedName,
                                            const DirectoryNames& directory) {
  std::optional<std::vector<std::string>> names = heldNames(directory);
  if (!names) return hostNameListedAsInLargeDirectory(listedName, directory);
  return HeldDirectory(std::move(*names), directory.arrival).hostNameListedAs(listedName);
}

}  // namespace dos_names
