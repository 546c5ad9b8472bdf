#pragma once
// DOS file names on the host file system. '\' and '/' both separate components, a drive
// prefix "C:" names the root tree ("C:\BBS" is "/BBS", "C:X" is "X" in the current
// directory), blanks at the end of a component are dropped, and every component is looked up
// without regard to letter case: an exact match is preferred, then the first case-insensitive
// one in name order.
#include <string>
#include <vector>

#include "common/text.h"

enum class NameStatus {
  found,             // `path` names an existing file or directory
  missingFile,       // the directories exist; `path` ends with the last component as written
  missingDirectory,  // a directory in the name does not exist (or is not a directory)
};

struct ResolvedName {
  NameStatus status;
  std::string path;       // host path to use
  std::string directory;  // host path of the directory holding the last component
  std::string last;       // the last component as written
};

// Resolves `name` (already checked by ValidFileName) against the disk.
ResolvedName ResolveName(const Text& name);

// Resolves the relative name `name` as ResolveName(prefix + name) would, where `directory` is
// the host path that ResolveName found for the directory name `prefix`: a caller that looks up
// many names in one directory looks the directory up once.
ResolvedName ResolveNameIn(const std::string& directory, const Text& name);

// False for names that no DOS file can have: control characters, wildcards, quotes, "<>|",
// a ':' that is not a drive prefix, or no last component ("DIR\", "C:").
bool ValidFileName(const Text& name);

// True when `name` matches the DOS pattern `pattern` ("*" and "?", any letter case); a pattern
// ending in ".*" also matches names without an extension.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// The names in `directory` ("" is the current one) in byte order, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& directory);

// The host entry of `directory` whose name equals `component` in any letter case ("" if none).
std::string FindInDirectory(const std::string& directory, const std::string& component);
