#pragma once
// The alias rule of the lister applied the plain way, for tests of the settling that reads a
// directory name by name: every name held in memory at once.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "names/directory_names.h"
#include "names/letter_case.h"
#include "names/short_name.h"

// When each name came into a directory; a name not given came at 0.
using Arrivals = std::map<std::string, std::int64_t>;

inline std::int64_t ArrivalOf(const Arrivals& arrivals, const std::string& name) {
  auto found = arrivals.find(name);
  return found == arrivals.end() ? 0 : found->second;
}

// The rule applied to every name of a directory held in memory, form by form: of the names
// still in play, those whose alias is held by a valid 8.3 name lose, and so do all but the
// first to arrive (the smallest of those that arrived together) of those that want one alias.
inline std::map<std::string, std::string> ReferenceAliases(
    const std::vector<std::string>& directory, const Arrivals& arrivals = {}) {
  std::set<std::string> held;
  std::vector<std::string> inPlay;
  for (const std::string& name : directory) {
    if (dos_names::isShortName(name)) {
      held.insert(dos_names::upperCase(name));
    } else {
      inPlay.push_back(name);
    }
  }
  std::sort(inPlay.begin(), inPlay.end(), [&](const std::string& a, const std::string& b) {
    return std::pair(ArrivalOf(arrivals, a), a) < std::pair(ArrivalOf(arrivals, b), b);
  });
  std::map<std::string, std::string> aliasOf;
  for (int form = dos_names::firstAliasForm; form <= dos_names::lastAliasForm; ++form) {
    std::set<std::string> wanted;
    std::vector<std::string> losers;
    for (const std::string& name : inPlay) {
      std::string alias = dos_names::aliasForm(name, form);
      bool lost = form != dos_names::lastAliasForm &&
                  (held.count(alias) != 0 || !wanted.insert(alias).second);
      if (lost) {
        losers.push_back(name);
      } else {
        aliasOf[name] = alias;
      }
    }
    inPlay = losers;
  }
  return aliasOf;
}

// A directory whose names are `names`, delivered in that order.
inline dos_names::DirectoryNames NamesInMemory(const std::vector<std::string>& names,
                                               const Arrivals& arrivals = {}) {
  return {[names](const dos_names::NameVisitor& visit) {
            for (const std::string& name : names) {
              if (!visit(name)) return;
            }
          },
          [arrivals](std::string_view name) { return ArrivalOf(arrivals, std::string(name)); }};
}
