#include "lister/alias_collisions.h"

#include <algorithm>
#include <unordered_map>

#include "lister/short_name.h"

namespace belkun {

namespace {

// The names that want one alias in one form.
struct Contest {
  std::vector<std::size_t> contenders;  // indexes into the names being settled
  std::string_view largest;             // only smaller names can beat a contender
  bool heldByShortName = false;
  std::vector<std::string> rivals;      // smaller names of the directory wanting the alias
};

// For each name the form it settles in, or `formLimit` when it is still in play there.
std::vector<int> settledForms(const std::vector<std::string>& names,
                              const DirectoryNames& directory, int formLimit) {
  std::vector<int> forms(names.size(), firstAliasForm);
  for (int form = firstAliasForm; form < formLimit; ++form) {
    std::unordered_map<std::string, Contest> contests;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (forms[i] != form) continue;
      Contest& contest = contests[aliasForm(names[i], form)];
      contest.contenders.push_back(i);
      contest.largest = std::max(contest.largest, std::string_view(names[i]));
    }
    if (contests.empty()) break;

    directory([&](std::string_view name) {
      if (isShortName(name)) {
        if (name.find('~') == std::string_view::npos) return;
        auto held = contests.find(upperCase(name));
        if (held != contests.end()) held->second.heldByShortName = true;
        return;
      }
      auto wanted = contests.find(aliasForm(name, form));
      if (wanted != contests.end() && name < wanted->second.largest) {
        wanted->second.rivals.emplace_back(name);
      }
    });

    // A rival counts only while it is itself still in play in this form; all rivals of this
    // form are followed at once, so each earlier form costs one more reading.
    std::vector<std::string> rivals;
    for (auto& entry : contests) {
      for (std::string& rival : entry.second.rivals) rivals.push_back(std::move(rival));
    }
    std::vector<int> rivalForms = settledForms(rivals, directory, form);
    std::size_t next = 0;
    for (auto& entry : contests) {
      Contest& contest = entry.second;
      std::size_t first = next;
      next += contest.rivals.size();
      for (std::size_t contender : contest.contenders) {
        bool beaten = contest.heldByShortName;
        for (std::size_t r = first; !beaten && r < next; ++r) {
          beaten = rivalForms[r] == form && rivals[r] < names[contender];
        }
        if (beaten) forms[contender] = form + 1;
      }
    }
  }
  return forms;
}

}  // namespace

std::vector<std::string> settleAliases(const std::vector<std::string>& hostNames,
                                       const DirectoryNames& directory) {
  std::vector<int> forms = settledForms(hostNames, directory, lastAliasForm);
  std::vector<std::string> aliases;
  aliases.reserve(hostNames.size());
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    aliases.push_back(aliasForm(hostNames[i], forms[i]));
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
  std::vector<int> forms =
      settledForms(candidates, directory, std::min(*form + 1, lastAliasForm));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (forms[i] == *form) return candidates[i];
  }
  return std::nullopt;
}

}  // namespace belkun
