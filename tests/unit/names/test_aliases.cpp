#include "names/listed_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "names/large_directory_aliases.h"
#include "names/letter_case.h"
#include "names/short_name.h"
#include "tests/support/alias_reference.h"

namespace {

// Settling gives the same aliases with every name in memory and with bounded memory.
using Settle = std::vector<std::string> (*)(const std::vector<std::string>&,
                                            const dos_names::DirectoryNames&);
constexpr Settle kBothWays[] = {dos_names::listedNames, dos_names::settleAliasesOfLargeDirectory};

struct CollisionCase {
  const char* what;
  std::vector<std::string> directory;  // in byte order
  std::map<std::string, std::string> aliasOf;
};

// Every order of the directory, and so of asking, gives the same aliases; the names asked
// about are those with an alias given.
TEST(SettleAliases, CollisionsAreSettledByTheNamesInAnyOrder) {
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
        {"report 888.txt", dos_names::aliasForm("report 888.txt", 2)}}},
      {"a name not asked about beats one in form 2 because a name asked about beat it in form 1",
       {"REPO~XL4.TXT", "REPOR~9V.TXT", "REPOR~GV.TXT", "REPOR~JN.TXT", "report 10692.txt",
        "report 18036.txt", "report 5128.txt"},
       {{"report 10692.txt", "REPO~ZX2.TXT"}, {"report 5128.txt", "RE~6357I.TXT"}}},
  };
  for (const CollisionCase& c : cases) {
    std::vector<std::string> directory = c.directory;
    do {
      std::vector<std::string> asked;
      for (const std::string& name : directory) {
        if (c.aliasOf.count(name) != 0) asked.push_back(name);
      }
      for (Settle settle : kBothWays) {
        std::vector<std::string> aliases =
            settle(asked, NamesInMemory(directory));
        for (std::size_t i = 0; i < asked.size(); ++i) {
          EXPECT_EQ(aliases[i], c.aliasOf.at(asked[i])) << c.what;
        }
      }
    } while (std::next_permutation(directory.begin(), directory.end()));
  }
}

TEST(SettleAliases, OtherNamesDoNotChangeAnAlias) {
  std::vector<std::string> directory{"packet_terminal_setup.txt"};
  for (int i = 0; i < 300; ++i) directory.push_back("packet file " + std::to_string(i) + ".txt");
  for (int i = 0; i < 100; ++i) directory.push_back("PACKE~" + std::to_string(10 + i) + ".TXT");
  for (Settle settle : kBothWays) {
    EXPECT_EQ(settle({"packet_terminal_setup.txt"}, NamesInMemory(directory)),
              std::vector<std::string>{"PACKE~OU.TXT"});
  }
}

TEST(SettleAliases, AliasesOfACrowdedDirectoryStayUnique) {
  std::vector<std::string> directory;
  for (int i = 0; i < 3000; ++i) directory.push_back("report " + std::to_string(i) + ".txt");
  std::vector<std::string> aliases =
      dos_names::listedNames(directory, NamesInMemory(directory));
  std::sort(aliases.begin(), aliases.end());
  EXPECT_EQ(std::adjacent_find(aliases.begin(), aliases.end()), aliases.end());
}

TEST(HostNameOfAlias, FindsTheNameListedUnderEachForm) {
  std::vector<std::string> directory{"REPOR~01.TXT", "report 1034.txt", "report 2512.txt",
                                     "report 390.txt", "notes.txt"};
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
    EXPECT_EQ(dos_names::hostNameOfAliasInLargeDirectory(alias, NamesInMemory(directory)), hostName) << alias;
  }
}

// The smallest name listed under `alias`.
std::optional<std::string> referenceHostName(const std::map<std::string, std::string>& aliasOf,
                                             const std::string& alias) {
  for (const auto& [name, listed] : aliasOf) {
    if (listed == alias) return name;
  }
  return std::nullopt;
}

