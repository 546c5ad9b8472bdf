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

#include "names/large_directory_aliases.h"
#include "names/listed_names.h"
#include "names/name_pattern.h"
#include "names/short_name.h"
#include "tests/support/alias_reference.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t lineEnd = input.find('\n');
  std::string filePart = input.substr(0, std::min(lineEnd, std::size_t{12}));
  dos_names::NamePattern pattern = dos_names::makeNamePattern(filePart);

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
    if (dos_names::isShortName(name)) {
      listed.insert(dos_names::upperCase(name));
    } else {
      aliased.push_back(name);
    }
  }
  std::set<std::string> realNames = listed;

  std::vector<std::string> aliases = dos_names::listedNames(aliased, NamesInMemory(directory));
  std::map<std::string, std::string> whole = ReferenceAliases(directory);
  std::vector<std::string> reversed(directory.rbegin(), directory.rend());
  std::vector<std::string> askedBackwards(aliased.rbegin(), aliased.rend());
  // Settling with bounded memory, backwards, gives the same aliases.
  std::vector<std::string> backwards =
      dos_names::settleAliasesOfLargeDirectory(askedBackwards, NamesInMemory(reversed));
  for (std::size_t i = 0; i < aliased.size(); ++i) {
    const std::string& alias = aliases[i];
    check(alias == whole.at(aliased[i]));
    check(dos_names::isShortName(alias));
    std::optional<int> form = dos_names::aliasFormOf(alias);
    check(form && dos_names::aliasForm(aliased[i], *form) == alias);
    check(backwards[aliased.size() - 1 - i] == alias);
    check(realNames.count(alias) == 0);
    check(listed.insert(alias).second);
    check(dos_names::hostNameOfAliasInLargeDirectory(alias, NamesInMemory(directory)) == aliased[i]);
    check(dos_names::hostNameListedAs(alias, NamesInMemory(directory)) == aliased[i]);
    dos_names::matchesNamePattern(pattern, alias);
    check(dos_names::matchesNamePattern(dos_names::makeNamePattern("*.*"), alias));
  }
  return 0;
}
