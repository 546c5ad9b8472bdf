// Which directories that gave no file now had records in the old catalogue, and how many.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalog/emptied_directories.h"

namespace {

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
       {{"GAMES/", 7, "GAMES/"}},
       {"ZORB.CNF line 7: \"GAMES/\" is empty now; it held 2 files (not mounted?)"}},
      {"one file, in ZORB.CNF order",
       {{"UTIL/", 9, "UTIL/"}, {"GAMES/", 3, "GAMES/"}},
       {"ZORB.CNF line 9: \"UTIL/\" is empty now; it held 1 file (not mounted?)",
        "ZORB.CNF line 3: \"GAMES/\" is empty now; it held 2 files (not mounted?)"}},
      {"empty before as well", {{"NEW/", 4, "NEW/"}}, {}},
      {"the letter case of the entry is its own", {{"games/", 4}}, {}},
      {"an entry longer than 20 characters has no records", {{"GAMES/ARCADE/CLASSIC/", 5}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(causes(oldLines, c.emptyEntries), c.expected);
  }
}

}  // namespace
