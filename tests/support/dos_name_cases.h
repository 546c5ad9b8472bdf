#pragma once
// One table of host trees and the DOS paths that name their directories, for every program's
// way of finding one: belkun's listing, the shared library's ResolveName and the count of
// `kolvar --check`. All three must find the same directory, or none.
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace testing_support {

struct DosNameCase {
  const char* what;
  std::vector<std::string> files;  // host paths of the tree, each file holding one byte
  const char* dosPath;             // of a directory, relative to the tree
  const char* hostPath;            // the directory it names, or nullptr when it names none
  const char* listing;             // the listed names of its files, in byte order
};

inline const std::vector<DosNameCase>& dosNameCases() {
  static const std::vector<DosNameCase> cases = {
      {"of Games and games, the one in small letters keeps GAMES",
       {"Games/ONE.ZIP", "Games/TWO.ZIP", "games/ONLY.ZIP"}, "GAMES", "games", "ONLY.ZIP"},
      {"and the other is found by its alias",
       {"Games/ONE.ZIP", "Games/TWO.ZIP", "games/ONLY.ZIP"}, "Games~h8", "Games",
       "ONE.ZIP TWO.ZIP"},
      {"the one in capitals keeps its name before the one in small letters",
       {"README/A.TXT", "readme/B.TXT"}, "readme", "README", "A.TXT"},
      {"of mixed letter cases the first in byte order keeps the name",
       {"uTIL/B.TXT", "Util/A.TXT"}, "UTIL", "Util", "A.TXT"},
      {"a long directory name by its alias", {"satellite_pictures/X.ZIP"}, "SATEL~FG",
       "satellite_pictures", "X.ZIP"},
      {"a long directory name in any letter case", {"satellite_pictures/X.ZIP"},
       "Satellite_PICTURES", "satellite_pictures", "X.ZIP"},
      {"SAME.TXT beside same.txt lists two names", {"d/SAME.TXT", "d/same.txt"}, "D", "d",
       "SAME.TXT SAME~ST.TXT"},
      {"an empty component names nothing", {"area/d/A.TXT"}, "area//D", "area/d", "A.TXT"},
      {"a file is no directory", {"UTIL/README"}, "UTIL/README", nullptr, ""},
      {"a wildcard names no directory", {"UTIL/README"}, "*", nullptr, ""},
      {"a directory that is not there", {"UTIL/README"}, "GONE", nullptr, ""},
  };
  return cases;
}

// The tree of `c` under `root`.
inline void makeTree(const TempDir& root, const DosNameCase& c) {
  for (const std::string& file : c.files) writeFile(root / file, "x");
}

// The number of names in a listing of the table.
inline long listedCount(const DosNameCase& c) {
  std::string listing = c.listing;
  if (listing.empty()) return 0;
  long count = 1;
  for (char byte : listing) count += byte == ' ';
  return count;
}

}  // namespace testing_support
