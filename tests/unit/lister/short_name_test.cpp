/*
 * Checks the rule for 8.3 names and the numbering of AliasBook. The book keeps state: an alias
 * depends on those given out or reserved before it, so the order of the calls is part of what is
 * expected.
 */
#include "lister/short_name.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(IsShortName, Table) {
  const std::pair<const char*, bool> cases[] = {
      {"README.TXT", true}, {"readme.txt", true}, {"MAKEFILE", true}, {"A.B", true},
      {"{X}~1.$$$", true},  {"LONGFILES", false}, {"A.TEXT", false},  {"A.B.C", false},
      {"NAME.", false},     {"MY FILE", false},   {"A+B", false},     {"caf\xC3\xA9", false},
      {".hidden", false},   {"", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(belkun::isShortName(name), valid) << name;
}

TEST(AliasBook, NumbersInDeliveryOrderPerPrefix) {
  belkun::AliasBook book;
  EXPECT_EQ(book.aliasFor("longfilename.txt"), "LONGFI~1.TXT");
  EXPECT_EQ(book.aliasFor("LongFileName2.txt"), "LONGFI~2.TXT");
  // Numbers run per prefix and extension: .html is cut to HTM and starts again at 1.
  EXPECT_EQ(book.aliasFor("longfilename.html"), "LONGFI~1.HTM");
  EXPECT_EQ(book.aliasFor("my archive.tar.gz"), "MYARCH~1.GZ");
  EXPECT_EQ(book.aliasFor("a+b"), "AB~1");
  EXPECT_EQ(book.aliasFor("++.txt"), "~1.TXT");
  EXPECT_EQ(book.aliasFor("README."), "README~1");
}

TEST(AliasBook, SkipsReservedNamesAndStaysUniqueBeyondNine) {
  belkun::AliasBook book;
  // Reserved in lower case, yet it has to block LONGFI~2.TXT.
  book.reserve("longfi~2.txt");
  std::set<std::string> seen;
  for (int i = 0; i < 120; ++i) {
    std::string alias = book.aliasFor("longfile" + std::to_string(i) + ".txt");
    EXPECT_LE(alias.size(), 12u);
    EXPECT_TRUE(seen.insert(alias).second) << alias;
  }
  EXPECT_EQ(seen.count("LONGFI~2.TXT"), 0u);
  // The part before the dot stays within eight characters, so the prefix gives way as the number
  // grows: LONGFI~9, LONGF~10, LONG~100.
  EXPECT_EQ(seen.count("LONGF~10.TXT"), 1u);
  EXPECT_EQ(seen.count("LONG~100.TXT"), 1u);
  // A second prefix whose shortened form meets the first does not take its numbers.
  EXPECT_NE(book.aliasFor("longfax_sheet.txt"), "LONGF~10.TXT");
}

}  // namespace
