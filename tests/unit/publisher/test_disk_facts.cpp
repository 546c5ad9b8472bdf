// The disk facts of names, on a real directory: what a name leads to, and which names lead to
// the same file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "publisher/disk_facts.h"
#include "tests/unit/publisher/publisher_run.h"

namespace {

using publisher_test::InDirectory;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(DiskFacts, KindsOfNames) {
  TempDir dir;
  writeFile(dir / "TEXT.TXT", "line\r\n");
  writeFile(dir / "EMPTY.TXT", "");
  writeFile(dir / "CTRLZ.TXT", "\x1a" "after");
  writeFile(dir / "MARK.TXT", "\xEF\xBB\xBF\x1a");
  testing_support::makeDirs(dir / "LISTS");
  ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
  InDirectory inside(dir.path());
  struct {
    const char* name;
    FileKind kind;
  } cases[] = {
      {"TEXT.TXT", FileKind::readable},   {"text.txt", FileKind::readable},
      {"EMPTY.TXT", FileKind::empty},     {"CTRLZ.TXT", FileKind::empty},
      {"MARK.TXT", FileKind::empty},  // a byte-order mark and no line
      {"LISTS", FileKind::directory},     {"GONE.TXT", FileKind::missing},
      {"LISTS\\GONE.TXT", FileKind::missing}, {"NOWHERE\\A.TXT", FileKind::missingDirectory},
      {"", FileKind::notAName},           {"LISTS\\", FileKind::notAName},
      {"/dev/null", FileKind::empty},     {"/dev/zero", FileKind::device},
      {"PIPE", FileKind::readable},  // not read: only plain files are
  };
  for (const auto& c : cases) EXPECT_EQ(lookUpFile(c.name).kind, c.kind) << c.name;
}

TEST(DiskFacts, SameFileWhateverTheName) {
  TempDir dir;
  writeFile(dir / "ZORB#.DAT", "\r\n");
  testing_support::makeDirs(dir / "LISTS");
  InDirectory inside(dir.path());
  ASSERT_EQ(symlink("ZORB#.DAT", "LINK.DAT"), 0);
  const std::string catalogue = lookUpFile("ZORB#.DAT").identity;
  ASSERT_FALSE(catalogue.empty());
  for (const char* name : {"zorb#.dat", "LISTS\\..\\ZORB#.DAT", "./Zorb#.Dat", "LINK.DAT"}) {
    EXPECT_EQ(lookUpFile(name).identity, catalogue) << name;
  }
  // Names of a file not there yet agree too, in any letter case.
  EXPECT_EQ(lookUpFile("LISTS\\new.txt").identity, lookUpFile("lists/NEW.TXT").identity);
  EXPECT_NE(lookUpFile("NEW.TXT").identity, lookUpFile("LISTS\\NEW.TXT").identity);
  EXPECT_NE(lookUpFile("ZORB#.TMP").identity, catalogue);
  EXPECT_EQ(lookUpFile("NOWHERE\\ZORB#.DAT").identity, "");
}

// A list is told by the column heading as one whole line, wherever it stands in the file.
TEST(DiskFacts, WhichFilesHoldTheHeading) {
  TempDir dir;
  const std::string heading = "-Directory----Filename--";
  const std::string beyondAPiece(70000, 'x');
  struct {
    const char* name;
    std::string bytes;
    bool holds;
  } cases[] = {
      {"CRLF.TXT", "title\r\n" + heading + "\r\nrecords\r\n", true},
      {"LF.TXT", "title\n" + heading + "\n", true},
      {"FIRST.TXT", heading + "\r\n", true},
      {"LAST.TXT", "title\r\n" + heading, true},
      {"CRONLY.TXT", "title\r" + heading + "\rend", true},
      {"FAR.TXT", beyondAPiece + "\r\n" + heading + "\r\n", true},
      {"ACROSS.TXT", std::string(65536 - 5, 'x') + "\r\n" + heading + "\r\n", true},
      {"PART.TXT", "title\r\n" + heading + "?\r\n?" + heading + "\r\n", false},
      {"UPLOAD.ZIP", "PK\x03\x04" + beyondAPiece, false},
      {"EMPTY.TXT", "", false},
  };
  std::vector<Text> names;
  for (const auto& c : cases) {
    writeFile(dir / c.name, c.bytes);
    names.push_back(c.name);
  }
  ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
  InDirectory inside(dir.path());
  ASSERT_EQ(symlink("CRLF.TXT", "LINK.TXT"), 0);
  names.push_back("LINK.TXT");
  names.push_back("PIPE");  // never opened: a pipe's bytes would be lost
  DiskFacts facts = lookUpFiles({names, {}}, heading);
  for (const auto& c : cases) EXPECT_EQ(facts.at(c.name).holdsHeading, c.holds) << c.name;
  EXPECT_TRUE(facts.at("LINK.TXT").holdsHeading);
  EXPECT_FALSE(facts.at("PIPE").holdsHeading);
}

}  // namespace
