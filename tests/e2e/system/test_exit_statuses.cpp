// What cron sees of every error screen of both programs: the exit status and the cause line
// on standard error, one row of a table per screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::TempDir;
using testing_support::writeFile;

using Lines = std::vector<std::string>;

// ZORB.CNF naming the directories `entries` below the prefix AREA/, and a file in the first.
void kolvarData(const TempDir& data, const Lines& entries) {
  Lines file{"reserved", "AREA/"};
  file.insert(file.end(), entries.begin(), entries.end());
  writeFile(data / "ZORB.CNF", crlf(file));
  if (!entries.empty()) writeFile(data / ("AREA/" + entries.front() + "README.TXT"), "read me");
}

// kolvarData of GAMES/ with a catalogue of no record: a run that is not the first.
void kolvarWithCatalogue(const TempDir& data) {
  kolvarData(data, {"GAMES/"});
  writeFile(data / "ZORB#.DAT", "\r\n");
}

// `count` files in directories of 500 each (the lister lists 512 entries of a directory).
Lines manyFiles(const TempDir& data, int count) {
  Lines entries;
  for (int number = 0; number < count; ++number) {
    std::string directory = "D" + std::to_string(number / 500) + "/";
    if (number % 500 == 0) entries.push_back(directory);
    writeFile(data / ("AREA/" + directory + "F" + std::to_string(number)), "");
  }
  return entries;
}

const std::string kHeading = "-Directory----------Filename--------Byte-YYMMDD--Programinfo--";

// VOSTRANE.PAR with `changes` made to its thirteen settings (by number, from 1), the texts
// it names, the list directory and a catalogue of one record.
using Settings = std::vector<std::pair<int, std::string>>;

void vostraneData(const TempDir& data, const Settings& changes = {}) {
  Lines settings{"ALLFILES.TXT", "GHEAD.TXT", "GEND.TXT", " All files, list of", kHeading,
                 "NEWFILES.TXT", "7", " New files of the last", "days", "spare",
                 "NHEAD.TXT", "NEND.TXT", "LISTS\\"};
  for (const auto& [number, value] : changes) settings[number - 1] = value;
  settings.push_back("the last line is never read");
  writeFile(data / "VOSTRANE.PAR", crlf(settings));
  for (const char* text : {"GHEAD.TXT", "GEND.TXT", "NHEAD.TXT", "NEND.TXT"}) {
    writeFile(data / text, crlf({std::string(" ") + text}));
  }
  std::filesystem::create_directories(data / "LISTS");
  writeFile(data / "ZORB#.DAT",
            crlf({"GAMES\\..............README  .TXT    1234  950914:Read me first", ""}));
}

// The data of vostraneData without the files or directories `missing`.
std::function<void(const TempDir&)> vostraneWithout(const Lines& missing) {
  return [missing](const TempDir& data) {
    vostraneData(data);
    for (const std::string& name : missing) std::filesystem::remove(data / name);
  };
}

struct ExitCase {
  const char* name;
  const char* program;
  std::function<void(const TempDir&)> prepare;
  Lines args;
  std::string input;
  Lines environment;
  int status;
  std::string error;  // standard error, whole; "DATA" stands for the data directory
};

// `error` with the data directory where it says DATA.
std::string inData(std::string error, const TempDir& data) {
  const std::string directory = std::filesystem::canonical(data.path()).string();
  for (size_t at = error.find("DATA"); at != std::string::npos; at = error.find("DATA", at)) {
    error.replace(at, 4, directory);
    at += directory.size();
  }
  return error;
}

void PrintTo(const ExitCase& exitCase, std::ostream* out) { *out << exitCase.name; }

