// The operator's typical day, twice: KOLVAR /N with program information typed on standard
// input, then VOSTRANE; the file area changes in between (a file added, one re-dated, one
// removed, one renamed). The second catalogue and both lists are checked byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::program;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// One day in the two forms the test needs: `when` is stamped on the files, and `yymmdd` is what
// the expected records and lists must show for it.
struct Day {
  std::time_t when;
  std::string yymmdd;
};

// Noon of the day `daysAgo` days before today, local time, and its YYMMDD.
Day daysAgo(int days) {
  std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  // The day may drop to zero or below here, as 3 - 90 = -87; mktime turns that into a real date
  // and writes it back into `local`, so the text must be formatted after that call.
  local.tm_mday -= days;
  local.tm_hour = 12;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Lets mktime work out daylight saving for the target day; today's flag could shift the hour for
  // a day 200 days back.
  local.tm_isdst = -1;
  std::time_t when = std::mktime(&local);
  char text[32];
  std::snprintf(text, sizeof text, "%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1,
                local.tm_mday);
  return {when, text};
}

// Builds the expected line independently of the programs: 20 columns of directory padded with
// dots, then 8+1+3+8+2+6+1 = 29 of name, size and date up to the colon, so information starts
// after column 49. `entry` must not exceed 20 characters, or the unsigned subtraction wraps.
std::string record(const std::string& entry, const std::string& base, const std::string& ext,
                   long size, const Day& day, const std::string& info) {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-8s.%-3s%8ld  %s:", base.c_str(), ext.c_str(), size,
                day.yymmdd.c_str());
  return entry + std::string(20 - entry.size(), '.') + columns + info;
}

void makeFile(const TempDir& dir, const std::string& name, long size, const Day& day) {
  writeFile(dir / name, std::string(static_cast<size_t>(size), 'x'));
  // Set after the write, which would otherwise leave the current time on the file.
  testing_support::setTime(dir / name, day.when);
}

const std::string kRule(79, '\xC4');
const std::string kHeading =
    "-Directory----------Filename--------Byte-YYMMDD--Programinformation------------";

TEST(TypicalDay, SecondRunCarriesInformationOverAndPublishesBothLists) {
  TempDir dir;
  Day recent = daysAgo(1);
  Day yesterdayButOne = daysAgo(2);
  Day old = daysAgo(90);
  Day older = daysAgo(200);
  makeFile(dir, "AREA/GAMES/chess.zip", 1000, old);
  makeFile(dir, "AREA/GAMES/TETRIS.EXE", 2000, older);
  makeFile(dir, "AREA/UTIL/README", 300, recent);
  makeFile(dir, "AREA/UTIL/old.txt", 40, older);
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "GAMES/", "UTIL/"}));
  writeFile(dir / "VOSTRANE.PAR",
            crlf({"# lists of the test BBS", "ALL.TXT", "0", "0", "All files", kHeading,
                  "NEW.TXT", "7", "New in the last", "days", "", "NH.TXT", "NE.TXT", "",
                  "# end"}));
  writeFile(dir / "NH.TXT", crlf({"New files:"}));
  writeFile(dir / "NE.TXT", crlf({"73"}));

  // One answer per record in catalogue order, not creation order: OLD comes before README.
  auto first = runProgram(program("kolvar"), {"/N"}, dir.path(), "Chess\nTetris\nOld one\nRead me\n");
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(runProgram(program("vostrane"), {}, dir.path()).status, 0);
  ASSERT_EQ(readFile(dir / "ZORB#.DAT"),
            crlf({record("GAMES/", "CHESS", "ZIP", 1000, old, "Chess"),
                  record("GAMES/", "TETRIS", "EXE", 2000, older, "Tetris"),
                  record("UTIL/", "OLD", "TXT", 40, older, "Old one"),
                  record("UTIL/", "README", "", 300, recent, "Read me"), ""}));

  // The area changes: a file added, one re-dated, one removed, one renamed.
  makeFile(dir, "AREA/UTIL/newtool.com", 5000, yesterdayButOne);
  // The date is part of a record's key, so the new one makes TETRIS a record without information,
  // and it is asked again.
  testing_support::setTime(dir / "AREA/GAMES/TETRIS.EXE", recent.when);
  std::filesystem::remove(dir / "AREA/UTIL/old.txt");
  // Renaming keeps size and modification time, so CHESS2 is expected with 1000 bytes and the old
  // date, but its new name needs a new answer.
  std::filesystem::rename(dir / "AREA/GAMES/chess.zip", dir / "AREA/GAMES/chess2.zip");

  // README is unchanged and keeps its text without a question, so these answers go to CHESS2 and
  // TETRIS.
  auto second = runProgram(program("kolvar"), {"/N"}, dir.path(), "Chess II\nTetris new\n");
  ASSERT_EQ(second.status, 0) << second.output;
  ASSERT_EQ(runProgram(program("vostrane"), {}, dir.path()).status, 0);

  // The input ends before the third question: Esc, so NEWTOOL.COM stays without information.
  std::vector<std::string> records = {
      record("GAMES/", "CHESS2", "ZIP", 1000, old, "Chess II"),
      record("GAMES/", "TETRIS", "EXE", 2000, recent, "Tetris new"),
      record("UTIL/", "NEWTOOL", "COM", 5000, yesterdayButOne, ""),
      record("UTIL/", "README", "", 300, recent, "Read me"),
  };
  // A copy takes the closing empty line, because the lists below reuse `records` without it.
  std::vector<std::string> catalogue = records;
  catalogue.push_back("");
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), crlf(catalogue));

  std::string date = daysAgo(0).yymmdd;
  std::vector<std::string> full = {"All files " + date, kRule, kHeading, kRule};
  full.insert(full.end(), records.begin(), records.end());
  full.push_back(kRule);
  // 1000 + 2000 + 5000 + 300 = 8300.
  full.push_back("          Total Files =  4  Total Byte =  8300  Date = " + date);
  EXPECT_EQ(readFile(dir / "ALL.TXT"), crlf(full));

  // Selection goes by file date: CHESS2, 90 days old, is left out although its name is new, which
  // leaves 2000 + 5000 + 300 = 7300 bytes. The texts of NH.TXT and NE.TXT enclose the list.
  EXPECT_EQ(readFile(dir / "NEW.TXT"),
            crlf({"New files:", "New in the last 7 days", kRule, kHeading, kRule, records[1],
                  records[2], records[3], kRule,
                  "          Total Files =  3  Total Byte =  7300  Date = " + date, "73"}));
}

}  // namespace
