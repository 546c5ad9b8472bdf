// The directory scan of the built kolvar over a small file tree, standard output a pipe: the
// catalogue (or the scan file, where the run stops early) and the screen log byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kRule = [] {
  std::string rule;
  for (int i = 0; i < 79; ++i) rule += "\u2500";
  return rule;
}();
const std::string kHeading =
    "\n"
    "    Make ZORB#.DAT for prg ZORB Version 06* catalogue of the BBS file area\n"
    "-Directory----------Filename--------Byte-YYMMDD-------------------------------\n" +
    kRule + "\n";

// A file area under `dir`/AREA/ and a ZORB.CNF that names it as the prefix.
struct Area {
  TempDir dir;
  std::string prefix = dir.path() + "/AREA/";

  void file(const std::string& path, long size, int year, int month, int day) const {
    writeFile(prefix + path, std::string(static_cast<size_t>(size), 'x'));
    testing_support::setLocalTime(prefix + path, year, month, day, 13, 7);
  }
  void directoryList(const std::vector<std::string>& lines) const {
    writeFile(dir / "ZORB.CNF", crlf(lines));
  }
  std::string run(const std::vector<std::string>& args = {}, int status = 0) const {
    testing_support::RunResult result =
        testing_support::runProgram(testing_support::program("kolvar"), args, dir.path());
    EXPECT_EQ(result.status, status);
    return result.output;
  }
  // The run with its standard error in `dir`/stderr.txt, which the cause lines go to.
  std::string runForCause(const std::vector<std::string>& args, int status,
                          const std::string& kolvar = testing_support::program("kolvar"),
                          const std::vector<std::string>& environment = {}) const {
    std::vector<std::string> shellArgs{"-c", "exec \"$0\" \"$@\" 2>stderr.txt", kolvar};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    testing_support::RunResult result =
        testing_support::runProgram("/bin/sh", shellArgs, dir.path(), "", environment);
    EXPECT_EQ(result.status, status);
    return result.output;
  }
  std::string causes() const { return readFile(dir / "stderr.txt"); }
};

std::string record(const std::string& entry, const std::string& base, const std::string& ext,
                   long size, const std::string& yymmdd) {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-8s.%-3s%8ld  %s:", base.c_str(), ext.c_str(), size,
                yymmdd.c_str());
  return entry + std::string(entry.size() < 20 ? 20 - entry.size() : 0, '.') + columns;
}

std::string totalLine(long count) {
  return "    Total file =>  " + std::to_string(count) + "  in ZORB#.DAT\n\n";
}

// The log of the scan alone: up to the total line and the empty line after it.
std::string scanLog(const std::string& log) {
  size_t total = log.find(" in ZORB#.DAT\n\n");
  return total == std::string::npos ? log : log.substr(0, total + 15);
}

// One directory's part of the log: its screen lines, then the rule.
std::string directoryLog(const std::vector<std::string>& lines) {
  std::string log;
  for (const std::string& line : lines) log += line + "\n";
  return log + kRule + "\n";
}

TEST(Scan, ReadmeExampleGoesThroughToTheCatalogue) {
  Area area;
  area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  std::string log = area.run();
  const std::string readme = "GAMES/..............README  .TXT    1234  950914:";
  EXPECT_EQ(scanLog(log), kHeading + directoryLog({readme}) + totalLine(1));
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), crlf({readme, ""}));
  EXPECT_FALSE(std::filesystem::exists(area.dir / "ZORB#.TMP"));
  EXPECT_FALSE(std::filesystem::exists(area.dir / "BBSZORB.QAL"));
  EXPECT_NE(log.find(" ZORB#.DAT file OK!"), std::string::npos);
}

TEST(Scan, EveryDayOfTheMonthAndNoDirectoryLines) {
  Area area;
  std::vector<std::string> records;
  for (int day = 1; day <= 31; ++day) {
    char name[16], yymmdd[8];
    std::snprintf(name, sizeof name, "DAY%02d", day);
    std::snprintf(yymmdd, sizeof yymmdd, "9901%02d", day);
    area.file(std::string("GAMES/") + name + ".TXT", day * 100, 1999, 1, day);
    records.push_back(record("GAMES/", name, "TXT", day * 100, yymmdd));
  }
  area.file("GAMES/SUBDIR/INNER.TXT", 5, 1999, 1, 1);
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  std::string log = area.run();
  EXPECT_EQ(scanLog(log), kHeading + directoryLog(records) + totalLine(31));
  records.push_back("");
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), crlf(records));
}

