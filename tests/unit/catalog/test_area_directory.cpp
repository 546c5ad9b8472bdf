// Which path prefix gives a file area of its own: a directory, but not the root, whose tree
// would be the whole disk.
#include "catalog/area_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

TEST(FileArea, OnlyADirectoryBelowTheRoot) {
  testing_support::TempDir root;
  testing_support::writeFile(root / "files/GAMES/CHESS.ZIP", "chess");
  const struct {
    std::string prefix;
    bool area;
  } cases[] = {
      {root / "files/", true},
      {root / "FILES\\", true},
      {root / "files", false},      // no final separator: the lister joins it to a name
      {root / "fil", false},        // the beginning of a name
      {root / "NOWHERE/", false},
      {root / "files/GAMES/CHESS.ZIP/", false},
      {"/", false},
      {"C:\\", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const FileArea area(c.prefix);
    EXPECT_EQ(area.fd() >= 0, c.area) << c.prefix;
    EXPECT_EQ(area.hostPath().empty(), !c.area) << c.prefix;
  }
}

}  // namespace
