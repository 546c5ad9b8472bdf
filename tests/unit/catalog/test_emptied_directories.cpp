// Which directories that gave no file now had records in the old catalogue, and how many.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalog/emptied_directories.h"

namespace {

// An entry of ZORB.CNF in ASCII, which the catalogue spells as it stands.
DirectoryEntry entry(const char* text, long lineNumber) { return {text, lineNumber, text, {}}; }

std::vector<std::string> causes(const std::vector<std::string_view>& oldLines,
                                const std::vector<DirectoryEntry>& emptyEntries) {
  std::vector<std::string> found;
  for (const EmptiedDirectory& emptied : emptiedDirectories(oldLines, emptyEntries)) {
    found.push_back(emptiedDirectoryCause(emptied));
  }
  return found;
}

TEST(EmptiedDirectories, CountsTheOldRecordsOfEachEmptyDirectory) {
  const std::vector<std::string_view> oldLines = {
      "GAMES/..............CHESS   .ZIP    1234  950914:The best chess",
      "GAMES/..............GO      .ZIP     999  950914:",
      "GAMES/SUB/..........GO      .ZIP     999  950914:",
      "UTIL/...............PKZIP   .EXE   42000  940101:",
      // A record of the 20-character entry GAMES/ARCADE/CLASSIC.
      "GAMES/ARCADE/CLASSICPONG    .ZIP     999  950914:",
      "GAMES/..............",  // too short for a record
      "",
  };
  struct {
    const char* name;
    std::vector<DirectoryEntry> emptyEntries;
    std::vector<std::string> expected;
  } cases[] = {
      {"none empty", {}, {}},
      {"two files, one with a text; the subdirectory's own entry does not count",
       {entry("GAMES/", 7)},
       {"ZORB.CNF line 7: \"GAMES/\" is empty now; it held 2 files (not mounted?)"}},
      {"one file, in ZORB.CNF order",
       {entry("UTIL/", 9), entry("GAMES/", 3)},
       {"ZORB.CNF line 9: \"UTIL/\" is empty now; it held 1 file (not mounted?)",
        "ZORB.CNF line 3: \"GAMES/\" is empty now; it held 2 files (not mounted?)"}},
      {"empty before as well", {entry("NEW/", 4)}, {}},
      {"the letter case of the entry is its own", {entry("games/", 4)}, {}},
      {"an entry longer than 20 characters has no records",
       {entry("GAMES/ARCADE/CLASSIC/", 5)},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(causes(oldLines, c.emptyEntries), c.expected);
  }
}

}  // namespace