// Comments, a " #" line that is an entry (here the reserved one, so the prefix stays entry 1),
// the empty entry that lists the prefix itself, an entry of exactly 20 characters, both
// separators, and directories that are empty or not there.
TEST(Scan, DirectoryListLinesAndDirectoriesWithoutFiles) {
  Area area;
  area.file("TOP.TXT", 7, 2000, 2, 29);
  area.file("ABCDEFGHIJKLMNOPQRS/X.DAT", 0, 2007, 12, 1);
  area.file("UTIL/TOOL.COM", 42, 1980, 1, 1);
  std::filesystem::create_directories(area.prefix + "EMPTY");
  area.directoryList({"# the directories of the BBS", " #", "#", area.prefix, "",
                      "ABCDEFGHIJKLMNOPQRS/", "UTIL\\", "EMPTY/", "MISSING/"});
  // The missing directory does not stop the run, but its exit status tells it, with the line.
  std::string log = area.runForCause({}, 1);
  EXPECT_EQ(readFile(area.dir / "stderr.txt"),
            "kolvar: ZORB.CNF line 9: directory \"MISSING/\" does not exist\n");
  const std::string top = record("", "TOP", "TXT", 7, "000229");
  const std::string x = record("ABCDEFGHIJKLMNOPQRS/", "X", "DAT", 0, "071201");
  const std::string tool = record("UTIL\\", "TOOL", "COM", 42, "800101");
  EXPECT_EQ(scanLog(log), kHeading + directoryLog({top}) + directoryLog({x}) +
                              directoryLog({tool}) +
                              directoryLog({" Directory \"EMPTY/\" has no matching files"}) +
                              directoryLog({" Directory \"MISSING/\" does not exist"}) +
                              totalLine(3));
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), crlf({top, x, tool, ""}));
}

// A ZORB.CNF written with LF line ends (or mixed) names the same directories as with CR LF.
TEST(Scan, DirectoryListWithLineFeedsAlone) {
  Area area;
  area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
  area.file("UTIL/TOOL.COM", 42, 1980, 1, 1);
  writeFile(area.dir / "ZORB.CNF", "reserved\n" + area.prefix + "\n# comment\nGAMES/\r\nUTIL/\n");
  area.run();
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"),
            crlf({record("GAMES/", "README", "TXT", 1234, "950914"),
                  record("UTIL/", "TOOL", "COM", 42, "800101"), ""}));
}

struct ListerCase {
  const char* name;
  const char* script;  // the "belkun" beside kolvar; none when empty
  const char* cause;   // "{prefix}" stands for the host path of the area
  // The mode of GAMES/ that closes it to the lister's account: 0311 may be entered but not
  // read, 0644 read but not entered, so that no entry can be examined. Open when unknown.
  std::filesystem::perms gamesMode = std::filesystem::perms::unknown;
};
void PrintTo(const ListerCase& c, std::ostream* out) { *out << c.name; }

class ListerFailure : public testing::TestWithParam<ListerCase> {};

// A copy of kolvar in bin/ with `belkun` beside it, the real lister followed by `script`, or
// none when `script` is empty.
std::string kolvarWithLister(const Area& area, const std::string& script,
                             const std::string& account = "") {
  std::filesystem::create_directory(area.dir / "bin");
  std::filesystem::copy_file(testing_support::program("kolvar"), area.dir / "bin/kolvar");
  if (!script.empty()) {
    writeFile(area.dir / "bin/belkun", "#!/bin/sh\n" + account + "\"" +
                                           testing_support::program("belkun") + "\" \"$@\"" +
                                           script);
    std::filesystem::permissions(area.dir / "bin/belkun", std::filesystem::perms::owner_all);
  }
  return area.dir / "bin/kolvar";
}

