#include "catalog/directory_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// A directory is missing by the same judgement whether the path prefix was looked up once for
// the run or the whole path is looked up for each directory: letter case, blanks at the end
// of a component, a prefix that is not there or is a file, an entry that names a file, and a prefix that does not end in a
// separator (which is never looked up on its own).
TEST(DirectoryScan, ADirectoryIsMissingAlikeWithThePrefixLookedUpOnce) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Area/Games/sub");
  std::filesystem::create_directories(dir / "Area/util");
  writeFile(dir / "Area/readme.txt", "");
  struct Case {
    std::string prefix;
    Text entry;
    bool missing;
  };
  const Case cases[] = {
      {dir / "AREA/", "GAMES\\", false},
      {dir / "area\\", "games/SUB/", false},
      {dir / "Area/", "Util \\", false},
      {dir / "AREA /", "UTIL/", false},
      {dir / "Area/", "NONE/", true},
      {dir / "Area/", "GAMES/NONE/", true},
      {dir / "Area/", "README.TXT/", true},
      {dir / "Area/", "README.TXT/SUB/", true},
      {dir / "Area/", "GAMES", false},
      {dir / "Area/", "", false},
      {dir / "NOAREA/", "GAMES/", true},
      {dir / "Area/readme.txt/", "GAMES/", true},
      {dir / "Ar", "EA/GAMES/", false},
      {dir / "Ar", "EA/NONE/", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + " + " + c.entry);
    EXPECT_EQ(directoryMissing(c.prefix, prefixDirectory(c.prefix), c.entry), c.missing);
    EXPECT_EQ(directoryMissing(c.prefix, "", c.entry), c.missing);
  }
  EXPECT_EQ(prefixDirectory(dir / "AREA/"), dir / "Area");
  EXPECT_EQ(prefixDirectory(dir / "NOAREA/"), "");
  EXPECT_EQ(prefixDirectory(dir / "Ar"), "");
}

}  // namespace
