/*
 * Reads temporary directories through the DOS-style lister and checks the table it fills. Most
 * tests build a tree, pass a host path to readHostPath, which completes it to a pattern and reads
 * it, then look at belkun::entryTable and belkun::entryCount. Those two are globals shared by the
 * tests, so what a check sees is the result of the latest read. Expected aliases and arrival order
 * are worked out separately from the host names, and a test that moves the working directory or
 * the time zone puts it back.
 */
#include "lister/host_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "lister/listing_layout.h"
#include "lister/packed_date_time.h"
#include "lister/sort_entries.h"
#include "names/arrival_order.h"
#include "names/letter_case.h"
#include "names/directory_reader.h"
#include "tests/support/alias_reference.h"
#include "tests/support/dos_name_cases.h"
#include "tests/support/test_support.h"
#include "tests/unit/lister/lister_fixture.h"

using belkun_test::tableNames;
using testing_support::makeDirs;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Lists a host path the way a run does: completed, then read.
void readHostPath(const std::string& hostPath) {
  // Completing first lets a test pass a directory, a single file or a wildcard: a bare directory
  // is listed as though \*.* followed it.
  belkun::readDirectory(belkun::completePath(hostPath, belkun::hostDriveFacts()));
}

// Null when the name is not listed. The table keeps ownership of the entry, so look it up again
// after another read.
const belkun::ListEntry* findEntry(const std::string& name) {
  for (int i = 0; i < belkun::entryCount; ++i) {
    if (belkun::entryTable[i]->name == name) return belkun::entryTable[i].get();
  }
  return nullptr;
}

TEST(ReadDirectory, EmptySubdirectoryHasDotEntriesAndRootHasNone) {
  TempDir temp;
  makeDirs(temp / "empty");
  readHostPath(temp / "empty");
  EXPECT_EQ(tableNames(), ". ..");
  EXPECT_EQ(belkun::entryTable[0]->attr, belkun::directoryAttribute);
  EXPECT_EQ(belkun::entryTable[1]->attr, belkun::directoryAttribute);

  // This pattern is already complete and goes straight to the reader. The check for TMP relies on
  // the host's root holding a tmp directory.
  belkun::readDirectory("C:\\*.*");
  EXPECT_EQ(findEntry("."), nullptr);
  EXPECT_EQ(findEntry(".."), nullptr);
  EXPECT_NE(findEntry("TMP"), nullptr);
}

TEST(ReadDirectory, HiddenAndSpecialEntriesAreLeftOutAndLinksFollowed) {
  TempDir temp;
  writeFile(temp / "d/.hidden", "x");
  makeDirs(temp / "d/.git");
  writeFile(temp / "d/target.txt", "12345");
  makeDirs(temp / "d/realdir");
  // The link targets are relative, so they resolve from the directory that holds the link, not
  // from the working directory of the test.
  ASSERT_EQ(symlink("target.txt", (temp / "d/link.txt").c_str()), 0);
  ASSERT_EQ(symlink("realdir", (temp / "d/linkdir").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (temp / "d/broken").c_str()), 0);
  // A target longer than a path may be leads nowhere too: it must not close the directory.
  ASSERT_EQ(symlink(std::string(300, 'a').c_str(), (temp / "d/toolong").c_str()), 0);
  ASSERT_EQ(mkfifo((temp / "d/pipe").c_str(), 0600), 0);
  readHostPath(temp / "d");
  belkun::sortEntries(belkun::SortOrder::byName);
  EXPECT_EQ(tableNames(), ". .. LINK.TXT LINKDIR REALDIR TARGET.TXT");
  // 5 is the length of the target's text "12345"; the link's own size would be 10, the length of
  // "target.txt".
  EXPECT_EQ(findEntry("LINK.TXT")->size, 5);
  EXPECT_EQ(findEntry("LINKDIR")->attr, belkun::directoryAttribute);
  EXPECT_EQ(findEntry("LINKDIR")->size, 0);
}

