// The host file behind a record asked about: found by the rule of DOS names from the prefix, the
// record's directory entry as ZORB.CNF holds it and its listed name; shown where it differs.
#include "catalog/record_host_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::TempDir;
using testing_support::writeFile;

std::vector<DirectoryEntry> directoryList(const std::string& prefix,
                                          const std::vector<Text>& entries) {
  std::vector<Text> lines{"reserved", prefix};
  lines.insert(lines.end(), entries.begin(), entries.end());
  return directoryEntries(lines);
}

TEST(RecordHostPath, NamesTheHostFileWhereItsNameDiffers) {
  TempDir area;
  writeFile(area / "FILES/UTIL/packet_terminal_setup.txt", "x");
  writeFile(area / "FILES/UTIL/README", "x");
  writeFile(area / "FILES/UTIL/CONTEST.DOC", "x");
  writeFile(area / "FILES/hamradio/antenna.bas", "x");
  writeFile(area / "FILES/\xC3\x9C" "bungen/LOESUNG.TXT", "x");
  writeFile(area / "FILES/\xC3\x9C" "bungen/readme.txt", "x");
  writeFile(area / "FILES/SUB/docs", "x");
  // ZORB.CNF in UTF-8: the catalogue spells the entry in code page 437.
  const auto list = directoryList(area.path() + "/FILES/",
                                  {"UTIL\\", "HAMRADIO/", "\xC3\x9C" "bungen/", "SUB/DO"});
  const std::string files = area.path() + "/FILES/";
  const struct {
    const char* record;
    std::string hostPath;
  } cases[] = {
      {"UTIL\\...............PACKE~OU.TXT      43  260915:", files + "UTIL/packet_terminal_setup.txt"},
      {"UTIL\\...............PACKE~OU.TXT      43  260915:Terminal", files + "UTIL/packet_terminal_setup.txt"},
      {"HAMRADIO/...........ANTENNA .BAS      19  261214:", files + "hamradio/antenna.bas"},
      {"\x9A" "bungen/............README  .TXT       1  261214:", files + "\xC3\x9C" "bungen/readme.txt"},
      // The same names on the host: nothing to show.
      {"UTIL\\...............CONTEST .DOC      22  261219:", ""},
      {"UTIL\\...............README  .         17  261223:", ""},
      // ZORB.CNF spells the directory as the host does, only in another code page.
      {"\x9A" "bungen/............LOESUNG .TXT       1  261214:", ""},
      // An entry that is a pattern: its files lie in the directory before it.
      {"SUB/DO..............DOCS    .          1  261223:", files + "SUB/docs"},
      // No such file any more, no such entry, no record.
      {"UTIL\\...............GONE    .TXT       1  261223:", ""},
      {"GAMES/..............CHESS   .ZIP       1  261223:", ""},
      {"UTIL\\", ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(recordHostPath(list, row.record), row.hostPath) << row.record;
  }
}

TEST(RecordHostPath, ADirectoryOfThePrefixWithItsOwnHostName) {
  TempDir area;
  writeFile(area / "files/GAMES/CHESS.ZIP", "x");
  const auto list = directoryList(area.path() + "/FILES/", {"GAMES/"});
  EXPECT_EQ(recordHostPath(list, "GAMES/..............CHESS   .ZIP       1  261223:"),
            area.path() + "/files/GAMES/CHESS.ZIP");
  EXPECT_EQ(recordHostPath(directoryList(area.path() + "/files/", {"GAMES/"}),
                           "GAMES/..............CHESS   .ZIP       1  261223:"),
            "");
}

TEST(RecordHostPath, LinesInCodePage437CutAtTheFront) {
  const struct {
    std::string hostPath;
    Text row;
    Text whole;
  } cases[] = {
      {"FILES/UTIL/packet_terminal_setup.txt", " FILES/UTIL/packet_terminal_setup.txt",
       " FILES/UTIL/packet_terminal_setup.txt"},
      // UTF-8 in code page 437, a character without a glyph and a control code as "?".
      {"FILES/\xC3\x9C" "bungen/\xE2\x82\xAC" "uro\x1B.txt", " FILES/\x9A" "bungen/?uro?.txt",
       " FILES/\x9A" "bungen/?uro?.txt"},
      // Bytes that are no UTF-8 stay as they are.
      {"FILES/caf\xE9.txt", " FILES/caf\xE9.txt", " FILES/caf\xE9.txt"},
      {std::string(79, 'a'), " " + std::string(79, 'a'), " " + std::string(79, 'a')},
      {"x" + std::string(79, 'a'), " ..." + std::string(76, 'a'), " x" + std::string(79, 'a')},
  };
  for (const auto& row : cases) {
    const HostPathLines lines = hostPathLines(row.hostPath);
    EXPECT_EQ(lines.row, row.row) << row.hostPath;
    EXPECT_EQ(lines.whole, row.whole) << row.hostPath;
  }
}

}  // namespace