// A lister that cannot be started, ends with another exit status than 0 (here after half its
// listing) or is killed: the run ends on the error screen, names the lister run, and leaves the
// catalogue as it was.
TEST_P(ListerFailure, EndsOnTheErrorScreenWithTheCatalogueUntouched) {
  const ListerCase& c = GetParam();
  Area area;
  area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
  area.file("GAMES/ZIP.ZIP", 1, 1995, 9, 14);
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
  namespace fs = std::filesystem;
  std::string account;
  const bool closed = c.gamesMode != fs::perms::unknown;
  if (closed) {
    // Root reads every directory, so as root the lister runs as another account.
    if (geteuid() == 0) {
      if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
      account = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    fs::perms enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(area.dir.path(), fs::perms::owner_all | enter);
    fs::permissions(area.prefix, fs::perms::owner_all | enter);
    fs::permissions(area.prefix + "GAMES", c.gamesMode);
  }
  std::string log = area.runForCause({}, 1, kolvarWithLister(area, c.script, account),
                                     {"PATH=" + area.dir.path() + "/AREA"});
  if (closed) fs::permissions(area.prefix + "GAMES", fs::perms::owner_all);
  std::string cause = c.cause;
  if (std::size_t at = cause.find("{prefix}"); at != std::string::npos) {
    cause.replace(at, 8, area.prefix);
  }
  EXPECT_EQ(log, kHeading + "\n File not found !!\n");
  EXPECT_EQ(area.causes(), "kolvar: BELKUN " + area.prefix + "GAMES/*.* -N: " + cause + "\n");
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ListerFailure,
    testing::Values(ListerCase{"Missing", "",
                               "could not be started: BELKUN: no such program beside this one "
                               "or on PATH"},
                    ListerCase{"HalfListingAndExitStatus2", " | { read -r line; echo \"$line\"; }\nexit 2\n",
                               "ended with exit status 2"},
                    ListerCase{"Killed", "\nkill -9 $$\n", "was killed by signal 9"},
                    // Its own line is quoted in kolvar's, and reaches standard error only so.
                    ListerCase{"FullDisk", " >/dev/full\n",
                               "ended with exit status 2 (belkun: standard output: No space "
                               "left on device)"},
                    ListerCase{"UnreadableDirectory", "\n",
                               "ended with exit status 3 (belkun: {prefix}GAMES: Permission "
                               "denied)",
                               std::filesystem::perms(0311)},
                    // Not an empty directory: its files are there, only not to be examined.
                    ListerCase{"EntriesCannotBeExamined", "\n",
                               "ended with exit status 3 (belkun: {prefix}GAMES: Permission "
                               "denied)",
                               std::filesystem::perms(0644)}),
    [](const testing::TestParamInfo<ListerCase>& info) { return info.param.name; });

// A lister that writes another layout (four-digit years): its lines are no records of none, so
// the run ends on the error screen, naming the directory and quoting the line.
TEST(Scan, ListingLineInAnotherLayoutEndsOnTheErrorScreen) {
  Area area;
  area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
  const std::string line = "README   TXT     1234  14-09-1995  13:07";
  std::string log = area.runForCause(
      {}, 1, kolvarWithLister(area, " | /bin/sed 's/-\\([0-9][0-9]\\)  /-19\\1  /'\n"),
      {"PATH=" + area.dir.path() + "/AREA"});
  EXPECT_EQ(log, kHeading + " " + line + "\n\n File not found !!\n");
  EXPECT_EQ(area.causes(), "kolvar: ZORB.CNF line 3: the listing of \"GAMES/\" holds a line in "
                           "no known layout: \"" + line + "\"\n");
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
}

TEST(Scan, OnlyCommentsListNothing) {
  Area area;
  area.directoryList({"# nothing to catalogue yet", "#"});
  std::string log = area.run();
  EXPECT_EQ(scanLog(log), kHeading + totalLine(0));
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "\r\n");
}

// A ZORB.CNF cut to its title and prefix (a full disk, a wrong copy) while the catalogue holds
// records: the check and the run say so, the run fails and leaves every file with a text as it
// was, and once ZORB.CNF is whole again the texts are there.
TEST(Scan, DirectoryListCutToItsPrefixLeavesTheCatalogue) {
  Area area;
  area.file("GAMES/CHESS.ZIP", 29, 1995, 9, 14);
  const std::string chess = record("GAMES/", "CHESS", "ZIP", 29, "950914") + "Chess";
  const std::string catalogue = crlf({chess, ""});
  writeFile(area.dir / "ZORB#.DAT", catalogue);
  area.directoryList({"reserved", area.prefix});
  const std::string cause =
      "ZORB.CNF names no directory, but ZORB#.DAT holds 1 record (cut short?): ZORB#.DAT stays "
      "as it is until ZORB.CNF names directories again";
  testing_support::CapturedRun check = testing_support::runCapturingError(
      testing_support::program("kolvar"), {"--check"}, area.dir.path());
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.output, cause + "\nZORB.CNF: 1 problem\n");
  std::string log = area.runForCause({}, 1);
  EXPECT_EQ(scanLog(log), kHeading + totalLine(0));
  EXPECT_NE(log.find(" ZORB.CNF names no directory: ZORB#.DAT stays as it is\n\n File not "
                     "found !!"),
            std::string::npos)
      << log;
  EXPECT_EQ(area.causes(), "kolvar: " + cause + "\n");
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), catalogue);
  EXPECT_FALSE(std::filesystem::exists(area.dir / "ZORB#.OLD"));
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  area.run();
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), catalogue);
}

