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
  // A dangling link names the file it leads to, through a chain of links and in any case.
  ASSERT_EQ(symlink("zorb#.jnl", "LOST.LNK"), 0);
  ASSERT_EQ(symlink("../LOST.LNK", "LISTS/CHAIN.LNK"), 0);
  ASSERT_EQ(symlink((dir / "ZORB#.JNL").c_str(), "ABSOLUTE.LNK"), 0);
  ASSERT_EQ(symlink("LOOP.LNK", "LOOP.LNK"), 0);
  const std::string journal = lookUpFile("ZORB#.JNL").identity;
  ASSERT_FALSE(journal.empty());
  for (const char* name : {"LOST.LNK", "LISTS\\CHAIN.LNK", "ABSOLUTE.LNK"}) {
    EXPECT_EQ(lookUpFile(name).identity, journal) << name;
  }
  ASSERT_EQ(symlink("zorb#.dat", "OTHER.LNK"), 0);  // the catalogue by another letter case
  EXPECT_EQ(lookUpFile("OTHER.LNK").identity, catalogue);
  EXPECT_EQ(lookUpFile("LOOP.LNK").identity, "");
  EXPECT_NE(lookUpFile("ZORB#.TMP").identity, catalogue);
  EXPECT_EQ(lookUpFile("NOWHERE\\ZORB#.DAT").identity, "");
}

// A list is told by its title block, a rule line, one line and a rule line, wherever it stands
// in the first 64 KiB and whatever its heading; an empty file may be replaced as well.
TEST(DiskFacts, WhichFilesAListMayReplace) {
  TempDir dir;
  const std::string rule(79, '\xC4');
  const std::string block = rule + "\r\n Directory    Filename\r\n" + rule + "\r\n";
  const std::string upTo64KiB = std::string(65536 - block.size() - 2, 'x') + "\r\n";
  struct {
    const char* name;
    std::string bytes;
    bool replaceable;
  } cases[] = {
      {"LIST.TXT", "header\r\n All files 270103\r\n" + block + "records\r\n", true},
      {"LF.TXT", rule + "\n\n" + rule + "\n", true},  // an empty heading, LF line ends
      {"CRONLY.TXT", rule + "\rheading\r" + rule + "\r", true},
      {"ATLIMIT.TXT", upTo64KiB + block, true},
      {"BEYOND.TXT", "xx" + upTo64KiB + block, false},  // 64 KiB end before its line end
      {"RULE80.TXT", rule + "\xC4\r\nheading\r\n" + rule + "\xC4\r\n", false},
      {"TWOLINES.TXT", rule + "\r\na\r\nb\r\n" + rule + "\r\n", false},
      {"UNENDED.TXT", rule + "\r\nheading\r\n" + rule, false},
      {"README.TXT", "Read me\r\n\r\nfirst\r\n\r\n", false},
      {"UPLOAD.ZIP", "PK\x03\x04" + std::string(70000, 'x'), false},
      {"EMPTY.TXT", "", true},
      {"CTRLZ.TXT", "\x1a" + block, false},  // no line, but bytes
  };
  std::vector<Text> names;
  for (const auto& c : cases) {
    writeFile(dir / c.name, c.bytes);
    names.push_back(c.name);
  }
  ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
  InDirectory inside(dir.path());
  ASSERT_EQ(symlink("LIST.TXT", "LINK.TXT"), 0);
  for (const char* other : {"LINK.TXT", "PIPE", "/dev/null"}) names.push_back(other);
  DiskFacts facts = lookUpFiles({names, {}, {}});
  for (const auto& c : cases) {
    EXPECT_EQ(facts.at(c.name).replaceableByList, c.replaceable) << c.name;
  }
  EXPECT_TRUE(facts.at("LINK.TXT").replaceableByList);
  EXPECT_FALSE(facts.at("PIPE").replaceableByList);  // never opened: its bytes would be lost
  EXPECT_FALSE(facts.at("/dev/null").replaceableByList);
}

// A header text is measured as the list will hold it, each line with CR LF and a UTF-8 text in
// code page 437, for the check of where the title block lands; a pipe is not read.
TEST(DiskFacts, HeaderTextsAreMeasuredAsAListHoldsThem) {
  TempDir dir;
  struct {
    const char* name;
    std::string bytes;
    std::size_t inList;
  } cases[] = {
      {"LF.TXT", "ab\ncd\n", 8},
      {"UNENDED.TXT", "ab\r\ncd", 8},
      {"UTF8.TXT", "J\xC3\xB6rg\n", 6},  // "J\x94rg"
      {"CTRLZ.TXT", "ab\r\n\x1a" "after\r\n", 4},
  };
  std::vector<Text> names;
  for (const auto& c : cases) {
    writeFile(dir / c.name, c.bytes);
    names.push_back(c.name);
  }
  ASSERT_EQ(mkfifo((dir / "PIPE").c_str(), 0600), 0);
  names.push_back("PIPE");
  InDirectory inside(dir.path());
  DiskFacts facts = lookUpFiles({{}, names, {}});
  for (const auto& c : cases) EXPECT_EQ(facts.at(c.name).bytesInList, c.inList) << c.name;
  EXPECT_EQ(facts.at("PIPE").bytesInList, 0u);
  EXPECT_EQ(lookUpFile("LF.TXT").bytesInList, 0u);  // not asked for as a header text
}

}  // namespace
