// File-name rules on any text, against a small tree with names in mixed letter case, two names
// that differ only in case, a link and a broken link. The input up to its first LF is a file
// name, the rest a pattern. Checked: a valid name resolves to an entry that exists (found), to
// a directory that exists (missing file) or to a directory missing on the way; changing the
// letter case of the name changes none of that; an entry found in a directory is one of its
// names in some letter case, or the one listed under it; and a name matches itself, "*", and a pattern in any letter case
// exactly when it matches the pattern. Names that leave the tree are only checked not to crash.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/file_names.h"
#include "common/text.h"
#include "names/host_names.h"
#include "tests/fuzz/common/temporary_tree.h"

namespace {

void makeTree() {
  std::string root = fuzz_tree::MakeTree(
      "fuzz-file-names", {"Area", "Area/sub", "Dir.With.Dots"},
      {{"Area/sub/zorb#.DAT", 0644}, {"Area/README.TXT", 0644}, {"area2", 0644},
       {"LIST.txt", 0644}, {"list.TXT", 0644}, {"Dir.With.Dots/x", 0644}, {"NOEXT", 0644}});
  if (symlink("Area", (root + "/Link").c_str()) != 0) std::abort();
  if (symlink("nowhere", (root + "/broken").c_str()) != 0) std::abort();
}

std::string lowerCase(std::string text) {
  for (char& byte : text) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return text;
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Names that stay in the tree; others may reach /proc, whose entries come and go.
bool staysInTree(const Text& name) {
  size_t start = name.size() >= 2 && name[1] == ':' ? 2 : 0;
  return name.find("..") == Text::npos &&
         (start == name.size() || (name[start] != '/' && name[start] != '\\'));
}

void checkName(const Text& name) {
  if (!ValidFileName(name)) return;
  ResolvedName resolved = ResolveName(name);
  if (!staysInTree(name)) return;
  struct stat info {};
  switch (resolved.status) {
    case NameStatus::found:
      if (stat(resolved.path.c_str(), &info) != 0) std::abort();
      break;
    case NameStatus::missingFile:
      if (!isDirectory(resolved.directory)) std::abort();
      break;
    case NameStatus::missingDirectory:
      if (isDirectory(resolved.path)) std::abort();
      break;
  }
  if (ResolveName(UpperCase(name)).status != resolved.status) std::abort();
  if (ResolveName(lowerCase(name)).status != resolved.status) std::abort();

  for (const std::string& directory : {std::string(), std::string("Area")}) {
    std::string entry = FindInDirectory(directory, resolved.last);
    if (entry.empty()) continue;
    if (UpperCase(entry) != UpperCase(resolved.last) &&
        dos_names::listedNameIn(directory, entry) != UpperCase(resolved.last)) {
      std::abort();
    }
    std::string path = directory.empty() ? entry : directory + "/" + entry;
    if (lstat(path.c_str(), &info) != 0) std::abort();
  }
}

void checkPattern(const std::string& name, const std::string& pattern) {
  bool matches = MatchesPattern(name, pattern);
  if (MatchesPattern(UpperCase(name), lowerCase(pattern)) != matches) std::abort();
  if (matches && !MatchesPattern(name, "*" + pattern)) std::abort();
  if (!MatchesPattern(name, "*")) std::abort();
  if (name.find_first_of("*?") == std::string::npos && !MatchesPattern(name, name)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (makeTree(), true);
  (void)ready;
  fuzz_tree::InsideTree inside;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t lineFeed = input.find('\n');
  std::string name = input.substr(0, lineFeed);
  std::string pattern = lineFeed == std::string::npos ? "*.*" : input.substr(lineFeed + 1);
  checkName(name);
  checkPattern(name, pattern);
  return 0;
}