// Long names of a few bases that share the start of their alias in every form, grouped by the
// alias they want in forms 0 to 3: enough of them that even form 3 has some groups.
struct NamePool {
  static constexpr int groupedForms = 4;
  std::vector<std::string> names;
  std::array<std::vector<std::vector<std::size_t>>, groupedForms> groups;  // of two or more
  std::array<std::vector<int>, groupedForms> groupOf;                     // or -1
};

const NamePool& namePool() {
  static const NamePool pool = [] {
    NamePool built;
    const char* bases[] = {"long file name %d.text", "long file name %d.tex", "longer list %d.text",
                           "lo-%d.text", "lonely %d"};
    for (int i = 0; i < 60000; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, bases[i % 5], i);
      built.names.emplace_back(name);
    }
    for (int form = 0; form < NamePool::groupedForms; ++form) {
      std::map<std::string, std::vector<std::size_t>> byAlias;
      for (std::size_t i = 0; i < built.names.size(); ++i) {
        byAlias[dos_names::aliasForm(built.names[i], form)].push_back(i);
      }
      built.groupOf[form].assign(built.names.size(), -1);
      for (auto& [alias, members] : byAlias) {
        if (members.size() < 2) continue;
        for (std::size_t member : members) {
          built.groupOf[form][member] = static_cast<int>(built.groups[form].size());
        }
        built.groups[form].push_back(std::move(members));
      }
    }
    return built;
  }();
  return pool;
}

// A small directory where names meet in forms 0 to 3 and are pushed on towards the form they
// meet in by rivals, themselves pushed on in turn, and by valid 8.3 names that hold their
// aliases, some in small letters.
std::vector<std::string> collidingDirectory(std::mt19937& random) {
  const NamePool& pool = namePool();
  auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
  std::set<std::string> directory;
  auto holdAlias = [&](const std::string& name, int form) {
    std::string alias = dos_names::aliasForm(name, form);
    directory.insert(chance(30) ? dos_names::lowerCase(alias) : alias);
  };
  std::function<void(std::size_t, int, int)> add = [&](std::size_t member, int form, int depth) {
    const std::string& name = pool.names[member];
    if (!directory.insert(name).second) return;
    for (int before = 0; before < form; ++before) {
      if (chance(40)) holdAlias(name, before);
      int group = pool.groupOf[before][member];
      if (group < 0 || !chance(70)) continue;
      // Mostly a smaller rival, the only kind that can beat it.
      std::vector<std::size_t> rivals;
      for (std::size_t rival : pool.groups[before][group]) {
        if ((pool.names[rival] < name) == chance(85)) rivals.push_back(rival);
      }
      if (!rivals.empty()) add(rivals[random() % rivals.size()], depth > 0 ? before : 0, depth - 1);
    }
    if (chance(5)) {
      int last = dos_names::lastAliasForm - static_cast<int>(random() % 2);
      for (int before = 0; before < last; ++before) holdAlias(name, before);
    }
  };
  int groupCount = 1 + static_cast<int>(random() % 4);
  for (int g = 0; g < groupCount; ++g) {
    const int forms[] = {0, 1, 2, 2, 3, 3};  // the later forms are where settling goes deep
    int form = forms[random() % std::size(forms)];
    const std::vector<std::size_t>& group = pool.groups[form][random() % pool.groups[form].size()];
    for (std::size_t member : group) {
      if (directory.size() > 40) break;
      add(member, form, 3);
    }
  }
  for (int extra = static_cast<int>(random() % 8); extra > 0; --extra) {
    directory.insert(pool.names[random() % pool.names.size()]);
  }
  for (const char* other : {"README.TXT", "notes.txt", "LONGF~ZZ.TE", "LONG~AB"}) {
    if (chance(30)) directory.insert(other);
  }
  std::vector<std::string> names(directory.begin(), directory.end());
  std::shuffle(names.begin(), names.end(), random);
  return names;
}

