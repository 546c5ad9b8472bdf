#include "common/file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "names/directory_reader.h"
#include "names/dos_path.h"
#include "names/host_names.h"
#include "names/letter_case.h"

std::vector<std::string> ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  dos_names::DirectoryReader reader(directory.empty() ? "." : directory);
  while (const dirent64* entry = reader.next()) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindInDirectory(const std::string& directory, const std::string& component) {
  return dos_names::findHostName(directory, component).value_or("");
}

bool ValidFileName(const Text& name) { return dos_names::isValidDosPath(name); }

namespace {

// Looks the components up one after the other, from the host directory `path` ("" the current
// one).
ResolvedName resolveFrom(std::string path, const std::vector<std::string>& components) {
  ResolvedName result{NameStatus::found, path, path, components.empty() ? "" : components.back()};
  for (size_t i = 0; i < components.size(); ++i) {
    bool last = i + 1 == components.size();
    if (last) result.directory = path;
    const std::string& component = components[i];
    // "." and ".." are the host's own, resolved by the disk.
    std::optional<std::string> found = component == "." || component == ".."
                                           ? std::optional<std::string>(component)
                                           : dos_names::findHostName(path, component);
    std::string next = dos_names::joinHost(path, found ? *found : component);
    struct stat info {};
    int error = 0;
    if (!found) {
      // Why it was not found: a directory that may not be searched is not a missing one.
      error = lstat(next.c_str(), &info) == 0 ? ENOENT : errno;
    } else if (stat(next.c_str(), &info) != 0) {
      error = errno;
    }
    const bool present = error == 0;
    if (!present || (!last && !S_ISDIR(info.st_mode))) {
      result.status = last ? NameStatus::missingFile : NameStatus::missingDirectory;
      result.path = next;
      result.error = present ? ENOTDIR : error;
      return result;
    }
    path = next;
  }
  result.path = path.empty() ? "." : path;
  return result;
}

// What resolveFrom finds when every component is there in capitals, the form it tries first.
ResolvedName firstTriedFrom(std::string path, const std::vector<std::string>& components) {
  ResolvedName result{NameStatus::found, path, path, components.empty() ? "" : components.back()};
  for (const std::string& component : components) {
    result.directory = path;
    path = dos_names::joinHost(path, dos_names::upperCase(component));
  }
  result.path = path.empty() ? "." : path;
  return result;
}

// A directory there by its name in capitals is the one the lookup finds, without its calls (the
// scan checks each of its directories so); otherwise the lookup decides.
bool namesDirectoryFrom(const std::string& path, const std::vector<std::string>& components) {
  struct stat status {};
  if (stat(firstTriedFrom(path, components).path.c_str(), &status) == 0 &&
      S_ISDIR(status.st_mode)) {
    return true;
  }
  ResolvedName resolved = resolveFrom(path, components);
  return resolved.status == NameStatus::found && stat(resolved.path.c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode);
}

}  // namespace

ResolvedName ResolveName(const Text& name) {
  dos_names::DosPath split = dos_names::splitDosPath(name);
  return resolveFrom(split.fromRoot ? "/" : "", split.components);
}

ResolvedName FirstTriedName(const Text& name) {
  dos_names::DosPath split = dos_names::splitDosPath(name);
  return firstTriedFrom(split.fromRoot ? "/" : "", split.components);
}

bool NamesDirectory(const Text& name) {
  if (!ValidFileName(name)) return false;
  dos_names::DosPath split = dos_names::splitDosPath(name);
  return namesDirectoryFrom(split.fromRoot ? "/" : "", split.components);
}

bool NamesDirectoryIn(const std::string& directory, const Text& name) {
  return ValidFileName(name) &&
         namesDirectoryFrom(directory, dos_names::splitDosPath(name).components);
}

namespace {

// The length of the directories and drive before the last component of `name`.
size_t directoryPartLength(const Text& name) {
  size_t separator = name.find_last_of("\\/");
  if (separator != Text::npos) return separator + 1;
  return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

}  // namespace

std::vector<PatternMatch> EntriesMatching(const Text& pattern, const ResolvedName& resolved) {
  std::vector<PatternMatch> matches;
  std::string directory = resolved.directory.empty() ? "." : resolved.directory;
  Text spelledDirectory = pattern.substr(0, directoryPartLength(pattern));
  for (const std::string& entry : ListDirectory(directory)) {
    if (MatchesPattern(entry, resolved.last)) {
      matches.push_back({dos_names::joinHost(resolved.directory, entry),
                         spelledDirectory + entry});
    }
  }
  return matches;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  return dos_names::matchesWildcards(name, pattern);
}