std::vector<ExitCase> exitCases() {
  return {
      {"KolvarWithoutZorbCnf", "kolvar", [](const TempDir&) {}, {}, "", {}, 1,
       "kolvar: ZORB.CNF: No such file or directory (in DATA)\n"},
      {"KolvarEntryOf21Characters", "kolvar",
       [](const TempDir& data) { kolvarData(data, {"ABCDEFGHIJKLMNOPQRST/"}); }, {}, "", {}, 1,
       "kolvar: ZORB.CNF line 3: directory entry longer than 20 characters\n"},
      {"KolvarMoreThan106Entries", "kolvar",
       [](const TempDir& data) { kolvarData(data, Lines(105, "GAMES/")); }, {}, "", {}, 1,
       "kolvar: ZORB.CNF line 107: more than 106 entries, room for 104 directories only\n"},
      {"KolvarMoreThan2500Files", "kolvar",
       // 2500 files and the README.TXT of the first directory.
       [](const TempDir& data) { kolvarData(data, manyFiles(data, 2500)); }, {}, "", {}, 1,
       "kolvar: 2501 files in the directories of ZORB.CNF, more than the 2500 a catalogue "
       "holds\n"},
      // An unmounted area leaves an empty mount point: the run completes, exit status 1.
      {"KolvarAreaEmptyNow", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"UTIL/", "GAMES/"});
         std::filesystem::create_directories(data / "AREA/GAMES");
         writeFile(data / "ZORB#.DAT",
                   crlf({"GAMES/..............CHESS   .ZIP    1234  950914:Chess",
                         "GAMES/..............GO      .ZIP     999  950914:",
                         "UTIL/...............README  .TXT       7  950914:", ""}));
       },
       {}, "", {}, 1,
       "kolvar: ZORB.CNF line 4: \"GAMES/\" is empty now; it held 2 files (not mounted?)\n"},
      // Cut to its title and prefix: the catalogue stays, so no list goes out without the area.
      {"KolvarZorbCnfCutToItsPrefix", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {});
         writeFile(data / "ZORB#.DAT",
                   crlf({"GAMES/..............CHESS   .ZIP    1234  950914:Chess",
                         "UTIL/...............README  .TXT       7  950914:", ""}));
       },
       {}, "", {}, 1,
       "kolvar: ZORB.CNF names no directory, but ZORB#.DAT holds 2 records (cut short?): "
       "ZORB#.DAT stays as it is until ZORB.CNF names directories again\n"},
      {"KolvarZorbCnfWithoutDirectoriesOrRecords", "kolvar",
       [](const TempDir& data) { kolvarData(data, {}); }, {}, "", {}, 0,
       "kolvar: warning: ZORB.CNF names no directory: the catalogue is made empty\n"},
      // The lister lists the 512 entries that came first: the run completes, and says so.
      {"KolvarDirectoryOver512Entries", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         for (int number = 0; number < 600; ++number) {
           writeFile(data / ("AREA/GAMES/F" + std::to_string(number)), "");
         }
       },
       {}, "", {}, 0,
       "kolvar: warning: ZORB.CNF line 3: \"GAMES/\" holds 603 entries, more than the 512 the "
       "lister lists: the 91 files that came last are left out\n"},
      // As lasting a limit: named by its host name, which the listing does not show.
      {"KolvarFileTooLargeForTheCatalogue", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"ISO/"});
         writeFile(data / "AREA/ISO/debian-12.5.0-amd64-netinst.iso", "");
         std::filesystem::resize_file(data / "AREA/ISO/debian-12.5.0-amd64-netinst.iso",
                                      700'000'000);
       },
       {}, "", {}, 0,
       "kolvar: warning: ZORB.CNF line 3: \"debian-12.5.0-amd64-netinst.iso\" in \"ISO/\" is "
       "left out: a size of 100,000,000 bytes or more does not fit the catalogue's 8 columns\n"},
      // Without its final separator a directory would list as the pattern UTIL*.*: its files
      // would drop out of the catalogue while the run said OK.
      {"KolvarDirectoryWithoutItsFinalSeparator", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/", "UTIL"});
         writeFile(data / "AREA/UTIL/TOOL.COM", "tool");
       },
       {}, "", {}, 1,
       "kolvar: ZORB.CNF line 4: directory \"UTIL\" does not end with / or \\: add the final / "
       "to the directory entry on line 4\n"},
      // A path that names no directory is a pattern: GAMES/RE lists the names beginning with RE.
      {"KolvarNamePatternAsAnEntry", "kolvar",
       [](const TempDir& data) { kolvarData(data, {"GAMES/", "GAMES/RE"}); }, {}, "", {}, 0, ""},
      {"KolvarListerFails", "kolvar", [](const TempDir& data) { kolvarData(data, {"GAMES/"}); },
       {}, "", {"COMSPEC=/bin/false"}, 1,
       "kolvar: BELKUN AREA/GAMES/*.* -N: ended with exit status 1\n"},
      // The own working files are regular files with one link: nothing is written through a
      // link, made where a dangling one points, or waited for on a FIFO.
      {"KolvarJournalIsALink", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         writeFile(data / "OUTSIDE", "outside\n");
         std::filesystem::create_symlink("OUTSIDE", data / "ZORB#.JNL");
       },
       {"/N"}, "Read me\n", {}, 1, "kolvar: ZORB#.JNL is a symbolic link\n"},
      // A journal that cannot be written ends the questions; the answer given is still kept.
      {"KolvarJournalCannotBeWritten", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         std::filesystem::create_symlink("nowhere/JOURNAL", data / "ZORB#.JNL");
       },
       {"/N"}, "Read me\nnever asked\n", {}, 1,
       "kolvar: ZORB#.JNL is a symbolic link: no more questions are asked in this run\n"},
      {"KolvarJournalHasTwoLinks", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         writeFile(data / "OUTSIDE", "outside\r\n");
         std::filesystem::create_hard_link(data / "OUTSIDE", data / "ZORB#.JNL");
       },
       {"/N"}, "Read me\n", {}, 1, "kolvar: ZORB#.JNL has 2 links\n"},
      {"KolvarJournalIsAFifo", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         mkfifo((data / "ZORB#.JNL").c_str(), 0600);
       },
       {"/N"}, "Read me\n", {}, 1, "kolvar: ZORB#.JNL is a FIFO\n"},
      {"KolvarLockIsAFifo", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         mkfifo((data / "ZORB#.LCK").c_str(), 0600);
       },
       {}, "", {}, 1, "kolvar: ZORB#.LCK is a FIFO\n"},
      {"KolvarScanFileIsAFifo", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         mkfifo((data / "ZORB#.TMP").c_str(), 0600);
       },
       {}, "", {}, 1, "kolvar: ZORB#.TMP is a FIFO\n"},
      {"KolvarClearingWithoutCatalogue", "kolvar", [](const TempDir&) {}, {"/K"}, "Y", {}, 2,
       "kolvar: ZORB#.DAT: No such file or directory (in DATA)\n"},
      // The first run's copy of the scan is the handler: a failure after it is fatal.
      {"KolvarFailureAfterTheFirstRunCopy", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         writeFile(data / "ZORB#.OLD", "");
         chmod((data / "ZORB#.OLD").c_str(), 0444);
       },
       {}, "", {}, 2, "kolvar: ZORB#.OLD: read-only file\n"},
      // The catalogue and the archive are read and replaced only as regular files, also
      // through a link: a device or a FIFO would swallow the texts, so nothing is done.
      {"KolvarCatalogueIsTheNullDevice", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         std::filesystem::create_symlink("/dev/null", data / "ZORB#.DAT");
       },
       {"/N"}, "Precious one\n", {}, 1, "kolvar: ZORB#.DAT is a device\n"},
      {"KolvarCatalogueLinkLeadsToNoFile", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         std::filesystem::create_directory(data / "unmounted");
         std::filesystem::create_symlink("unmounted/ZORB#.DAT", data / "ZORB#.DAT");
       },
       {}, "", {}, 1, "kolvar: ZORB#.DAT is a symbolic link that leads to no file\n"},
      {"KolvarArchiveIsAFifo", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         mkfifo((data / "ZORB#.OLD").c_str(), 0600);
       },
       {}, "", {}, 1, "kolvar: ZORB#.OLD is a FIFO\n"},
      {"KolvarClearingOverAnArchiveThatIsADevice", "kolvar",
       [](const TempDir& data) {
         kolvarWithCatalogue(data);
         std::filesystem::create_symlink("/dev/null", data / "ZORB#.OLD");
       },
       {"/K"}, "Y", {}, 1, "kolvar: ZORB#.OLD is a device\n"},
      // A Ctrl-Z that the field took once is mended: the run does its job and says so.
      {"KolvarCtrlZInAnOldText", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         writeFile(data / "ZORB#.DAT",
                   crlf({"GAMES/..............README  .TXT       7  950914:Read\x1ame", ""}));
       },
       {}, "", {}, 0,
       "kolvar: warning: ZORB#.DAT line 1: the text \"Read\\x1ame\" holds a Ctrl-Z, at which "
       "vostrane and ZORB stop reading the catalogue: it is written with a blank there\n"},
      // A catalogue that cannot be read, not a missing one: it is neither copied over nor said
      // to be missing.
      {"KolvarCatalogueIsALinkLoop", "kolvar",
       [](const TempDir& data) {
         kolvarData(data, {"GAMES/"});
         std::filesystem::create_symlink("ZORB#.DAT", data / "ZORB#.DAT");
       },
       {}, "", {}, 1, "kolvar: ZORB#.DAT: Too many levels of symbolic links\n"},
      {"VostraneCatalogueIsALinkLoop", "vostrane",
       [](const TempDir& data) {
         vostraneWithout({"ZORB#.DAT"})(data);
         std::filesystem::create_symlink("ZORB#.DAT", data / "ZORB#.DAT");
       },
       {}, "", {}, 1, "vostrane: ZORB#.DAT: Too many levels of symbolic links\n"},
      {"VostraneWithoutParameterFile", "vostrane",
       vostraneWithout({"VOSTRANE.PAR"}), {}, "", {}, 1,
       "vostrane: VOSTRANE.PAR: No such file or directory (in DATA)\n"},
      {"VostraneWithoutCatalogue", "vostrane",
       vostraneWithout({"ZORB#.DAT"}), {}, "", {}, 1,
       "vostrane: ZORB#.DAT: No such file or directory (in DATA)\n"},
      {"VostraneWithoutHeaderText", "vostrane",
       vostraneWithout({"GHEAD.TXT"}), {}, "", {}, 1,
       "vostrane: GHEAD.TXT: No such file or directory (in DATA)\n"},
      {"VostraneWithoutListDirectory", "vostrane",
       vostraneWithout({"LISTS"}), {}, "", {}, 1,
       "vostrane: LISTS\\ALLFILES.TXT: No such file or directory (in DATA)\n"},
      // A list replaces only a list: a file of the system stays as it is.
      {"VostraneListAtADevice", "vostrane",
       [](const TempDir& data) { vostraneData(data, {{1, "full"}, {13, "/dev/"}}); }, {}, "",
       {}, 1,
       "vostrane: VOSTRANE.PAR line 1: full list '/dev/full' would replace a file that is not a "
       "list: its first 64 KiB hold no title block (a rule line, a line, a rule line); move the "
       "file away or name another list\n"},
      // The last line, the list directory, would never be read.
      {"VostraneParameterFileOfThirteenLines", "vostrane",
       [](const TempDir& data) {
         vostraneData(data);
         std::string settings = testing_support::readFile(data / "VOSTRANE.PAR");
         writeFile(data / "VOSTRANE.PAR", settings.substr(0, settings.rfind("the last line")));
       },
       {}, "", {}, 1,
       "vostrane: VOSTRANE.PAR line 13: only 12 parameter lines before this last line, which "
       "is never read; 13 needed\n"},
      {"BelkunResolvesAFile", "belkun",
       [](const TempDir& data) { writeFile(data / "AREA/UTIL/packet_terminal_setup.txt", "x"); },
       {"--resolve", "area\\util\\PACKE~OU.TXT"}, "", {}, 0, ""},
      {"BelkunResolvesNoSuchFile", "belkun", [](const TempDir&) {},
       {"--resolve", "AREA/GONE.TXT"}, "", {}, 3, "belkun: AREA/GONE.TXT: no such file\n"},
      // A C1 byte of the path reaches the terminal escaped: CSI 6 n would have it answer.
      {"BelkunEscapesAControlByteOfThePath", "belkun", [](const TempDir&) {},
       {"--resolve", "AREA/\x9b" "6n.TXT"}, "", {}, 3, "belkun: AREA/\\x9b6n.TXT: no such file\n"},
      {"BelkunRefusesADotDot", "belkun", [](const TempDir&) {},
       {"--resolve", "..\\ZORB.CNF"}, "", {}, 4,
       "belkun: ..\\ZORB.CNF: a \"..\" component leads out of the tree\n"},
      {"BelkunRefusesALinkOutOfTheTree", "belkun",
       [](const TempDir& data) { std::filesystem::create_symlink("/etc/passwd", data / "PW.TXT"); },
       {"--resolve", "pw.txt"}, "", {}, 4,
       "belkun: pw.txt: the symbolic link PW.TXT leads outside the current directory's tree\n"},
      {"VostraneSecondFailureIsFatal", "vostrane",
       vostraneWithout({"GEND.TXT", "NHEAD.TXT"}), {}, "", {}, 2,
       "vostrane: GEND.TXT: No such file or directory (in DATA)\n"
       "vostrane: NHEAD.TXT: No such file or directory (in DATA)\n"},
  };
}

