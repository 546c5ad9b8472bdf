#include "names/host_names.h"

#include <sys/stat.h>

#include "names/cp437.h"
#include "names/directory_reader.h"
#include "names/letter_case.h"
#include "names/listed_names.h"
#include "names/short_name.h"

namespace dos_names {

namespace {

bool exists(const std::string& path) {
  struct stat status {};
  // lstat does not follow links, so a link whose target is gone still counts as an entry.
  return lstat(path.c_str(), &status) == 0;
}

std::string readable(const std::string& directory) { return directory.empty() ? "." : directory; }

bool hasCapital(std::string_view name) {
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') return true;
  }
  return false;
}

}  // namespace

std::string joinHost(const std::string& directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  if (directory.back() == '/') return directory + std::string(name);
  return directory + "/" + std::string(name);
}

std::optional<std::string> findHostName(const std::string& directory, std::string_view component) {
  // The length 2 is given because the literal would otherwise end at its NUL; a NUL in a component
  // would cut the path short in lstat.
  bool plainName = !component.empty() && component != "." && component != ".." &&
                   component.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
  if (!plainName) return std::nullopt;
  // Host names are mostly in one letter case: trying those forms spares reading the directory.
  std::string capitals = upperCase(component);
  if (exists(joinHost(directory, capitals))) return capitals;
  std::string small = lowerCase(component);
  if (exists(joinHost(directory, small))) return small;
  DirectoryReader reader(readable(directory));
  if (!reader.isOpen()) return std::nullopt;
  std::optional<std::string> keeper;
  while (const dirent64* entry = reader.next()) {
    std::string_view name = entry->d_name;
    if (name == "." || name == ".." || upperCase(name) != capitals) continue;
    if (!keeper || keepsNameBefore(name, *keeper)) keeper = std::string(name);
  }
  if (keeper) return keeper;
  // Only a name shaped like an alias is worth the further search.
  if (!aliasFormOf(capitals)) return std::nullopt;
  return hostNameListedAs(capitals, namesIn(readable(directory)));
}

std::optional<std::string> findHostNameInEitherSpelling(const std::string& directory,
                                                        std::string_view component) {
  if (std::optional<std::string> byBytes = findHostName(directory, component)) return byBytes;
  // A valid DOS path holds no control byte, so a name in ASCII reads the same in code page 437.
  const std::string decoded = cp437AsUtf8(component);
  if (decoded == component) return std::nullopt;
  return findHostName(directory, decoded);
}

std::string listedNameIn(const std::string& directory, const std::string& hostName) {
  // namesIn leaves hidden names out, so they are answered here.
  if (isHidden(hostName)) return upperCase(hostName);
  if (isShortName(hostName)) {
    std::string capitals = upperCase(hostName);
    // A name in capitals keeps them, and so does one in small letters with no capitals beside.
    if (capitals == hostName) return capitals;
    if (!hasCapital(hostName) && !exists(joinHost(directory, capitals))) return capitals;
  }
  return listedNames({hostName}, namesIn(readable(directory))).front();
}

}  // namespace dos_names
