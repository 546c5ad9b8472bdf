// The help, closing and error screens on the screen model, with kolvar run in-process in a
// fresh directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "catalog/kolvar.h"
#include "common/console.h"
#include "common/screen_model.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::TempDir;
using testing_support::writeFile;

// The rule fills 79 columns and leaves column 80 blank, which makes a full row of 80 as rowText
// gives it.
const Text kDoubleRule = Text(79, '\xCD') + " ";

// The text may have at most 80 characters: the count is unsigned, and a longer text would wrap it
// round to a huge number of blanks.
Text padded(const Text& text) { return text + Text(80 - text.size(), ' '); }

// Runs kolvar with `tail` in `directory`, the keys `keys` on the test console.
void runIn(const TempDir& directory, const char* tail, const Text& keys = "",
           int expectedStatus = 0) {
  // The current directory belongs to the whole process and kolvar finds its files there, so it is
  // put back at the end. The status is checked with EXPECT, not ASSERT, so that a wrong one does
  // not return early and skip that step.
  std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(directory.path());
  UseTestConsole(keys);
  std::vector<const char*> argv{"kolvar"};
  // A null tail leaves argc at 1, a run without arguments; an empty string would still count as
  // one.
  if (tail != nullptr) argv.push_back(tail);
  EXPECT_EQ(runKolvar(static_cast<int>(argv.size()), argv.data()), expectedStatus);
  std::filesystem::current_path(saved);
}

// An ASSERT in a helper leaves only the helper: the first wrong cell ends the row with one message
// instead of up to 160, and the caller goes on with its next row.
void expectRowColors(const ScreenModel& screen, long row, int foreground, int background) {
  for (long column = 1; column <= 80; ++column) {
    ASSERT_EQ(screen.foreground(row, column), foreground) << "row " << row << " col " << column;
    ASSERT_EQ(screen.background(row, column), background) << "row " << row << " col " << column;
  }
}

// The tail as typed: leading blanks and small letters still select the clearing (answered Y,
// it deletes the catalogue), a trailing blank does not (the scan then stops at the missing
// ZORB.CNF).
TEST(RunScreens, TypedTailSelectsTheMode) {
  const std::pair<const char*, bool> cases[] = {{"  /k", true}, {"/K ", false}, {"/x", false}};
  for (const auto& [tail, clearing] : cases) {
    SCOPED_TRACE(tail);
    TempDir directory;
    writeFile(directory / "ZORB#.DAT", "kept\r\n");
    // All three runs get the key Y, so a tail that wrongly selected the clearing would delete the
    // file and be noticed.
    runIn(directory, tail, "Y", clearing ? 0 : 1);
    EXPECT_EQ(std::filesystem::exists(directory / "ZORB#.DAT"), !clearing);
    EXPECT_EQ(Screen().dump().find(" File not found !!") == std::string::npos, clearing)
        << Screen().dump();
  }
}

TEST(RunScreens, HelpThenClosingScreenDirectlyBelow) {
  TempDir directory;
  runIn(directory, "/i");
  const ScreenModel& screen = Screen();
  SCOPED_TRACE(screen.dump());
  const Text rows[] = {
      kDoubleRule,
      padded(" This program make information for YAPP files in KELBRIN"),
      padded(" Cmd>ZORB prg*(enter)"),
      padded(" Edit ZORB#.CNF file for your system"),
      padded(" Put KOLVAR.EXE program at KELBRIN dir"),
      padded(" Put BELKUN.EXE program at KELBRIN dir"),
      padded(" Put ZORB.EXE program at Directory \\PG and set SERVER +ZORB"),
  };
  for (long row = 1; row <= 7; ++row) EXPECT_EQ(screen.rowText(row), rows[row - 1]) << row;
  EXPECT_NE(screen.rowText(8), Text(80, ' '));  // the sign-off line
  EXPECT_EQ(screen.rowText(9), kDoubleRule);
  EXPECT_EQ(screen.rowText(10).substr(0, 32), " KOLVAR Version 6.0 for KELBRIN ");
  EXPECT_EQ(screen.rowText(11), padded(" KOLVAR /N /E /I /K  Type KOLVAR /I for Help info "));
  EXPECT_EQ(screen.rowText(12), kDoubleRule);
  EXPECT_EQ(screen.rowText(13), Text(80, ' '));
  for (long row = 1; row <= 25; ++row) expectRowColors(screen, row, 14, 1);
  // With a wrap pending, column 80 of row 13 is filled and the cursor still counts as on that row;
  // only the next character would go to row 14. The current colours are back at 7 on 0 while the
  // painted cells keep 14 on 1.
  EXPECT_EQ(screen.cursorRow(), 13);
  EXPECT_TRUE(screen.pendingWrap());
  EXPECT_EQ(screen.currentForeground(), 7);
  EXPECT_EQ(screen.currentBackground(), 0);
}