// The names in a new order on every reading, as a directory may deliver them.
dos_names::DirectoryNames reorderedOnEveryReading(const std::vector<std::string>& names,
                                                  const Arrivals& arrivals, unsigned seed) {
  auto readings = std::make_shared<std::mt19937>(seed);
  return {[names, readings](const dos_names::NameVisitor& visit) {
            std::vector<std::string> order = names;
            std::shuffle(order.begin(), order.end(), *readings);
            for (const std::string& name : order) {
              if (!visit(name)) return;
            }
          },
          [arrivals](std::string_view name) { return ArrivalOf(arrivals, std::string(name)); }};
}

TEST(SettleAliases, AgreesWithTheRuleAppliedToAllNamesAtOnce) {
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::string> directory = collidingDirectory(random);
    // Arrivals over a few instants, so that many names arrive together and the name decides.
    Arrivals arrivals;
    for (const std::string& name : directory) arrivals[name] = static_cast<std::int64_t>(random() % 4);
    std::map<std::string, std::string> expected = ReferenceAliases(directory, arrivals);
    dos_names::DirectoryNames names = reorderedOnEveryReading(directory, arrivals, seed);

    // All the long names, or some of them, as a listing of part of the directory asks.
    const int askedPercent[] = {100, 60, 25};
    int percent = askedPercent[seed % 3];
    std::vector<std::string> asked;
    for (const std::string& name : directory) {
      if (!dos_names::isShortName(name) && static_cast<int>(random() % 100) < percent) {
        asked.push_back(name);
      }
    }
    if (!asked.empty() && seed % 5 == 0) asked.push_back(asked.front());
    for (Settle settle : kBothWays) {
      std::vector<std::string> aliases = settle(asked, names);
      ASSERT_EQ(aliases.size(), asked.size());
      for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(aliases[i], expected.at(asked[i])) << "seed " << seed << ", " << asked[i];
      }
    }

    std::vector<std::string> listed;
    for (const std::string& name : directory) {
      if (dos_names::isShortName(name)) {
        listed.push_back(dos_names::upperCase(name));
      } else {
        listed.push_back(dos_names::aliasForm(name, static_cast<int>(random() % 6)));
      }
    }
    std::shuffle(listed.begin(), listed.end(), random);
    listed.resize(std::min<std::size_t>(listed.size(), 6));
    for (const std::string& alias : listed) {
      std::optional<std::string> hostName = referenceHostName(expected, alias);
      EXPECT_EQ(dos_names::hostNameOfAliasInLargeDirectory(alias, names), hostName)
          << "seed " << seed << ", " << alias;
      if (hostName) {
        EXPECT_EQ(dos_names::hostNameListedAs(alias, names), hostName) << "seed " << seed << ", " << alias;
      }
    }
  }
}