// The listed names of the `count` names of `hostNames` that came into `directory` first.
std::set<std::string> earliest(const std::string& directory, std::vector<std::string> hostNames,
                               std::size_t count) {
  // The arrivals are asked for relative to this reader's descriptor, so it has to stay open
  // through the loop. The names are a copy, and sorting them leaves the caller's list alone.
  dos_names::DirectoryReader reader(directory);
  std::map<std::string, std::int64_t> arrivals;
  for (const std::string& name : hostNames) arrivals[name] = dos_names::arrivalIn(reader.fd(), name);
  std::ranges::sort(hostNames, [&](const std::string& one, const std::string& other) {
    return dos_names::arrivedBefore({one, arrivals[one]}, {other, arrivals[other]});
  });
  std::set<std::string> names;
  // Upper case alone gives the listed name here because callers pass names that already fit the
  // DOS form, such as f12 or u7.zip. Names that need an alias would not match.
  for (std::size_t i = 0; i < count; ++i) names.insert(dos_names::upperCase(hostNames[i]));
  return names;
}

std::set<std::string> tableNameSet() {
  std::set<std::string> names;
  for (int i = 0; i < belkun::entryCount; ++i) names.insert(belkun::entryTable[i]->name);
  return names;
}

// Over 512 matching entries, the table keeps those that came first, whatever the directory's
// order: later uploads push no file out, and a pattern picks the earliest of its own.
TEST(ReadDirectory, KeepsTheEarliestArrivalsOfALargeDirectory) {
  TempDir temp;
  // With "." and ".." these are 513 matching entries.
  std::vector<std::string> files;
  for (int i = 0; i < 511; ++i) {
    files.push_back("f" + std::to_string(i));
    writeFile(temp / files.back(), "");
  }
  // Of the 512 places, "." and ".." take two, so 510 of the 511 files stay and exactly one drops
  // out.
  std::set<std::string> kept = earliest(temp.path(), files, 510);
  kept.insert({".", ".."});
  readHostPath(temp.path());
  ASSERT_EQ(belkun::entryCount, 512);
  EXPECT_EQ(tableNameSet(), kept);

  std::vector<std::string> uploads;
  for (int i = 0; i < 600; ++i) {
    uploads.push_back("u" + std::to_string(i) + ".zip");
    writeFile(temp / uploads.back(), "");
  }
  readHostPath(temp.path());
  EXPECT_EQ(tableNameSet(), kept);
  // The dot entries do not match *.ZIP, so all 512 places go to the uploads and 88 of the 600 are
  // left out.
  readHostPath(temp / "*.ZIP");
  ASSERT_EQ(belkun::entryCount, 512);
  EXPECT_EQ(tableNameSet(), earliest(temp.path(), uploads, 512));
}

TEST(ReadDirectory, AliasesComeFromTheNamesAndMatchByPattern) {
  TempDir temp;
  writeFile(temp / "longfilename.txt", "");
  writeFile(temp / "longfile_other.txt", "");
  writeFile(temp / "LONGF~KO.TXT", "");  // holds the first form of longfilename.txt
  writeFile(temp / "longfile.tar.gz", "");
  writeFile(temp / "Short.Txt", "");

  readHostPath(temp.path());
  std::set<std::string> names;
  for (int i = 0; i < belkun::entryCount; ++i) names.insert(belkun::entryTable[i]->name);
  // longfilename.txt gets its second form because a real file holds the first. longfile.tar.gz
  // takes its extension from after the last dot, and Short.Txt fits already and is only put in
  // upper case.
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "LONGF~KO.TXT", "LONG~1HD.TXT",
                                          "LONGF~AA.TXT", "LONGF~TZ.GZ", "SHORT.TXT"}));
  // This alias exists only because LONGF~KO.TXT is taken, so the reader has to weigh a name that
  // the pattern itself does not match.
  readHostPath(temp / "LONG~1HD.TXT");
  ASSERT_EQ(belkun::entryCount, 1);
  EXPECT_EQ(belkun::entryTable[0]->name, "LONG~1HD.TXT");
  readHostPath(temp / "*.GZ");
  EXPECT_EQ(tableNames(), "LONGF~TZ.GZ");
  // Only the second form of longfilename.txt matches LONG~*.
  readHostPath(temp / "LONG~*.TXT");
  EXPECT_EQ(tableNames(), "LONG~1HD.TXT");
}