TEST(Scan, SizeBeyondEightColumnsIsLeftOut) {
  Area area;
  area.file("GAMES/SMALL.TXT", 1, 1995, 9, 14);
  for (auto [name, size] : {std::pair{"BIG.ISO", 100000000L}, std::pair{"MAX.ISO", 99999999L}}) {
    writeFile(area.prefix + "GAMES/" + name, "");
    std::filesystem::resize_file(area.prefix + "GAMES/" + name, size);
    testing_support::setLocalTime(area.prefix + "GAMES/" + name, 1995, 9, 14);
  }
  area.directoryList({"reserved", area.prefix, "GAMES/"});
  std::string log = area.run();
  const std::string max = record("GAMES/", "MAX", "ISO", 99999999, "950914");
  const std::string small = record("GAMES/", "SMALL", "TXT", 1, "950914");
  EXPECT_EQ(scanLog(log),
            kHeading +
                directoryLog({" Left out BIG.ISO in \"GAMES/\": its size does not fit 8 columns",
                              max, small}) +
                totalLine(2));
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), crlf({max, small, ""}));
}

// The listed names of the records of `catalogue` and of the files that `log` says were left
// out, with a "." between base and extension.
std::vector<std::string> recordNames(const std::string& catalogue) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + 32 <= catalogue.size(); at = catalogue.find('\n', at) + 1) {
    std::string base = catalogue.substr(at + 20, 8);
    std::string extension = catalogue.substr(at + 29, 3);
    base.erase(base.find_last_not_of(' ') + 1);
    extension.erase(extension.find_last_not_of(' ') + 1);
    names.push_back(base + "." + extension);
  }
  return names;
}
std::vector<std::string> leftOutNames(const std::string& log, const std::string& entry) {
  std::vector<std::string> names;
  const std::string start = " Left out ";
  const std::string end = " in \"" + entry + "\": came after 512 entries\n";
  for (std::size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
    const std::size_t name = at + start.size();
    if (log.compare(log.find(' ', name), end.size(), end) == 0) {
      names.push_back(log.substr(name, log.find(' ', name) - name));
    }
  }
  return names;
}

// Over 512 entries the 510 files that came first are catalogued and the screen names the
// others, which the lister and the run pick alike; later uploads push no file out.
TEST(Scan, OverTheTableTheFilesThatCameFirstAreCatalogued) {
  Area area;
  for (int number = 0; number < 600; ++number) {
    area.file("INCOMING/upload number " + std::to_string(number) + ".zip", 1, 1995, 9, 14);
  }
  area.directoryList({"reserved", area.prefix, "INCOMING/"});
  std::string log = area.run();
  const std::string catalogue = readFile(area.dir / "ZORB#.DAT");
  std::vector<std::string> names = recordNames(catalogue);
  EXPECT_EQ(names.size(), 510u);
  std::vector<std::string> leftOut = leftOutNames(log, "INCOMING/");
  EXPECT_EQ(leftOut.size(), 90u);
  names.insert(names.end(), leftOut.begin(), leftOut.end());
  std::ranges::sort(names);
  EXPECT_EQ(std::ranges::unique(names).begin(), names.end());

  for (int number = 0; number < 5; ++number) {
    area.file("INCOMING/new upload " + std::to_string(number) + ".zip", 1, 1995, 9, 14);
  }
  log = area.run();
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), catalogue);
  EXPECT_EQ(leftOutNames(log, "INCOMING/").size(), 95u);
}

// An entry of 21 characters passes when its directory has no file, and ends the run on the
// error screen at its first file: the scan file keeps what was written, nothing else changes.
TEST(Scan, EntryOfTwentyOneCharactersEndsOnTheErrorScreen) {
  Area area;
  area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
  area.file("FULL5678901234567890/A.TXT", 1, 1995, 9, 14);
  std::filesystem::create_directories(area.prefix + "EMPT5678901234567890");
  writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
  area.directoryList({"reserved", area.prefix, "GAMES/", "EMPT5678901234567890/",
                      "FULL5678901234567890/", "GAMES/"});
  std::string log = area.runForCause({"/N"}, 1);
  EXPECT_EQ(area.causes(), "kolvar: ZORB.CNF line 5: directory entry longer than 20 characters\n");
  const std::string readme = record("GAMES/", "README", "TXT", 1234, "950914");
  EXPECT_EQ(log, kHeading + directoryLog({readme}) +
                     directoryLog({" Directory \"EMPT5678901234567890/\" has no matching files"}) +
                     "\n File not found !!\n");
  EXPECT_EQ(readFile(area.dir / "ZORB#.TMP"), crlf({readme}));
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
}

