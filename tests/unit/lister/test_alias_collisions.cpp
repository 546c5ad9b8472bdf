/*
 * Checks that aliases follow from the names in a directory and not from the order they arrive in,
 * that they stay unique, and that hostNameOfAlias leads back from an alias to its host name.
 * settleAliases gets the names that need an alias and a callback that delivers the whole
 * directory; namesOf makes such a callback from a plain list.
 */
#include "lister/alias_collisions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "lister/short_name.h"

namespace {

// The lambda holds its own copy of the list, so it stays valid after the argument is gone and can
// deliver the names more than once.
belkun::DirectoryNames namesOf(const std::vector<std::string>& names) {
  return [names](const std::function<void(std::string_view)>& deliver) {
    for (const std::string& name : names) deliver(name);
  };
}

struct CollisionCase {
  const char* what;
  std::vector<std::string> directory;  // in byte order
  std::map<std::string, std::string> aliasOf;
};

// Every order of the directory, and so of asking, gives the same aliases.
TEST(SettleAliases, CollisionsAreSettledByTheNamesInAnyOrder) {
  // Form 0 has five characters before the '~' and two after it, form 1 four and three. In the
  // fourth case 862 keeps REPOR~GP.TXT, so 888, pushed out of form 0 by a real name, can take
  // REPO~04G.TXT, although that is also form 1 of 862.
  const CollisionCase cases[] = {
      {"no collision",
       {"longfilename.txt", "release notes.text"},
       {{"longfilename.txt", "LONGF~KO.TXT"}, {"release notes.text", "RELEA~YC.TEX"}}},
      {"three names meet in form 0: the smallest keeps it, the others take form 1",
       {"report 1034.txt", "report 2512.txt", "report 390.txt"},
       {{"report 1034.txt", "REPOR~01.TXT"},
        {"report 2512.txt", "REPO~JIU.TXT"},
        {"report 390.txt", "REPO~778.TXT"}}},
      {"a real 8.3 name holds form 0",
       {"REPOR~01.TXT", "report 1034.txt"},
       {{"report 1034.txt", "REPO~DT6.TXT"}}},
      {"a name that won form 0 is out of play in form 1",
       {"REPOR~ED.TXT", "report 862.txt", "report 888.txt"},
       {{"report 862.txt", "REPOR~GP.TXT"}, {"report 888.txt", "REPO~04G.TXT"}}},
      {"both lose form 0, then meet in form 1",
       {"REPOR~ED.TXT", "REPOR~GP.TXT", "report 862.txt", "report 888.txt"},
       {{"report 862.txt", "REPO~04G.TXT"},
        {"report 888.txt", belkun::aliasForm("report 888.txt", 2)}}},
  };
  for (const CollisionCase& c : cases) {
    std::vector<std::string> directory = c.directory;
    // next_permutation returns false on wrapping round to sorted order, so the list must start
    // sorted to go through all its orders: six for three names.
    do {
      std::vector<std::string> asked;
      for (const std::string& name : directory) {
        // Short names ask for no alias, but they still arrive through namesOf and hold theirs.
        if (!belkun::isShortName(name)) asked.push_back(name);
      }
      std::vector<std::string> aliases = belkun::settleAliases(asked, namesOf(directory));
      for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(aliases[i], c.aliasOf.at(asked[i])) << c.what;
      }
    } while (std::next_permutation(directory.begin(), directory.end()));
  }
}

TEST(SettleAliases, OtherNamesDoNotChangeAnAlias) {
  std::vector<std::string> directory{"packet_terminal_setup.txt"};
  for (int i = 0; i < 300; ++i) directory.push_back("packet file " + std::to_string(i) + ".txt");
  for (int i = 0; i < 100; ++i) directory.push_back("PACKE~" + std::to_string(10 + i) + ".TXT");
  // The "packet file" names sort before this one and would win a shared form 0, so the result
  // shows that none of them meets it.
  EXPECT_EQ(belkun::settleAliases({"packet_terminal_setup.txt"}, namesOf(directory)),
            std::vector<std::string>{"PACKE~OU.TXT"});
}

TEST(SettleAliases, AliasesOfACrowdedDirectoryStayUnique) {
  std::vector<std::string> directory;
  for (int i = 0; i < 3000; ++i) directory.push_back("report " + std::to_string(i) + ".txt");
  std::vector<std::string> aliases = belkun::settleAliases(directory, namesOf(directory));
  // Sorting brings equal aliases side by side, where adjacent_find would stop at them.
  std::sort(aliases.begin(), aliases.end());
  EXPECT_EQ(std::adjacent_find(aliases.begin(), aliases.end()), aliases.end());
}

TEST(HostNameOfAlias, FindsTheNameListedUnderEachForm) {
  std::vector<std::string> directory{"REPOR~01.TXT", "report 1034.txt", "report 2512.txt",
                                     "report 390.txt", "notes.txt"};
  // REPOR~01.TXT is a real name here, so "report 1034.txt" is listed under its form 1,
  // REPO~DT6.TXT. NOTES.TXT finds nothing because notes.txt is already short and has no alias.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"REPO~DT6.TXT", "report 1034.txt"},
      {"REPO~JIU.TXT", "report 2512.txt"},
      {"REPO~778.TXT", "report 390.txt"},
      // Held by the real name, which is found as itself, not through an alias.
      {"REPOR~01.TXT", std::nullopt},
      {"REPO~ZZZ.TXT", std::nullopt},
      {"NOTES.TXT", std::nullopt},
  };
  for (const auto& [alias, hostName] : cases) {
    EXPECT_EQ(belkun::hostNameOfAlias(alias, namesOf(directory)), hostName) << alias;
  }
}

}  // namespace
