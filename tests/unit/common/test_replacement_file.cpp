// A replacement owns its temporary file: committed, it is the target; otherwise it is gone with
// its last owner, and the target is as it was.
#include "common/replacement_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

std::vector<std::string> entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename());
  }
  return names;
}

// The target holds `bytes` and no temporary file is left beside it.
void expectTargetAlone(const TempDir& dir, const std::string& bytes) {
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), bytes);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"ZORB#.DAT"});
}

void write(const ReplacementFile& file, const std::string& bytes) {
  ASSERT_EQ(::write(file.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(ReplacementFile, CommittedItIsTheTarget) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "old");
  {
    ReplacementFile file;
    ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", file), 0);
    write(file, "new");
    EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "old");
    EXPECT_EQ(entries(dir).size(), 2u);
    EXPECT_EQ(file.commit(), 0);
  }
  expectTargetAlone(dir, "new");
}

TEST(ReplacementFile, NotCommittedItGoesWithItsLastOwner) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "old");
  {
    ReplacementFile moved;
    {
      ReplacementFile file;
      ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", file), 0);
      write(file, "half");
      moved = std::move(file);
      EXPECT_EQ(file.fd(), -1);
    }
    EXPECT_EQ(entries(dir).size(), 2u);
    // Made anew, the owner first lets its earlier temporary file go.
    ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", moved), 0);
    EXPECT_EQ(entries(dir).size(), 2u);
  }
  expectTargetAlone(dir, "old");
}

TEST(ReplacementFile, AFailedCommitLeavesTheTarget) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "old");
  ReplacementFile file;
  ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", file), 0);
  // The target's place taken by a directory: the rename fails.
  fs::remove(dir / "ZORB#.DAT");
  fs::create_directories(dir / "ZORB#.DAT/inside");
  EXPECT_NE(file.commit(), 0);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"ZORB#.DAT"});
  EXPECT_TRUE(fs::is_directory(dir / "ZORB#.DAT"));
}

// Only a file whose first byte is 'L' may be replaced in these.
bool startsWithL(int fd, const struct stat&) {
  char first = 0;
  return ::read(fd, &first, 1) == 1 && first == 'L';
}

TEST(ReplacementFile, AFileTheCheckRefusesStays) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "other");
  ReplacementFile file;
  EXPECT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), kNotReplaceable);
  EXPECT_EQ(file.fd(), -1);
  expectTargetAlone(dir, "other");

  // Nor is anything but a regular file asked about, here what a link leads to.
  fs::remove(dir / "ZORB#.DAT");
  fs::create_symlink("/dev/null", dir / "ZORB#.DAT");
  EXPECT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), kNotReplaceable);
  fs::remove(dir / "ZORB#.DAT");
  writeFile(dir / "ZORB#.DAT", "L");
  EXPECT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), 0);
  write(file, "L new");
  EXPECT_EQ(file.commit(), 0);
  expectTargetAlone(dir, "L new");
}

// The file at the name is asked about again as it leaves: one swapped in after the look goes
// back to its name, and the new file goes.
TEST(ReplacementFile, AFileSwappedInBeforeTheCommitGoesBack) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "L old");
  writeFile(dir / "OTHER", "other");
  ReplacementFile file;
  ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), 0);
  write(file, "L new");
  fs::rename(dir / "OTHER", dir / "ZORB#.DAT");
  EXPECT_EQ(file.commit(), kNotReplaceable);
  expectTargetAlone(dir, "other");

  ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), kNotReplaceable);

  // Removed meanwhile, the name is taken while it is free.
  writeFile(dir / "ZORB#.DAT", "L old");
  ASSERT_EQ(CreateReplacement(dir / "ZORB#.DAT", startsWithL, file), 0);
  write(file, "L new");
  fs::remove(dir / "ZORB#.DAT");
  EXPECT_EQ(file.commit(), 0);
  expectTargetAlone(dir, "L new");
}

}  // namespace