// A scan file that cannot be written (a full disk) and a listing file that cannot be made or
// read (a directory of that name) end on the error screen; the catalogue stays as it was.
TEST(Scan, FileFailuresEndOnTheErrorScreen) {
  const std::string ending = "\n File not found !!\n";
  for (const char* failing : {"ZORB#.TMP", "BBSZORB.QAL"}) {
    SCOPED_TRACE(failing);
    Area area;
    area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
    area.directoryList({"reserved", area.prefix, "GAMES/"});
    writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
    if (std::string(failing) == "ZORB#.TMP") {
      std::filesystem::create_symlink("/dev/full", area.dir / failing);
    } else {
      std::filesystem::create_directory(area.dir / failing);
    }
    std::string log = area.run({}, 1);
    ASSERT_GE(log.size(), ending.size());
    EXPECT_EQ(log.substr(log.size() - ending.size()), ending);
    EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
  }
}

// A listing file that cannot be made is named in the cause, not taken for a missing lister;
// the file a link there leads to stays as it was, and no FIFO keeps the scan waiting. A shell
// named by COMSPEC would follow the link and wait on the FIFO: it is not started.
TEST(Scan, ListingFileThatCannotBeMadeIsTheCause) {
  struct {
    const char* name;
    void (*make)(const Area&);
    const char* cause;
  } cases[] = {
      {"a directory",
       [](const Area& a) { std::filesystem::create_directory(a.dir / "BBSZORB.QAL"); },
       "BBSZORB.QAL is a directory"},
      {"a symbolic link",
       [](const Area& a) {
         writeFile(a.dir / "precious.txt", "keep\r\n");
         std::filesystem::create_symlink("precious.txt", a.dir / "BBSZORB.QAL");
       },
       "BBSZORB.QAL is a symbolic link"},
      {"a hard link",
       [](const Area& a) {
         writeFile(a.dir / "precious.txt", "keep\r\n");
         std::filesystem::create_hard_link(a.dir / "precious.txt", a.dir / "BBSZORB.QAL");
       },
       "BBSZORB.QAL has 2 links"},
      {"a FIFO", [](const Area& a) { mkfifo((a.dir / "BBSZORB.QAL").c_str(), 0600); },
       "BBSZORB.QAL is a FIFO"},
  };
  for (const bool shell : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (shell ? " for a shell" : ""));
      Area area;
      area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
      area.directoryList({"reserved", area.prefix, "GAMES/"});
      writeFile(area.dir / "shell", "#!/bin/sh\necho ran >SHELL.RAN\n");
      std::filesystem::permissions(area.dir / "shell", std::filesystem::perms::owner_all);
      c.make(area);
      const std::vector<std::string> comspec = {"COMSPEC=" + area.dir / "shell"};
      area.runForCause({}, 1, testing_support::program("kolvar"),
                       shell ? comspec : std::vector<std::string>{});
      EXPECT_EQ(area.causes(), "kolvar: BELKUN " + area.prefix +
                                   "GAMES/*.* -N: could not be started: " + c.cause + "\n");
      EXPECT_FALSE(std::filesystem::exists(area.dir / "SHELL.RAN"));
      if (std::filesystem::exists(area.dir / "precious.txt")) {
        EXPECT_EQ(readFile(area.dir / "precious.txt"), "keep\r\n");
      }
    }
  }
}

