/*
 * Splits DOS paths into components, checks whether a path can name a DOS file, and matches names
 * against wildcards. All of it works on the text alone and never looks at the disk. Splitting
 * refuses nothing and keeps "." and ".." as plain components, so a caller that needs a valid name
 * has to ask isValidDosPath itself.
 */
#include "names/dos_path.h"

#include "names/letter_case.h"

namespace dos_names {

namespace {

bool isSeparator(char byte) { return byte == '\\' || byte == '/'; }

bool hasDrivePrefix(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// A glob over the whole name, letters compared in capitals.
bool globMatch(std::string_view name, std::string_view pattern) {
  std::size_t at = 0;
  std::size_t next = 0;
  std::size_t starPattern = std::string_view::npos;
  std::size_t starName = 0;
  while (at < name.size()) {
    if (next < pattern.size() && pattern[next] == '*') {
      starPattern = next++;
      starName = at;
    } else if (next < pattern.size() &&
               (pattern[next] == '?' || upperLetter(pattern[next]) == upperLetter(name[at]))) {
      ++next;
      ++at;
    } else if (starPattern != std::string_view::npos) {
      // On a mismatch the last star takes one more character and the rest is tried again: for AAB
      // and *AB the star first takes nothing, B fails against the second A, then the star takes
      // the first A and AB matches.
      next = starPattern + 1;
      at = ++starName;
    } else {
      return false;
    }
  }
  while (next < pattern.size() && pattern[next] == '*') ++next;
  return next == pattern.size();
}

}  // namespace

DosPath splitDosPath(std::string_view path) {
  DosPath split;
  std::size_t at = hasDrivePrefix(path) ? 2 : 0;
  split.fromRoot = at < path.size() && isSeparator(path[at]);
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    // As on DOS, blanks at the end of a component do not belong to the name.
    std::size_t last = end;
    while (last > at && path[last - 1] == ' ') --last;
    if (last > at) split.components.emplace_back(path.substr(at, last - at));
    at = end + 1;
  }
  return split;
}

bool isValidDosPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = hasDrivePrefix(path) ? 2 : 0;
  for (std::size_t i = start; i < path.size(); ++i) {
    // Where char is signed, bytes above 127 would be negative and fall below 32.
    unsigned char byte = static_cast<unsigned char>(path[i]);
    if (byte < 32 || byte == 127) return false;
    switch (byte) {
      case '*': case '?': case '"': case '<': case '>': case '|': case ':':
        return false;
      default:
        break;
    }
  }
  return start < path.size() && !isSeparator(path.back());
}

bool matchesWildcards(std::string_view name, std::string_view pattern) {
  if (globMatch(name, pattern)) return true;
  bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  // README against *.* fails as a whole, then matches the * that is left without the last two
  // characters.
  return anyExtension && name.find('.') == std::string_view::npos &&
         globMatch(name, pattern.substr(0, pattern.size() - 2));
}

}  // namespace dos_names