class ExitStatuses : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatuses, StatusAndCauseLine) {
  const ExitCase& exitCase = GetParam();
  TempDir data;
  exitCase.prepare(data);
  testing_support::CapturedRun run = testing_support::runCapturingError(
      testing_support::program(exitCase.program), exitCase.args, data.path(), exitCase.input,
      exitCase.environment);
  EXPECT_EQ(run.status, exitCase.status);
  EXPECT_EQ(run.error, inData(exitCase.error, data));
}

INSTANTIATE_TEST_SUITE_P(ErrorScreens, ExitStatuses, testing::ValuesIn(exitCases()),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                           return std::string(info.param.name);
                         });

// Out of descriptors, the lookup of the lister reads no directory or its output file cannot be
// opened (which one meets the limit first depends on how the lookup goes): that is the cause,
// never a missing lister. Those the test runner leaves open are closed first.
TEST(ExitStatuses, KolvarOutOfDescriptors) {
  TempDir data;
  kolvarData(data, {"GAMES/"});
  testing_support::CapturedRun run = testing_support::runCapturingError(
      "/bin/sh",
      {"-c", "for fd in 3 4 5 6 7 8 9; do eval \"exec $fd>&-\"; done; ulimit -n 5 && exec \"$0\"",
       testing_support::program("kolvar")},
      data.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.error,
              testing::AllOf(testing::StartsWith("kolvar: BELKUN AREA/GAMES/*.* -N: could not be "
                                                 "started: "),
                             testing::EndsWith(": Too many open files\n")));
}