// 100,000 long names in directory order, the first 510 asked for as a listing keeps them:
// settling them reads the directory no more often than this, and finding the name of an
// alias of the first or second form reads it once at most.
TEST(SettleAliases, ManyNamesOnOneBaseAreSettledInFewReadings) {
  struct LargeCase {
    const char* what;
    std::vector<const char*> bases;
    int readings;
  };
  const LargeCase cases[] = {
      {"one base, as bench/belkun_large.sh makes them", {"long file name %06d.text"}, 2},
      {"a fifth of them on one base, the others on more first-form aliases than are kept",
       {"long file name %06d.text", "%06d notes.txt", "%06d notes.txt", "%06d notes.txt",
        "%06d notes.txt"},
       2},
  };
  for (const LargeCase& c : cases) {
    std::vector<std::string> directory;
    for (int i = 1; i <= 100000; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, c.bases[i % c.bases.size()], i);
      directory.emplace_back(name);
    }
    std::shuffle(directory.begin(), directory.end(), std::mt19937(7));
    std::vector<std::string> asked(directory.begin(), directory.begin() + 510);
    int readings = 0;
    dos_names::DirectoryNames names{[&](const dos_names::NameVisitor& visit) {
                                      ++readings;
                                      for (const std::string& name : directory) {
                                        if (!visit(name)) return;
                                      }
                                    },
                                    [](std::string_view) { return std::int64_t{0}; }};
    std::vector<std::string> aliases = dos_names::settleAliasesOfLargeDirectory(asked, names);
    std::map<std::string, std::string> expected = ReferenceAliases(directory);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(aliases[i], expected.at(asked[i])) << c.what << ", " << asked[i];
    }
    EXPECT_LE(readings, c.readings) << c.what;

    for (int form : {0, 1}) {
      auto named = std::find_if(asked.begin(), asked.end(), [&](const std::string& name) {
        return dos_names::aliasFormOf(expected.at(name)) == form;
      });
      ASSERT_NE(named, asked.end()) << c.what << ", form " << form;
      readings = 0;
      EXPECT_EQ(dos_names::hostNameOfAliasInLargeDirectory(expected.at(*named), names), *named)
          << c.what;
      EXPECT_LE(readings, 1) << c.what << ", form " << form;
    }
  }
}

}  // namespace

namespace {

// 100 described packet_old_N.txt files on one base, then 200 uploads, one after the other,
// each of which wants the first-form alias of one of the old files: no upload changes an old
// file's alias, and a literal 8.3 name like an old alias still takes it. By byte order alone
// (all arriving together), the same uploads re-alias old files, so the test has teeth.
TEST(SettleAliases, UploadsNeverTakeTheAliasOfAFileThatWasThereBefore) {
  std::vector<std::string> directory;
  Arrivals arrivals;
  std::set<std::string> oldAliases;
  for (int n = 1; n <= 100; ++n) {
    directory.push_back("packet_old_" + std::to_string(n) + ".txt");
    arrivals[directory.back()] = 1;
    oldAliases.insert(dos_names::aliasForm(directory.back(), dos_names::firstAliasForm));
  }
  const std::vector<std::string> oldNames = directory;
  std::mt19937 random(20);
  auto oldAliasesIn = [&](const Arrivals& times) {
    std::vector<std::string> aliases = dos_names::listedNames(oldNames, NamesInMemory(directory, times));
    EXPECT_EQ(aliases, dos_names::settleAliasesOfLargeDirectory(oldNames, NamesInMemory(directory, times)));
    return aliases;
  };
  const std::vector<std::string> before = oldAliasesIn(arrivals);
  int changedByArrival = 0;
  int changedByName = 0;
  for (int upload = 0; upload < 200;) {
    std::string name = "packet_" + std::to_string(random() % 100000) + ".txt";
    if (arrivals.count(name) != 0 || oldAliases.count(dos_names::aliasForm(name, 0)) == 0) continue;
    std::vector<std::string> byName = dos_names::listedNames(oldNames, NamesInMemory(directory));
    directory.push_back(name);
    arrivals[name] = 2 + upload++;
    if (oldAliasesIn(arrivals) != before) ++changedByArrival;
    if (dos_names::listedNames(oldNames, NamesInMemory(directory)) != byName) ++changedByName;
  }
  EXPECT_EQ(changedByArrival, 0);
  EXPECT_GT(changedByName, 0);
  std::printf("uploads that changed an old alias: %d of 200 by arrival, %d of 200 by name alone\n",
              changedByArrival, changedByName);

  const std::string literal = before.front();
  directory.push_back(literal);
  arrivals[literal] = 1000;
  // A valid 8.3 name keeps its own name: the old file moves on to its next form.
  const std::string moved =
      dos_names::listedNames({oldNames.front()}, NamesInMemory(directory, arrivals)).front();
  EXPECT_NE(moved, literal);
  EXPECT_EQ(moved, ReferenceAliases(directory, arrivals).at(oldNames.front()));
}

}  // namespace