// Crowded names meet often; the listing settles them as the whole directory does, whether
// the walk has read every name itself or the directory is too large for that.
TEST(ReadDirectory, AliasesOfTheFirst512AreThoseOfTheWholeDirectory) {
  for (int count : {600, 1500}) {
    TempDir temp;
    std::vector<std::string> hostNames;
    for (int i = 0; i < count; ++i) {
      hostNames.push_back("report " + std::to_string(i) + ".txt");
      writeFile(temp / hostNames.back(), std::string(i, 'x'));  // the size tells the name
    }
    // Files written in the same instant arrive together; the clock decides the others.
    Arrivals arrivals;
    dos_names::DirectoryReader reader(temp.path());
    for (const std::string& name : hostNames) arrivals[name] = dos_names::arrivalIn(reader.fd(), name);
    // The reference settles the aliases over all the names, not just the 512 listed, since a name
    // left out of the table can still hold a form.
    std::map<std::string, std::string> aliasOf = ReferenceAliases(hostNames, arrivals);
    readHostPath(temp.path());
    ASSERT_EQ(belkun::entryCount, 512) << count;
    // Places 0 and 1 are "." and "..", whose sizes are no index. From there on the size leads back
    // to the host name: 37 bytes means "report 37.txt".
    for (int i = 2; i < belkun::entryCount; ++i) {
      const belkun::ListEntry& entry = *belkun::entryTable[i];
      EXPECT_EQ(entry.name, aliasOf.at(hostNames[entry.size])) << count;
    }
  }
}

TEST(ReadDirectory, PathsMatchWithoutRegardToCaseAndByAlias) {
  TempDir temp;
  writeFile(temp / "Sub/inner.txt", "");
  writeFile(temp / "a long directory/deep.txt", "");
  // The temporary directory's own path is put in upper case too, so each step from the root must
  // match without regard to case.
  std::string upper = dos_names::upperCase(temp.path());
  readHostPath(upper + "\\SUB\\INNER.TXT");
  EXPECT_EQ(tableNames(), "INNER.TXT");
  readHostPath(upper + "\\sub");
  EXPECT_EQ(tableNames(), ". .. INNER.TXT");
  readHostPath(temp / "ALONG~ZX");
  EXPECT_EQ(tableNames(), ". .. DEEP.TXT");
  readHostPath(temp / "missing/dir");
  EXPECT_EQ(belkun::entryCount, 0);
  // A path that runs through a regular file gives an empty table, just like a missing directory.
  readHostPath(temp / "Sub/inner.txt/x.txt");
  EXPECT_EQ(belkun::entryCount, 0);
}

TEST(ReadDirectory, CurrentDirectoryIsWrittenWithListedNames) {
  TempDir temp;
  writeFile(temp / "working directory/file.txt", "");
  // The working directory belongs to the whole process, so it is put back before the checks.
  std::string before = std::filesystem::current_path();
  std::filesystem::current_path(temp / "working directory");
  std::string pattern = belkun::completePath("", belkun::hostDriveFacts());
  belkun::readDirectory(pattern);
  std::filesystem::current_path(before);
  // The last 13 characters are a backslash, the eight of WORKI~SR, another backslash and *.*; what
  // comes before depends on where the temporary directory lies.
  EXPECT_EQ(pattern.substr(pattern.size() - 13), "\\WORKI~SR\\*.*");
  EXPECT_EQ(tableNames(), ". .. FILE.TXT");
}