TEST(RunScreens, ClosingScreenOfAScanEndsOnRow24) {
  TempDir directory;
  // The scanned directory holds nothing but its own ZORB.CNF, and the catalogue left at the end is
  // a single empty line.
  writeFile(directory / "ZORB.CNF", crlf({"reserved", directory.path() + "/"}));
  runIn(directory, nullptr);
  const ScreenModel& screen = Screen();
  SCOPED_TRACE(screen.dump());
  // The block takes five rows here, one more than after the help, because the line on ZORB#.DAT
  // stands before the lower rule.
  EXPECT_EQ(screen.rowText(19), kDoubleRule);
  EXPECT_EQ(screen.rowText(20).substr(0, 32), " KOLVAR Version 6.0 for KELBRIN ");
  EXPECT_EQ(screen.rowText(21), padded(" KOLVAR /N /E /I /K  Type KOLVAR /I for Help info "));
  EXPECT_EQ(screen.rowText(22), padded(" ZORB#.DAT file OK! "));
  EXPECT_EQ(screen.rowText(23), kDoubleRule);
  EXPECT_EQ(screen.rowText(24), Text(80, ' '));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.currentForeground(), 7);
  EXPECT_FALSE(std::filesystem::exists(directory / "ZORB#.TMP"));
  EXPECT_EQ(testing_support::readFile(directory / "ZORB#.DAT"), "\r\n");
}

// Without a catalogue, Y ends on the fatal error report before the screen is cleared: the
// question stands as shown, in the colours of its last line.
TEST(RunScreens, ClearingQuestionScreen) {
  TempDir directory;
  runIn(directory, "/K", "y", 2);
  const ScreenModel& screen = Screen();
  SCOPED_TRACE(screen.dump());
  const Text question = " Do you like to  DELETE  all Programinformation in ZORB#.DAT ?";
  EXPECT_EQ(screen.rowText(12), padded(Text(9, ' ') + question));
  EXPECT_EQ(screen.rowText(14), padded(Text(23, ' ') + " Cmd> (Y)es or (N)o ?"));
  // The question starts after 9 blanks and 16 of its characters come before " DELETE ", so the
  // word with its two blanks takes columns 9 + 16 + 1 = 26 to 33.
  for (long column = 1; column <= 80; ++column) {
    bool deleteWord = column >= 26 && column <= 33;  // " DELETE "
    EXPECT_EQ(screen.foreground(12, column), deleteWord ? 31 : 15) << column;
    EXPECT_EQ(screen.background(12, column), deleteWord ? 5 : 1) << column;
  }
  for (long row : {1L, 13L, 25L}) expectRowColors(screen, row, 15, 1);
  EXPECT_EQ(screen.cursorRow(), 15);
  EXPECT_EQ(screen.currentForeground(), 15);
  EXPECT_EQ(screen.currentBackground(), 1);
}

// After Y the closing screen follows in the clearing's colours, from row 24.
TEST(RunScreens, ClosingScreenAfterClearingIsWhiteOnBlue) {
  TempDir directory;
  writeFile(directory / "ZORB#.DAT", "kept\r\n");
  runIn(directory, "/K", "Y");
  const ScreenModel& screen = Screen();
  SCOPED_TRACE(screen.dump());
  EXPECT_EQ(screen.rowText(22), padded(" ZORB#.DAT file OK! "));
  for (long row = 1; row <= 25; ++row) expectRowColors(screen, row, 15, 1);
  EXPECT_FALSE(std::filesystem::exists(directory / "ZORB#.DAT"));
}

struct ErrorCase {
  const char* name;
  Text directoryList;  // empty: no ZORB.CNF at all
  bool tooManyLines;
};

TEST(RunScreens, ErrorScreenWhenTheDirectoryListFails) {
  Text tooMany;
  for (int i = 0; i < 107; ++i) tooMany += "GAMES/\r\n";
  const ErrorCase cases[] = {
      {"missing ZORB.CNF", "", false},
      {"107 entries", tooMany, true},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir directory;
    writeFile(directory / "ZORB#.DAT", "kept\r\n");
    // The empty list must not be written: an empty ZORB.CNF would be a different case from a
    // missing one.
    if (!c.directoryList.empty()) writeFile(directory / "ZORB.CNF", c.directoryList);
    runIn(directory, "/N", "", 1);
    const ScreenModel& screen = Screen();
    SCOPED_TRACE(screen.dump());
    long row = 1;
    if (c.tooManyLines) {
      EXPECT_EQ(screen.rowText(row++).substr(0, 18), " ZORB.CNF has more");
    }
    EXPECT_EQ(screen.rowText(row++), Text(80, ' '));
    EXPECT_EQ(screen.rowText(row++), padded(" File not found !!  "));
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.currentForeground(), 7);
    EXPECT_EQ(screen.currentBackground(), 0);
    // A failed run leaves no half-made scan behind and the earlier catalogue byte for byte as it
    // was.
    EXPECT_FALSE(std::filesystem::exists(directory / "ZORB#.TMP"));
    EXPECT_EQ(testing_support::readFile(directory / "ZORB#.DAT"), "kept\r\n");
  }
}

}  // namespace
