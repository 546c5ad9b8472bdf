// A journal's file grows by whole lines: each append is there at once, and a line that a crash
// cut off is removed before the next run appends, so no line is glued to it. A whole line ends
// with CR LF, for the reader as for the appender.
#include "common/appended_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(AppendedFile, AppendsWholeLinesAfterWhatWasThere) {
  const std::string longLine(5000, 'x');
  const struct {
    const char* name;
    std::string before;  // the file when the run starts; "-" for none
    std::string kept;    // what stays of it
  } cases[] = {
      {"no file", "-", ""},
      {"an empty file", "", ""},
      {"whole lines", "zero\r\n", "zero\r\n"},
      {"a cut last line", "zero\r\nze", "zero\r\n"},
      {"a cut last line alone", "ze", ""},
      {"a cut last line after its CR", "zero\r\nzero\r", "zero\r\n"},
      {"a last line ended by LF alone", "zero\r\nzero\n", "zero\r\n"},
      {"an LF inside a whole line", "ze\nro\r\n", "ze\nro\r\n"},
      // The tail is read backwards a block at a time; a CR LF may straddle two blocks.
      {"a long cut line", "zero\r\n" + longLine, "zero\r\n"},
      {"a CR LF across two blocks", std::string(4095 - 6, 'y') + "\r\n" + std::string(4095, 'z'),
       std::string(4095 - 6, 'y') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.before != "-") writeFile(dir / "JOURNAL", c.before);
    AppendedFile file(dir / "JOURNAL", "JOURNAL");
    EXPECT_EQ(file.append("one\r\n"), "");
    EXPECT_EQ(readFile(dir / "JOURNAL"), c.kept + "one\r\n");
    EXPECT_EQ(file.append("two\r\n"), "");
    EXPECT_EQ(readFile(dir / "JOURNAL"), c.kept + "one\r\ntwo\r\n");
  }
}

TEST(AppendedFile, WholeLinesEndWithCrLf) {
  EXPECT_EQ(WholeLinesLength(""), 0u);
  EXPECT_EQ(WholeLinesLength("a\r"), 0u);
  EXPECT_EQ(WholeLinesLength("a\n"), 0u);
  EXPECT_EQ(WholeLinesLength("a\r\nb\r"), 3u);
  EXPECT_EQ(WholeLinesLength("a\r\nb\r\n"), 6u);
}

TEST(AppendedFile, AFailureStaysAFailure) {
  TempDir dir;
  AppendedFile file(dir / "missing/JOURNAL", "JOURNAL");
  EXPECT_EQ(file.append("one\r\n").rfind("JOURNAL: No such file or directory", 0), 0u);
  fs::create_directory(dir / "missing");
  EXPECT_EQ(file.append("two\r\n").rfind("JOURNAL: No such file or directory", 0), 0u);
  EXPECT_FALSE(fs::exists(dir / "missing/JOURNAL"));
}

// Only a regular file of its own is written: nothing through a link, no FIFO waited on.
TEST(AppendedFile, WritesOnlyARegularFileWithOneLink) {
  const struct {
    const char* name;
    void (*make)(const std::string& dir);
    const char* cause;
    const char* outside;  // what the file outside holds after it, nullptr for none
  } cases[] = {
      {"a symbolic link", [](const std::string& d) {
         writeFile(d + "/OUTSIDE", "outside\n");
         fs::create_symlink(d + "/OUTSIDE", d + "/JOURNAL");
       }, "JOURNAL is a symbolic link", "outside\n"},
      {"a dangling link", [](const std::string& d) {
         fs::create_symlink(d + "/OUTSIDE", d + "/JOURNAL");
       }, "JOURNAL is a symbolic link", nullptr},
      {"a hard link", [](const std::string& d) {
         writeFile(d + "/OUTSIDE", "outside\n");
         fs::create_hard_link(d + "/OUTSIDE", d + "/JOURNAL");
       }, "JOURNAL has 2 links", "outside\n"},
      {"a FIFO", [](const std::string& d) { ASSERT_EQ(mkfifo((d + "/JOURNAL").c_str(), 0600), 0); },
       "JOURNAL is a FIFO", nullptr},
      {"a directory", [](const std::string& d) { fs::create_directory(d + "/JOURNAL"); },
       "JOURNAL is a directory", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.path());
    AppendedFile file(dir / "JOURNAL", "JOURNAL");
    EXPECT_EQ(file.append("one\r\n"), c.cause);
    if (c.outside != nullptr) {
      EXPECT_EQ(readFile(dir / "OUTSIDE"), c.outside);
    } else {
      EXPECT_FALSE(fs::exists(dir / "OUTSIDE"));
    }
  }
}

}  // namespace
