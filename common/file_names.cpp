#include "common/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
  }
  return true;
}

bool isSeparator(char byte) { return byte == '\\' || byte == '/'; }

bool hasDrivePrefix(const Text& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

std::string joinPath(const std::string& directory, const std::string& component) {
  if (directory.empty()) return component;
  if (directory.back() == '/') return directory + component;
  return directory + "/" + component;
}

// Simple glob over the whole name, letters compared in upper case.
bool globMatch(const char* name, const char* pattern) {
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = pattern++;
      starName = name;
    } else if (*pattern == '?' ||
               (*pattern != '\0' && UpperLetter(*pattern) == UpperLetter(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      pattern = starPattern + 1;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

}  // namespace

std::vector<std::string> ListDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return names;
  while (struct dirent* entry = readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

std::string FindInDirectory(const std::string& directory, const std::string& component) {
  for (const std::string& name : ListDirectory(directory)) {
    if (sameIgnoringCase(name, component)) return name;
  }
  return std::string();
}

bool ValidFileName(const Text& name) {
  if (name.empty()) return false;
  size_t start = hasDrivePrefix(name) ? 2 : 0;
  for (size_t i = start; i < name.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(name[i]);
    if (byte < 32 || byte == 127) return false;
    switch (byte) {
      case '*': case '?': case '"': case '<': case '>': case '|': case ':':
        return false;
      default:
        break;
    }
  }
  return start < name.size() && !isSeparator(name.back());
}

namespace {

// The components of `name` from `at` on; as on DOS, blanks at the end of a component do not
// belong to the name.
std::vector<std::string> componentsOf(const Text& name, size_t at) {
  std::vector<std::string> components;
  while (at < name.size()) {
    size_t end = at;
    while (end < name.size() && !isSeparator(name[end])) ++end;
    size_t last = end;
    while (last > at && name[last - 1] == ' ') --last;
    if (last > at) components.push_back(name.substr(at, last - at));
    at = end + 1;
  }
  return components;
}

// Looks the components up one after the other, from the host directory `path` ("" the current
// one).
ResolvedName resolveFrom(std::string path, const std::vector<std::string>& components) {
  ResolvedName result{NameStatus::found, path, path, components.empty() ? "" : components.back()};
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string& component = components[i];
    bool last = i + 1 == components.size();
    if (last) result.directory = path;
    std::string next = joinPath(path, component);
    struct stat info {};
    bool present = stat(next.c_str(), &info) == 0;
    if (!present) {
      std::string found = FindInDirectory(path, component);
      if (!found.empty()) next = joinPath(path, found);
      present = !found.empty() && stat(next.c_str(), &info) == 0;
    }
    if (!present || (!last && !S_ISDIR(info.st_mode))) {
      result.status = last ? NameStatus::missingFile : NameStatus::missingDirectory;
      result.path = next;
      return result;
    }
    path = next;
  }
  result.path = path.empty() ? "." : path;
  return result;
}

}  // namespace

ResolvedName ResolveName(const Text& name) {
  size_t at = hasDrivePrefix(name) ? 2 : 0;
  std::string path = at < name.size() && isSeparator(name[at]) ? "/" : "";
  return resolveFrom(path, componentsOf(name, at));
}

ResolvedName ResolveNameIn(const std::string& directory, const Text& name) {
  return resolveFrom(directory, componentsOf(name, 0));
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (globMatch(name.c_str(), pattern.c_str())) return true;
  bool anyExtension = pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
  return anyExtension && name.find('.') == std::string::npos &&
         globMatch(name.c_str(), pattern.substr(0, pattern.size() - 2).c_str());
}
