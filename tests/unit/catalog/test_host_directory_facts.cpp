// What the check finds on a real disk: the entries the lister would list, the files that
// would become records and the links that lead out of the file area. Without a path prefix
// ("") each directory is a tree of its own.
#include "catalog/host_directory_facts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "names/arrival_order.h"
#include "names/directory_reader.h"
#include "tests/support/dos_name_cases.h"
#include "catalog/file_id_diz.h"
#include "tests/support/hostile_area.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_archive.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

TEST(HostDirectoryFacts, CountsAsTheListerLists) {
  TempDir area;
  writeFile(area / "Games/chess.zip", "x");
  writeFile(area / "Games/TETRIS.EXE", "xx");
  writeFile(area / "Games/.hidden", "x");
  std::filesystem::create_directories(area / "Games/SUB");
  std::filesystem::create_directories(area / "Games/.git");
  ASSERT_EQ(symlink("chess.zip", (area / "Games/link.zip").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", (area / "Games/dangling").c_str()), 0);
  ASSERT_EQ(mkfifo((area / "Games/pipe").c_str(), 0600), 0);
  // Too large for the size columns: listed, but no record.
  writeFile(area / "Games/big.iso", "");
  std::filesystem::resize_file(area / "Games/big.iso", 100'000'000);
  writeFile(area / "Games/almost.iso", "");
  std::filesystem::resize_file(area / "Games/almost.iso", 99'999'999);

  DirectoryFacts facts = hostDirectoryFacts(FileArea(""), area.path() + "\\GAMES\\");
  EXPECT_EQ(facts.presence, DirectoryPresence::present);
  // ".", "..", SUB, chess.zip, TETRIS.EXE, link.zip, big.iso, almost.iso
  EXPECT_EQ(facts.listedEntries, 8);
  EXPECT_EQ(facts.catalogFiles, 4);
  EXPECT_EQ(facts.oversizedFiles, std::vector<Text>{"big.iso"});
}

// Every planted link out of the area that the lister lists, and every description file linked
// out, is named; nothing else is, and the descriptions counted are those the run takes.
TEST(HostDirectoryFacts, NamesTheLinksThatLeadOutOfTheFileArea) {
  TempDir root;
  testing_support::plantHostileDescriptions(root.path());
  std::map<std::string, std::vector<Text>> named;
  std::map<std::string, long> described;
  for (const testing_support::HostileDescription& row : testing_support::hostileDescriptions()) {
    std::vector<Text>& names = named[row.entry];
    if (row.namedOut != nullptr && std::ranges::find(names, row.namedOut) == names.end()) {
      names.push_back(row.namedOut);
    }
    if (row.text != nullptr && (!row.fromArchive || readsArchives())) ++described[row.entry];
  }
  const std::string prefix = root / "files/";
  const FileArea area(prefix);
  for (auto& [entry, names] : named) {
    const DirectoryFacts facts = hostDirectoryFacts(area, prefix + entry);
    std::vector<Text> linksOut = facts.linksOut;
    std::ranges::sort(linksOut);
    std::ranges::sort(names);
    EXPECT_EQ(linksOut, names) << entry;
    const DescriptionCounts& counts = facts.descriptions;
    EXPECT_EQ(counts.descriptIon + counts.filesBbs + counts.fileIdDiz, described[entry]) << entry;
  }
}

// Each file counts once, for the first source that describes it, by host or listed name.
TEST(HostDirectoryFacts, CountsTheDescriptionsOfEachSource) {
  TempDir area;
  writeFile(area / "Games/descript.ion",
            "\"Chess Openings.txt\" Openings\r\nPACKE~OU.TXT Setup\r\n");
  writeFile(area / "Games/Chess Openings.txt", "x");
  writeFile(area / "Games/packet_terminal_setup.txt", "x");
  writeFile(area / "Games/FILES.BBS", "go.zip Go\r\nPACKE~OU.TXT not this one\r\n");
  writeFile(area / "Games/GO.ZIP", "x");
  writeFile(area / "Games/tetris.zip",
            testing_support::zipArchive({{"FILE_ID.DIZ", "Tetris\r\n"}}));
  writeFile(area / "Games/plain.txt", "x");
  const DirectoryFacts facts = hostDirectoryFacts(FileArea(""), area.path() + "/GAMES/");
  EXPECT_EQ(facts.catalogFiles, 7);
  EXPECT_EQ(facts.descriptions, (DescriptionCounts{2, 1, readsArchives() ? 1 : 0}));
}

TEST(HostDirectoryFacts, MissingDirectoriesAndFiles) {
  TempDir area;
  writeFile(area / "FILE.TXT", "x");
  for (const std::string& path : {area / "NOWHERE/", area / "FILE.TXT/", area / "NOWHERE/SUB/"}) {
    EXPECT_EQ(hostDirectoryFacts(FileArea(""), path).presence, DirectoryPresence::missing) << path;
  }
}

TEST(HostDirectoryFacts, TheRootHasNoDotEntries) {
  DirectoryFacts root = hostDirectoryFacts(FileArea(""), "C:\\");
  EXPECT_EQ(root.presence, DirectoryPresence::present);
  EXPECT_EQ(root.listedEntries, hostDirectoryFacts(FileArea(""), "/").listedEntries);
  long visible = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/")) {
    std::string name = entry.path().filename().string();
    if (name[0] != '.' && (entry.is_directory() || entry.is_regular_file())) ++visible;
  }
  EXPECT_EQ(root.listedEntries, visible);
}

// As the lister keeps them: the 510 files that came first give records, and the scan names the
// others, in the order they came.
TEST(HostDirectoryFacts, OfALargeDirectoryTheEarliestArrivalsGiveRecords) {
  TempDir area;
  std::vector<std::string> names;
  for (int number = 0; number < 520; ++number) {
    names.push_back("F" + std::to_string(number));
    writeFile(area / ("BIG/" + names.back()), "");
  }
  DirectoryFacts facts = hostDirectoryFacts(FileArea(""), area / "big/");
  EXPECT_EQ(facts.listedEntries, 522);
  EXPECT_EQ(facts.catalogFiles, 510);

  dos_names::DirectoryReader reader(area / "BIG");
  std::map<std::string, std::int64_t> arrivals;
  for (const std::string& name : names) arrivals[name] = dos_names::arrivalIn(reader.fd(), name);
  std::ranges::sort(names, [&](const std::string& one, const std::string& other) {
    return dos_names::arrivedBefore({one, arrivals[one]}, {other, arrivals[other]});
  });
  const FullTable table = fullTableOf(area / "big/");
  EXPECT_EQ(table.listedEntries, 522);
  EXPECT_EQ(table.leftOutFiles, std::vector<std::string>(names.begin() + 510, names.end()));
}

}  // namespace

namespace {

TEST(HostDirectoryFacts, FindsTheDirectoryOfEveryPathOfTheTable) {
  for (const testing_support::DosNameCase& c : testing_support::dosNameCases()) {
    TempDir temp;
    testing_support::makeTree(temp, c);
    DirectoryFacts facts = hostDirectoryFacts(FileArea(""), temp / (std::string(c.dosPath) + "\\"));
    if (c.hostPath == nullptr) {
      EXPECT_EQ(facts.presence, DirectoryPresence::missing) << c.what;
      continue;
    }
    EXPECT_EQ(facts.presence, DirectoryPresence::present) << c.what;
    EXPECT_EQ(facts.catalogFiles, testing_support::listedCount(c)) << c.what;
    EXPECT_EQ(facts.listedEntries, 2 + testing_support::listedCount(c)) << c.what;
  }
}

}  // namespace
