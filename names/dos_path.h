#pragma once
// DOS paths as kolvar and vostrane are given them: '\' and '/' both separate components, a
// drive prefix "C:" names the root tree ("C:\BBS" is "/BBS", "C:X" is "X" in the current
// directory), blanks at the end of a component are dropped, and so are empty components.
#include <string>
#include <string_view>
#include <vector>

namespace dos_names {

struct DosPath {
  bool fromRoot = false;  // begins with a separator, after any drive prefix
  std::vector<std::string> components;
};

DosPath splitDosPath(std::string_view path);

// False for names that no DOS file can have: control characters, wildcards, quotes, "<>|",
// a ':' that is not a drive prefix, or no last component ("DIR\", "C:").
bool isValidDosPath(std::string_view path);

// Whether `name` matches the pattern `pattern` ("*" and "?", any letter case) as a whole; a
// pattern ending in ".*" also matches names without an extension.
bool matchesWildcards(std::string_view name, std::string_view pattern);

}  // namespace dos_names