TEST(ReadDirectory, StampsAreLocalAndClamped) {
  TempDir temp;
  writeFile(temp / "old", "");
  writeFile(temp / "now", "");
  writeFile(temp / "future", "");
  // Time 0 is 1970, before the first DOS date, and is raised to the start of 1980. The future time
  // falls in 2223 and is lowered to the last stamp, in 2107.
  testing_support::setTime(temp / "old", 0);
  testing_support::setLocalTime(temp / "now", 1995, 3, 5, 9, 7, 31);
  writeFile(temp / "later", "");  // in the same minute
  testing_support::setLocalTime(temp / "later", 1995, 3, 5, 9, 7, 58);
  testing_support::setTime(temp / "future", 8000000000LL);
  readHostPath(temp.path());
  using belkun::LocalTime;
  EXPECT_EQ(findEntry("OLD")->stamp, belkun::packDateTime(LocalTime{1980, 1, 1, 0, 0, 0}));
  // Stamps count seconds in steps of two, so 31 becomes 30.
  EXPECT_EQ(findEntry("NOW")->stamp, belkun::packDateTime(LocalTime{1995, 3, 5, 9, 7, 30}));
  EXPECT_EQ(findEntry("LATER")->stamp, belkun::packDateTime(LocalTime{1995, 3, 5, 9, 7, 58}));
  EXPECT_EQ(findEntry("FUTURE")->stamp, belkun::packDateTime(LocalTime{2107, 12, 31, 23, 59, 58}));
}

// Entries read one after the other share the time zone's answer within a minute only, so a
// change to summer time between them shows.
TEST(ReadDirectory, StampsFollowASummerTimeChange) {
  if (access("/usr/share/zoneinfo/Europe/Berlin", R_OK) != 0) GTEST_SKIP() << "no zone data";
  const char* before = getenv("TZ");
  // Copied because the pointer from getenv may not survive the setenv that follows.
  std::string saved = before ? before : "";
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  TempDir temp;
  // 2024-03-31 00:59:30 and 01:00:10 UTC: 01:59:30 winter time, 03:00:10 summer time.
  const std::pair<const char*, std::time_t> files[] = {{"a", 1711846770}, {"b", 1711846810}};
  for (const auto& [name, when] : files) {
    writeFile(temp / name, "");
    testing_support::setTime(temp / name, when);
  }
  // The files are 40 seconds apart but in different minutes, so the second needs its own answer
  // from the time zone: two hours ahead of UTC instead of one.
  readHostPath(temp.path());
  using belkun::LocalTime;
  EXPECT_EQ(findEntry("A")->stamp, belkun::packDateTime(LocalTime{2024, 3, 31, 1, 59, 30}));
  EXPECT_EQ(findEntry("B")->stamp, belkun::packDateTime(LocalTime{2024, 3, 31, 3, 0, 10}));
  // An unset TZ and an empty one mean different things, so a variable that was not there is
  // removed, not set to "".
  if (before) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(ReadDirectory, LargeFilesKeepTheirTrueSize) {
  TempDir temp;
  writeFile(temp / "big.img", "");
  // Extending by truncate makes a sparse file, so the 3 GiB take up hardly any disk space.
  // 3221225472 is more than a signed 32-bit size can hold.
  ASSERT_EQ(truncate((temp / "big.img").c_str(), 3LL << 30), 0);
  readHostPath(temp / "big.img");
  ASSERT_EQ(belkun::entryCount, 1);
  EXPECT_EQ(belkun::entryTable[0]->size, 3LL << 30);
}

}  // namespace

namespace {

TEST(ReadDirectory, FindsTheDirectoryOfEveryPathOfTheTable) {
  for (const testing_support::DosNameCase& c : testing_support::dosNameCases()) {
    TempDir temp;
    testing_support::makeTree(temp, c);
    // The closing slash asks for the directory's contents, so each path must lead to a directory.
    readHostPath(temp / (std::string(c.dosPath) + "/"));
    // A null host path marks a DOS path that leads nowhere, and the table must then be empty,
    // without even the dot entries.
    if (c.hostPath == nullptr) {
      EXPECT_EQ(belkun::entryCount, 0) << c.what;
      continue;
    }
    belkun::sortEntries(belkun::SortOrder::byName);
    EXPECT_EQ(tableNames(), std::string(". .. ") + c.listing) << c.what;
  }
}

}  // namespace
