// Aliases and name patterns over arbitrary names: the input is a search pattern's file part,
// a line end, then the names of one directory, one a line. Never a crash; every alias is a
// valid 8.3 name of its own form; the aliases of a directory are unique, leave its real 8.3
// names alone, do not depend on its order, and each finds its own name again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lister/alias_collisions.h"
#include "lister/name_pattern.h"
#include "lister/short_name.h"
#include "tests/support/alias_reference.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

belkun::DirectoryNames namesOf(const std::vector<std::string>& names) {
  return [names](const std::function<void(std::string_view)>& deliver) {
    for (const std::string& name : names) deliver(name);
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t lineEnd = input.find('\n');
  std::string filePart = input.substr(0, std::min(lineEnd, std::size_t{12}));
  belkun::NamePattern pattern = belkun::makeNamePattern(filePart);

  // Host names hold no '/' or NUL and are unique; names beginning with '.' are hidden.
  std::set<std::string> unique;
  std::size_t start = lineEnd == std::string::npos ? input.size() : lineEnd + 1;
  while (start < input.size() && unique.size() < 64) {
    std::size_t end = std::min(input.find('\n', start), input.size());
    std::string name = input.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name[0] == '.' || name.find_first_of(std::string("/\0", 2)) != std::string::npos) continue;
    unique.insert(name);
  }
  std::vector<std::string> directory(unique.begin(), unique.end());
  std::vector<std::string> aliased;
  std::set<std::string> listed;
  for (const std::string& name : directory) {
    if (belkun::isShortName(name)) {
      listed.insert(belkun::upperCase(name));
    } else {
      aliased.push_back(name);
    }
  }
  std::set<std::string> realNames = listed;

  std::vector<std::string> aliases =
      belkun::settleAliases(aliased, namesOf(directory), belkun::NameReadings::heldInMemory);
  std::map<std::string, std::string> whole = ReferenceAliases(directory);
  std::vector<std::string> reversed(directory.rbegin(), directory.rend());
  std::vector<std::string> askedBackwards(aliased.rbegin(), aliased.rend());
  // The other way of reading, backwards, gives the same aliases.
  std::vector<std::string> backwards =
      belkun::settleAliases(askedBackwards, namesOf(reversed), belkun::NameReadings::fromDisk);
  for (std::size_t i = 0; i < aliased.size(); ++i) {
    const std::string& alias = aliases[i];
    check(alias == whole.at(aliased[i]));
    check(belkun::isShortName(alias));
    std::optional<int> form = belkun::aliasFormOf(alias);
    check(form && belkun::aliasForm(aliased[i], *form) == alias);
    check(backwards[aliased.size() - 1 - i] == alias);
    check(realNames.count(alias) == 0);
    check(listed.insert(alias).second);
    check(belkun::hostNameOfAlias(alias, namesOf(directory)) == aliased[i]);
    belkun::matchesNamePattern(pattern, alias);
    check(belkun::matchesNamePattern(belkun::makeNamePattern("*.*"), alias));
  }
  return 0;
}
