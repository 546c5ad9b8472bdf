// The listed names of a directory with case clashes, and the host names they find again: the
// same with every name in memory and in a directory too large for that.
#include "names/listed_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "names/short_name.h"
#include "tests/support/alias_reference.h"

namespace {

struct ClashCase {
  const char* what;
  std::vector<std::string> directory;
  std::map<std::string, std::string> listedAs;  // host name → listed name
};

TEST(ListedNames, EachNameOfACaseClashHasItsOwn) {
  const std::string loser = dos_names::aliasForm("same.txt", 0);
  const ClashCase cases[] = {
      {"no clash: capitals", {"same.txt", "OTHER.TXT"}, {{"same.txt", "SAME.TXT"}, {"OTHER.TXT", "OTHER.TXT"}}},
      {"capitals keep the name", {"same.txt", "SAME.TXT"}, {{"SAME.TXT", "SAME.TXT"}, {"same.txt", loser}}},
      {"small letters before a mix",
       {"Games", "games", "gAMES"},
       {{"games", "GAMES"},
        {"Games", dos_names::aliasForm("Games", 0)},
        {"gAMES", dos_names::aliasForm("gAMES", 0)}}},
      {"of a mix, the first in byte order", {"uTIL", "Util"}, {{"Util", "UTIL"}, {"uTIL", dos_names::aliasForm("uTIL", 0)}}},
      {"a real 8.3 name holds the alias of a loser",
       {"same.txt", "SAME.TXT", loser},
       {{"same.txt", dos_names::aliasForm("same.txt", 1)}, {loser, loser}}},
      {"a long name keeps its alias before a loser that wants it too",
       {"same.txt", "SAME.TXT", "same[=[=.txt"},
       {{"same[=[=.txt", loser}, {"same.txt", dos_names::aliasForm("same.txt", 1)}}},
  };
  // Enough 8.3 names beside the case for a directory too large to hold.
  std::vector<std::string> filler;
  for (int i = 0; i < 1100; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.DAT", i);
    filler.emplace_back(name);
  }
  for (const ClashCase& c : cases) {
    for (bool large : {false, true}) {
      std::vector<std::string> directory = c.directory;
      if (large) directory.insert(directory.begin(), filler.begin(), filler.end());
      std::vector<std::string> asked;
      for (const auto& [hostName, listed] : c.listedAs) asked.push_back(hostName);
      std::vector<std::string> listed = dos_names::listedNames(asked, NamesInMemory(directory));
      for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(listed[i], c.listedAs.at(asked[i])) << c.what << ", large " << large;
        EXPECT_EQ(dos_names::hostNameListedAs(listed[i], NamesInMemory(directory)), asked[i])
            << c.what << ", large " << large;
      }
    }
  }
}

// A long name that meets a loser keeps the alias the plain rule gives it without the loser.
TEST(ListedNames, LongNamesKeepTheirAliasesBesideCaseClashes) {
  std::vector<std::string> directory{"report 1034.txt", "report 2512.txt", "REPOR~01.TXT",
                                     "repor~01.txt", "report 390.txt"};
  std::map<std::string, std::string> expected = ReferenceAliases(directory);
  std::vector<std::string> longNames{"report 1034.txt", "report 2512.txt", "report 390.txt"};
  std::vector<std::string> listed = dos_names::listedNames(longNames, NamesInMemory(directory));
  for (std::size_t i = 0; i < longNames.size(); ++i) {
    EXPECT_EQ(listed[i], expected.at(longNames[i])) << longNames[i];
  }
  std::vector<std::string> all = dos_names::listedNames(directory, NamesInMemory(directory));
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), directory.size());
}

}  // namespace
