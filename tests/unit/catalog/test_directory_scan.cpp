#include "catalog/directory_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

// A directory is missing, or written without its final separator, by the same judgement
// whether the path prefix was looked up once for the run or the whole path is looked up for
// each directory: letter case, blanks at the end of a component, a prefix that is not there or
// is a file, an entry that names a file, a pattern, and a prefix that does not end in a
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
    bool withoutSeparator;
  };
  const Case cases[] = {
      {dir / "AREA/", "GAMES\\", false, false},
      {dir / "area\\", "games/SUB/", false, false},
      {dir / "Area/", "Util \\", false, false},
      {dir / "AREA /", "UTIL/", false, false},
      {dir / "Area/", "NONE/", true, false},
      {dir / "Area/", "GAMES/NONE/", true, false},
      {dir / "Area/", "README.TXT/", true, false},
      {dir / "Area/", "README.TXT/SUB/", true, false},
      {dir / "Area/", "GAMES", false, true},
      {dir / "area/", "games\\sub", false, true},
      {dir / "Area/", "GAMES/SU", false, false},
      {dir / "Area/", "README.TXT", false, false},
      {dir / "Area/", "", false, false},
      {dir / "NOAREA/", "GAMES/", true, false},
      {dir / "NOAREA/", "GAMES", false, false},
      {dir / "Area/readme.txt/", "GAMES/", true, false},
      {dir / "Ar", "EA/GAMES/", false, false},
      {dir / "Ar", "EA/NONE/", true, false},
      {dir / "Ar", "EA", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix + " + " + c.entry);
    EXPECT_EQ(directoryMissing(c.prefix, prefixDirectory(c.prefix), c.entry), c.missing);
    EXPECT_EQ(directoryMissing(c.prefix, "", c.entry), c.missing);
    EXPECT_EQ(directoryWithoutSeparator(c.prefix, prefixDirectory(c.prefix), c.entry),
              c.withoutSeparator);
    EXPECT_EQ(directoryWithoutSeparator(c.prefix, "", c.entry), c.withoutSeparator);
  }
  EXPECT_EQ(prefixDirectory(dir / "AREA/"), dir / "Area");
  EXPECT_EQ(prefixDirectory(dir / "NOAREA/"), "");
  EXPECT_EQ(prefixDirectory(dir / "Ar"), "");
}

}  // namespace
