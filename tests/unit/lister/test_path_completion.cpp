/*
 * Checks how a typed path becomes a full upper-case search pattern with drive, directory and 8.3
 * name. The drive facts are passed in as callbacks, so the tests replace the real disk with fixed
 * answers and need no files.
 */
#include "lister/path_completion.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// C: is the current drive and C:\WORK its current directory, SUB a subdirectory of it.
belkun::DriveFacts workFacts() {
  return belkun::DriveFacts{
      'C',
      [](char drive) -> std::optional<std::string> {
        // The directory is given without drive or leading backslash, so an empty string means the
        // root. Drives with no answer complete from the root too: "e:file.txt" gives E:\FILE.TXT.
        if (drive == 'C') return std::string("WORK");
        if (drive == 'D') return std::string();
        return std::nullopt;
      },
      [](const std::string& path) {
        static const std::set<std::string> directories{"C:\\WORK", "C:\\WORK\\SUB", "D:\\GAMES"};
        return directories.count(path) > 0;
      }};
}

TEST(CompletePath, Table) {
  // A directory gets \*.* appended, and another name without a dot gets ".*". A trailing dot
  // counts as a dot, so "name." stays NAME.; ".." at the root stays there.
  const std::pair<const char*, const char*> cases[] = {
      {"", "C:\\WORK\\*.*"},
      {"SUB", "C:\\WORK\\SUB\\*.*"},
      {"sub\\", "C:\\WORK\\SUB\\*.*"},
      {"sub/", "C:\\WORK\\SUB\\*.*"},
      {"*.zip", "C:\\WORK\\*.ZIP"},
      {"README", "C:\\WORK\\README.*"},
      {"..", "C:\\*.*"},
      {"C:\\", "C:\\*.*"},
      {"\\WORK*.*", "C:\\WORK*.*"},
      {"/work/sub", "C:\\WORK\\SUB\\*.*"},
      {"./sub/../sub/./a?c.t*", "C:\\WORK\\SUB\\A?C.T*"},
      {"..\\..\\..\\x.y", "C:\\X.Y"},
      {"d:games", "D:\\GAMES\\*.*"},
      {"e:file.txt", "E:\\FILE.TXT"},
      {"LONGERNAME.TEXT", "C:\\WORK\\LONGERNA.TEX"},
      {"a.b.c", "C:\\WORK\\A.B.C"},
      {"name.", "C:\\WORK\\NAME."},
      {"x:", "X:\\*.*"},
  };
  for (const auto& [path, pattern] : cases) {
    EXPECT_EQ(belkun::completePath(path, workFacts()), pattern) << path;
  }
}

TEST(CompletePath, StaysWithin79Characters) {
  std::string deep = "\\";
  // deep is 1 + 7 * 9 = 64 characters. With "C:" that makes 66, leaving room for just one
  // backslash within 67, hence the doubled one expected below.
  for (int i = 0; i < 7; ++i) deep += "ABCDEFGH\\";
  // The directory part is cut to 67 characters and still ends in '\'.
  EXPECT_EQ(belkun::completePath(deep + "XYZ\\FILE.TXT", workFacts()), "C:" + deep + "\\FILE.TXT");
  // The whole path is cut to 79 first, here inside the second to last component.
  std::string pattern = belkun::completePath(deep + "ABCDEFGH\\ABCDEFGH\\FILE.TXT", workFacts());
  // 79 characters less the 66 of "C:" and deep leave "ABCDEFGH\ABCD", so ABCD becomes the name and
  // FILE.TXT is lost.
  EXPECT_EQ(pattern, "C:" + deep + "\\ABCD.*");
}

TEST(CompletePath, TheWorkingDirectoryIsNeverCut) {
  std::string deep;
  for (int i = 0; i < 25; ++i) deep += (i ? "\\" : "") + std::string("ABCDEFGH");
  belkun::DriveFacts facts = workFacts();
  facts.currentDirectory = [deep](char) -> std::optional<std::string> { return deep; };
  facts.isDirectory = [deep](const std::string& path) { return path == "C:\\" + deep + "\\SUB"; };
  const std::string cwd = "C:\\" + deep + "\\";
  EXPECT_EQ(belkun::completePath("SUB\\*.*", facts), cwd + "SUB\\*.*");
  EXPECT_EQ(belkun::completePath("sub", facts), cwd + "SUB\\*.*");
  EXPECT_EQ(belkun::completePath("", facts), cwd + "*.*");
  // Nine characters are the last "ABCDEFGH\" of the working directory, which ".." removes.
  EXPECT_EQ(belkun::completePath("..\\X.TXT", facts), cwd.substr(0, cwd.size() - 9) + "X.TXT");
  // The cuts still apply to the text given: 79 characters, 67 of directory part.
  std::string given(60, 'D');
  given += "\\" + std::string(30, 'E');
  EXPECT_EQ(belkun::completePath(given, facts), cwd + std::string(60, 'D') + "\\" + "EEEEEEEE.*");
  std::string longDirectory = std::string(70, 'D') + "\\X.TXT";
  // "C:\", 63 letters and the closing backslash add up to 67; the long working directory is not
  // counted.
  EXPECT_EQ(belkun::completePath(longDirectory, facts), cwd + std::string(63, 'D') + "\\X.TXT");
}

}  // namespace
