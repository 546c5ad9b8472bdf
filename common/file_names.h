#pragma once
// DOS file names on the host file system, by the rules of the library of DOS names
// (names/dos_path.h, names/host_names.h): '\' and '/' both separate components, a drive prefix
// "C:" names the root tree ("C:\BBS" is "/BBS", "C:X" is "X" in the current directory), blanks
// at the end of a component and empty components are dropped, and every component finds the
// entry the lister would list under it: in any letter case, or by its alias.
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
  // Why the name was not found: ENOENT, or what the system said instead (ENOTDIR, EACCES for
  // a directory that may not be searched, ELOOP for a loop of links); 0 when it was found.
  int error = 0;
};

// Resolves `name` (already checked by ValidFileName) against the disk.
ResolvedName ResolveName(const Text& name);

// What ResolveName(name) finds when every component is there in capitals, the form it tries
// first, without looking at the disk: a caller that reaches a file by this path has the one
// ResolveName would find, and spares its lookups; otherwise it resolves the name.
ResolvedName FirstTriedName(const Text& name);

// Whether `name` is a valid file name that names an existing directory.
bool NamesDirectory(const Text& name);

// Whether the relative name `name` names a directory inside the host directory `directory`, as
// NamesDirectory(prefix + name) would where `directory` is the host path of the directory name
// `prefix`: a caller that looks up many names in one directory looks the directory up once.
bool NamesDirectoryIn(const std::string& directory, const Text& name);

// False for names that no DOS file can have: control characters, wildcards, quotes, "<>|",
// a ':' that is not a drive prefix, or no last component ("DIR\", "C:").
bool ValidFileName(const Text& name);

// True when `name` matches the DOS pattern `pattern` ("*" and "?", any letter case); a pattern
// ending in ".*" also matches names without an extension.
bool MatchesPattern(const std::string& name, const std::string& pattern);

// An entry that a pattern names: its host path, and its name as the pattern spells it
// ("AREA\FILE.TXT" for "AREA\*.TXT").
struct PatternMatch {
  std::string path;
  Text name;
};

// The entries of the directory that ResolveName(pattern) found as `resolved` whose names match
// its last component, in byte order.
std::vector<PatternMatch> EntriesMatching(const Text& pattern, const ResolvedName& resolved);

// The names in `directory` ("" is the current one) in byte order, without "." and "..".
std::vector<std::string> ListDirectory(const std::string& directory);

// The host entry of `directory` that the DOS component `component` names ("" if none).
std::string FindInDirectory(const std::string& directory, const std::string& component);
