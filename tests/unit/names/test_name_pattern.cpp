/*
 * Checks the matching of names against 8.3 wildcard patterns. A pattern is built once and then
 * compared with a whole name or with a piece of one starting at a given position.
 */
#include "names/name_pattern.h"

#include <gtest/gtest.h>

namespace {

TEST(NamePattern, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Names behave as if padded with blanks to eight plus three: '?' accepts a blank, so "A?.*"
  // matches A. Anything after '*' within a part is ignored, as in "AB*X.*", and characters beyond
  // the part's length are dropped, so A.ZIPX matches "*.ZIP".
  const Case cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*.*", "MAKEFILE", true},
      {"README.*", "README", true},
      {"README.*", "README.TXT", true},
      {"README.*", "READMEX", false},
      {"*.ZIP", "A.ZIP", true},
      {"*.ZIP", "A.ZIPX", true},
      {"*.ZIP", "A.ZI", false},
      {"A?C.*", "ABC.X", true},
      {"A?C.*", "AC.X", false},
      {"A?.*", "A", true},
      {"AB*X.*", "ABCDEF", true},
      {"NAME.", "NAME", true},
      {"NAME.", "NAME.T", false},
      {"????????.???", "..", true},
      {"README.*", ".", false},
      {"LONGNAMEXX.TXT", "LONGNAME.TXT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_names::matchesNamePattern(dos_names::makeNamePattern(c.pattern), c.name), c.matches)
        << c.pattern << " " << c.name;
  }
}

TEST(NamePattern, PartsAndEveryName) {
  EXPECT_TRUE(dos_names::matchesEveryName(dos_names::makeNamePattern("*.*")));
  EXPECT_TRUE(dos_names::matchesEveryName(dos_names::makeNamePattern("????????.???")));
  EXPECT_FALSE(dos_names::matchesEveryName(dos_names::makeNamePattern("*.")));
  EXPECT_FALSE(dos_names::matchesEveryName(dos_names::makeNamePattern("A*.*")));
  // Position 8 is where the extension starts. TX leaves its third place blank, so "TX " fits and
  // "TXT" does not.
  dos_names::NamePattern pattern = dos_names::makeNamePattern("LO?G~*.TX");
  EXPECT_TRUE(dos_names::matchesPatternFrom(pattern, 0, "LONG~"));
  EXPECT_TRUE(dos_names::matchesPatternFrom(pattern, 0, "LOXG~123"));
  EXPECT_FALSE(dos_names::matchesPatternFrom(pattern, 0, "LONGF~"));
  EXPECT_TRUE(dos_names::matchesPatternFrom(pattern, 8, "TX "));
  EXPECT_FALSE(dos_names::matchesPatternFrom(pattern, 8, "TXT"));
}

}  // namespace
