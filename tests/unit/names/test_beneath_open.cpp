// Opening beneath a tree: what the planted area lets out, and what it holds that is no file.
#include "names/beneath_open.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/hostile_area.h"

namespace {

using dos_names::BeneathStatus;
using dos_names::openBeneath;
using testing_support::TempDir;

// Reads from the current offset until read gives 0 or an error, so a failed read looks like an
// early end. The descriptor stays open.
std::string contentsOf(int fd) {
  std::string bytes;
  char block[256];
  for (ssize_t got = 0; (got = read(fd, block, sizeof block)) > 0;) bytes.append(block, got);
  return bytes;
}

TEST(BeneathOpen, OpensOnlyRegularFilesThatStayInTheTree) {
  TempDir root;
  testing_support::plantHostileArea(root.path());
  // O_PATH gives a descriptor that only marks the directory as a starting point; file contents
  // can't be read through it.
  const int area = open((root / "files").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(area, 0);
  // A path that runs through a regular file, such as GAMES/CHESS.ZIP/X, counts as missing, as does
  // the empty path.
  const struct {
    const char* path;
    BeneathStatus status;
  } cases[] = {
      {"GAMES/CHESS.ZIP", BeneathStatus::opened},
      {"GAMES/INLINK.ZIP", BeneathStatus::opened},
      {"UTIL/.htpasswd", BeneathStatus::opened},  // hiding is the listing's rule, not the tree's
      {"GAMES/SECRET.TXT", BeneathStatus::outside},
      {"GAMES/ABSLINK.TXT", BeneathStatus::outside},
      {"GAMES/PASSWD", BeneathStatus::outside},
      {"GAMES/NULL", BeneathStatus::outside},
      {"AWAY/SECRET.TXT", BeneathStatus::outside},
      {"../secret.txt", BeneathStatus::outside},
      {"/etc/passwd", BeneathStatus::outside},
      {"GAMES/PIPE", BeneathStatus::notRegular},
      {"GAMES/SOCKET", BeneathStatus::notRegular},
      {"UTIL", BeneathStatus::notRegular},
      {"GAMES/GONE.ZIP", BeneathStatus::missing},
      {"GAMES/CHESS.ZIP/X", BeneathStatus::missing},
      {"", BeneathStatus::missing},
  };
  for (const auto& row : cases) {
    const dos_names::BeneathFile file = openBeneath(area, row.path);
    EXPECT_EQ(file.status(), row.status) << row.path;
    // A descriptor is handed out for opened alone; with every other status here fd() must be
    // negative.
    EXPECT_EQ(file.fd() >= 0, row.status == BeneathStatus::opened) << row.path;
  }
  // The temporary BeneathFile lives to the end of the full expression, so it still exists while
  // contentsOf reads from its descriptor.
  EXPECT_EQ(contentsOf(openBeneath(area, "GAMES/INLINK.ZIP").fd()), "chess");
  close(area);
}

}  // namespace