// A full disk (a limit of 512 bytes on every file written, standard error's too) under the
// full list.
TEST(ExitStatuses, VostraneOnAFullDisk) {
  TempDir data;
  vostraneData(data, {{7, "0"}});
  writeFile(data / "ZORB#.DAT",
            crlf({Lines(20, "GAMES\\..............README  .TXT    1234  950914:Read me first")}) +
                "\r\n");
  testing_support::CapturedRun run = testing_support::runCapturingError(
      "/bin/sh", {"-c", "trap '' XFSZ; ulimit -f 1 && exec \"$0\"",
                  testing_support::program("vostrane")},
      data.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error, "vostrane: LISTS\\ALLFILES.TXT: File too large\n");
}

// Another run at work: this test holds the lock while kolvar runs.
TEST(ExitStatuses, KolvarWhileAnotherRunHoldsTheLock) {
  TempDir data;
  kolvarData(data, {"GAMES/"});
  int lock = open((data / "ZORB#.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  testing_support::CapturedRun run =
      testing_support::runCapturingError(testing_support::program("kolvar"), {}, data.path());
  close(lock);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.error,
            "kolvar: another kolvar run is at work in this directory (ZORB#.LCK is locked)\n");
  EXPECT_FALSE(std::filesystem::exists(data / "ZORB#.DAT"));
}

}  // namespace

namespace {

// A run started in the wrong directory says where it looked and leaves nothing there, not even
// its lock file.
TEST(ExitStatuses, KolvarWithoutZorbCnfLeavesNoFile) {
  for (const char* mode : {"", "/N", "/E"}) {
    SCOPED_TRACE(mode);
    TempDir data;
    std::vector<std::string> args;
    if (*mode != '\0') args.push_back(mode);
    testing_support::CapturedRun run =
        testing_support::runCapturingError(testing_support::program("kolvar"), args, data.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
  }
}

}  // namespace