// The lister command is split at blanks and redirected at ">": a directory whose path holds
// either is not listed, and the run ends before the catalogue is touched.
TEST(Scan, PathWithCommandCharactersEndsOnTheErrorScreen) {
  struct Case {
    std::string entry;
    std::string character;  // as the cause names the first of them
  };
  const Case cases[] = {
      {"GAMES/ >HACKED ", "a blank"}, {"GAMES/>HACKED", "\">\""}, {"MY GAMES/", "a blank"}};
  for (const Case& c : cases) {
    const std::string& entry = c.entry;
    SCOPED_TRACE(entry);
    Area area;
    area.file("GAMES/README.TXT", 1234, 1995, 9, 14);
    area.file("MY GAMES/README.TXT", 1234, 1995, 9, 14);
    writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
    area.directoryList({"# the file area", "reserved", area.prefix, entry});
    std::string log = area.runForCause({}, 1);
    EXPECT_EQ(area.causes(), "kolvar: ZORB.CNF line 4: the path of directory entry \"" + entry +
                                 "\" holds " + c.character + "\n");
    EXPECT_EQ(log, kHeading + " Directory \"" + entry + "\" not listed: its path holds " +
                       c.character + "\n\n File not found !!\n");
    EXPECT_FALSE(std::filesystem::exists(area.dir / "HACKED"));
    EXPECT_EQ(readFile(area.dir / "ZORB#.TMP"), "");
    EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
  }
}

// A control byte of an entry reaches the terminal escaped, neither in the cause line nor on the
// screen raw: this one would set the terminal's title.
TEST(Scan, ControlBytesOfAnEntryAreShownEscaped) {
  Area area;
  area.directoryList({"reserved", area.prefix, "GAMES\x1b]2;PWNED\a/"});
  std::string log = area.runForCause({}, 1);
  EXPECT_EQ(area.causes(), "kolvar: ZORB.CNF line 3: the path of directory entry "
                           "\"GAMES\\x1b]2;PWNED\\x07/\" holds the control character \\x1b\n");
  // The screen shows ESC as its glyph and rings the bell; the line wraps at 80 columns.
  EXPECT_EQ(log, kHeading +
                     " Directory \"GAMES\u2190]2;PWNED/\" not listed: its path holds the control "
                     "character \\x\n1b\n\n File not found !!\n");
}

// Room for 106 entries: the cause names the line of the 107th (a comment is no entry).
TEST(Scan, MoreThan106EntriesAreRefused) {
  Area area;
  std::vector<std::string> lines{"# the BBS", "reserved", area.prefix};
  for (int i = 0; i < 105; ++i) lines.push_back("D" + std::to_string(i) + "/");
  area.directoryList(lines);
  writeFile(area.dir / "ZORB#.DAT", "old catalogue\r\n");
  std::string log = area.runForCause({}, 1);
  EXPECT_EQ(log, " ZORB.CNF has more than 106 entries: room for 104 directories only\n\n"
                 " File not found !!\n");
  EXPECT_EQ(area.causes(),
            "kolvar: ZORB.CNF line 108: more than 106 entries, room for 104 directories only\n");
  EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), "old catalogue\r\n");
}

// 2500 records go on to the merge; one more stops the run after the total line.
TEST(Scan, LimitOf2500Records) {
  for (long count : {2500L, 2501L}) {
    SCOPED_TRACE(count);
    Area area;
    std::vector<std::string> lines{"reserved", area.prefix};
    std::vector<std::string> records;
    for (long i = 0; i < count; ++i) {
      std::string entry = "D" + std::to_string(i < 2500 ? i / 500 : 4) + "/";
      if (i % 500 == 0 && i < 2500) lines.push_back(entry);
      char base[24];
      std::snprintf(base, sizeof base, "F%04ld", i);
      area.file(entry + base + ".TXT", 0, 2001, 1, 1);
      records.push_back(record(entry, base, "TXT", 0, "010101"));
    }
    area.directoryList(lines);
    std::string log = area.runForCause({}, count == 2500 ? 0 : 1);
    std::string expected = kHeading;
    for (size_t i = 0; i < records.size(); ++i) {
      expected += records[i] + "\n";
      if ((i + 1) % 500 == 0 && i + 1 < 2500) expected += kRule + "\n";
    }
    expected += kRule + "\n" + totalLine(count);
    if (count == 2500) {
      EXPECT_EQ(scanLog(log), expected);
      records.push_back("");
      EXPECT_EQ(readFile(area.dir / "ZORB#.DAT"), crlf(records));
    } else {
      EXPECT_EQ(log, expected + " Sorry to many File for this program MAX 2500 !\n");
      EXPECT_EQ(area.causes(),
                "kolvar: 2501 files in the directories of ZORB.CNF, more than the 2500 a "
                "catalogue holds\n");
      EXPECT_EQ(readFile(area.dir / "ZORB#.TMP"), crlf(records));
      EXPECT_FALSE(std::filesystem::exists(area.dir / "ZORB#.DAT"));
    }
  }
}

}  // namespace
