// A journal's file grows by whole lines: each append is there at once, and a line that a crash
// cut off is removed before the next run appends, so no line is glued to it.
#include "common/appended_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/test_support.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(AppendedFile, AppendsWholeLinesAfterWhatWasThere) {
  const struct {
    const char* name;
    std::string before;  // the file when the run starts; "-" for none
    std::string after;
  } cases[] = {
      {"no file", "-", "one\r\ntwo\r\n"},
      {"an empty file", "", "one\r\ntwo\r\n"},
      {"whole lines", "zero\r\n", "zero\r\none\r\ntwo\r\n"},
      {"a cut last line", "zero\r\nze", "zero\r\none\r\ntwo\r\n"},
      {"a cut last line alone", "ze", "one\r\ntwo\r\n"},
      {"a cut last line after its CR", "zero\r", "one\r\ntwo\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.before != "-") writeFile(dir / "JOURNAL", c.before);
    AppendedFile file(dir / "JOURNAL");
    EXPECT_EQ(file.append("one\r\n"), 0);
    EXPECT_EQ(readFile(dir / "JOURNAL"), c.after.substr(0, c.after.size() - 5));
    EXPECT_EQ(file.append("two\r\n"), 0);
    EXPECT_EQ(readFile(dir / "JOURNAL"), c.after);
  }
}

TEST(AppendedFile, AFailureStaysAFailure) {
  TempDir dir;
  AppendedFile file(dir / "missing/JOURNAL");
  EXPECT_EQ(file.append("one\r\n"), ENOENT);
  std::filesystem::create_directory(dir / "missing");
  EXPECT_EQ(file.append("two\r\n"), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing/JOURNAL"));
}

}  // namespace
