// The built kolvar asked for its usage, its version or the check of ZORB.CNF: the answer on
// standard output (or the cause on standard error), the exit status, and not one file touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::CapturedRun;
using testing_support::crlf;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

CapturedRun ask(const TempDir& directory, const std::vector<std::string>& args) {
  return testing_support::runCapturingError(testing_support::program("kolvar"), args,
                                            directory.path());
}

// Every file and directory below `directory` with its size and last-write time.
std::map<std::string, std::string> listing(const std::string& directory) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    std::string facts = std::to_string(entry.last_write_time().time_since_epoch().count());
    if (entry.is_regular_file()) facts += " " + std::to_string(entry.file_size());
    entries[std::filesystem::relative(entry.path(), directory).string()] = facts;
  }
  return entries;
}

const std::string kChessRecord = "GAMES/..............CHESS   .ZIP       5  950914:Chess";
const std::string kTetrisRecord = "GAMES/..............TETRIS  .EXE       6  950914:";

// A data directory with ZORB.CNF (`lines` after the reserved entry and the prefix AREA/) and a
// small file area.
void makeDataDirectory(const TempDir& data, const std::vector<std::string>& lines) {
  writeFile(data / "AREA/GAMES/CHESS.ZIP", "chess");
  writeFile(data / "AREA/GAMES/tetris.exe", "blocks");
  writeFile(data / "AREA/util/README", "read me");
  testing_support::setLocalTime(data / "AREA/GAMES/CHESS.ZIP", 1995, 9, 14);
  testing_support::setLocalTime(data / "AREA/GAMES/tetris.exe", 1995, 9, 14);
  writeFile(data / "ZORB#.DAT", crlf({kChessRecord, ""}));
  std::vector<std::string> file{"reserved", "AREA/"};
  file.insert(file.end(), lines.begin(), lines.end());
  writeFile(data / "ZORB.CNF", crlf(file));
}

TEST(KolvarCli, UsageAndVersionTouchNoFile) {
  TempDir data;
  makeDataDirectory(data, {"GAMES/"});
  std::map<std::string, std::string> before = listing(data.path());
  for (const char* request : {"--help", "-h", "/?"}) {
    CapturedRun answer = ask(data, {request});
    EXPECT_EQ(answer.status, 0) << request;
    EXPECT_EQ(answer.output.rfind("Usage: kolvar [/N | /E | /I | /K]\n", 0), 0u) << request;
    for (const char* named : {"ZORB.CNF", "ZORB#.DAT", "ZORB#.TMP", "BBSZORB.QAL", "ZORB#.OLD",
                              "ZORB#.LCK", "kolvar(1)", "--check"}) {
      EXPECT_NE(answer.output.find(named), std::string::npos) << request << " names " << named;
    }
    EXPECT_EQ(answer.error, "") << request;
  }
  CapturedRun version = ask(data, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "kolvar 6.0\n");
  EXPECT_EQ(listing(data.path()), before);
}

// Only the argument alone asks: with anything beside it the tail runs the plain mode, which
// rewrites the catalogue.
TEST(KolvarCli, AnyOtherTailRunsTheCatalogue) {
  TempDir data;
  makeDataDirectory(data, {"GAMES/"});
  CapturedRun answer = ask(data, {"--help", "/N"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_NE(answer.output.find(" ZORB#.DAT file OK!"), std::string::npos);
  EXPECT_EQ(readFile(data / "ZORB#.DAT"), crlf({kChessRecord, kTetrisRecord, ""}));
}

// The control bytes of the last entry reach the terminal escaped: they would set its title.
TEST(KolvarCli, CheckReportsEveryProblemWithItsLine) {
  TempDir data;
  makeDataDirectory(data, {"# the directories", "GAMES/", "VERYLONGDIRECTORYNAME\\", "MY GAMES/",
                           "Util\\", "GONE/", "GAMES\x1b]2;PWNED\a/"});
  std::map<std::string, std::string> before = listing(data.path());
  CapturedRun answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output,
            "ZORB.CNF line 5: directory entry \"VERYLONGDIRECTORYNAME\\\" is longer than 20 "
            "characters\n"
            "ZORB.CNF line 5: directory \"AREA/VERYLONGDIRECTORYNAME\\\" does not exist\n"
            "ZORB.CNF line 6: directory entry \"MY GAMES/\" holds a blank\n"
            "ZORB.CNF line 6: directory \"AREA/MY GAMES/\" does not exist\n"
            "ZORB.CNF line 8: directory \"AREA/GONE/\" does not exist\n"
            "ZORB.CNF line 9: directory entry \"GAMES\\x1b]2;PWNED\\x07/\" holds the control "
            "character \\x1b\n"
            "ZORB.CNF line 9: directory \"AREA/GAMES\\x1b]2;PWNED\\x07/\" does not exist\n"
            "ZORB.CNF: 7 problems\n");
  EXPECT_EQ(answer.error, "");
  EXPECT_EQ(listing(data.path()), before);
}

TEST(KolvarCli, CheckOfAGoodFile) {
  TempDir data;
  makeDataDirectory(data, {"GAMES/", "UTIL/", ""});
  std::map<std::string, std::string> before = listing(data.path());
  CapturedRun answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 0);
  // The empty entry lists AREA/ itself, which holds no file.
  EXPECT_EQ(answer.output, "ZORB.CNF: 3 directories, 3 files: fine\n");
  EXPECT_EQ(answer.error, "");
  EXPECT_EQ(listing(data.path()), before);
}

// What a run would refuse or mend in the catalogue and the archive themselves: a text with a
// Ctrl-Z, by its line, and a file that is none, by what it is; the check changes neither.
TEST(KolvarCli, CheckNamesTheCatalogueAndTheArchive) {
  TempDir data;
  makeDataDirectory(data, {"GAMES/"});
  writeFile(data / "ZORB#.DAT", crlf({kTetrisRecord, kChessRecord + "\x1a" "game", ""}));
  std::map<std::string, std::string> before = listing(data.path());
  CapturedRun answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output,
            "ZORB#.DAT line 2: the text \"Chess\\x1agame\" holds a Ctrl-Z, at which vostrane and "
            "ZORB stop reading the catalogue: a run writes a blank there\n"
            "ZORB.CNF: 1 problem\n");
  EXPECT_EQ(listing(data.path()), before);

  ASSERT_EQ(mkfifo((data / "ZORB#.OLD").c_str(), 0600), 0);
  answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output,
            "ZORB#.OLD is a FIFO: a run does nothing until it is a regular file or a link to one\n"
            "ZORB.CNF: 1 problem\n");
  EXPECT_EQ(answer.error, "");
}

// An LF file with a comment longer than a text: the comment stays one line, its tail is no
// entry, and the lines after it keep their numbers.
TEST(KolvarCli, CheckOfAnLfFileWithALongComment) {
  TempDir data;
  makeDataDirectory(data, {});
  writeFile(data / "ZORB.CNF",
            "reserved\nAREA/\n# " + std::string(40000, 'x') + "\nGAMES/\nGONE/\n");
  CapturedRun answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output,
            "ZORB.CNF line 5: directory \"AREA/GONE/\" does not exist\n"
            "ZORB.CNF: 1 problem\n");
}

TEST(KolvarCli, CheckWithoutZorbCnf) {
  TempDir data;
  CapturedRun answer = ask(data, {"--check"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.output, "");
  EXPECT_EQ(answer.error, "kolvar: ZORB.CNF: No such file or directory (in " +
                              std::filesystem::canonical(data.path()).string() + ")\n");
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

}  // namespace
