// The screen of a whole run, in-process on the test console: frame rows, the two text
// windows, and where each error screen stands.
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/publisher/publisher_run.h"

namespace {

using publisher_test::row;
using publisher_test::runIn;
using testing_support::crlf;
using testing_support::TempDir;
using testing_support::writeFile;

using Lines = std::vector<std::string>;

// The rule is one character shorter than a row and the frame is not. Rule rows therefore go
// through row(), which adds the blank in column 80, while frame rows are compared as they are.
const Text kRule(79, '\xC4');
const Text kFrame(80, '\xCD');
// Dated in 2049, after any today the tests meet, so it is always new.
const Text kRecord = "GAMES\\..............TETRIS  .EXE   12345  491231:Falling blocks";

// A directory with all the files a complete run needs, and the parameter values that name them. A
// test changes values or files first and then calls run(), because VOSTRANE.PAR is written only
// there.
struct Board {
  TempDir dir;
  Lines values = {"ALL.TXT", "GH.TXT", "GE.TXT", " All files", "HEADING", "NEW.TXT", "7",
                  "New of the last", "days", "", "NH.TXT", "NE.TXT", ""};

  Board() {
    writeFile(dir / "GH.TXT", crlf({"Great header"}));
    writeFile(dir / "GE.TXT", crlf({"Great end"}));
    writeFile(dir / "NH.TXT", crlf({"New header"}));
    writeFile(dir / "NE.TXT", crlf({"New end"}));
    writeFile(dir / "ZORB#.DAT", crlf({kRecord, ""}));
  }
  // Stands for "not run yet"; the runs in these tests end with 0, 1 or 2.
  int status = -1;
  // Adds a comment line after the thirteen values, since the last line of the parameter file is
  // not used and the list directory would be lost without it.
  const ScreenModel& run() {
    writeFile(dir / "VOSTRANE.PAR", crlf(values) + crlf({"#"}));
    runIn(dir, [this] { status = runVostrane(); });
    return Screen();
  }
};

// Uses the listDate that the run has set, so it must be called after run(). Taking it from there
// keeps the test independent of the day it runs on.
Text totalsRow(const char* numbers) {
  return row(Text(12, ' ') + " Total Files = " + numbers + " Date = " + listDate);
}

void expectRows(const ScreenModel& screen, long first, const Lines& rows) {
  // The index is added to the first row, so the rows must be given from top to bottom without
  // gaps, blank ones included.
  for (size_t index = 0; index < rows.size(); ++index) {
    EXPECT_EQ(screen.rowText(first + index), rows[index]) << "row " << first + index << "\n"
                                                          << screen.dump();
  }
}

void expectFrameRow(const ScreenModel& screen, long rowNumber, const Text& name) {
  // The name is laid over the bar from column 15 on, and the bar goes on right after it to column
  // 80. Colours are read at both ends of the row, so the bar has to be coloured over its full
  // width.
  Text text = kFrame.substr(0, 14) + " Make file : " + name;
  EXPECT_EQ(screen.rowText(rowNumber), text + kFrame.substr(text.size())) << screen.dump();
  EXPECT_EQ(screen.foreground(rowNumber, 1), 14);
  EXPECT_EQ(screen.background(rowNumber, 80), 5);
}

TEST(Screens, FrameAndBothWindows) {
  Board board;
  const ScreenModel& screen = board.run();
  expectFrameRow(screen, 1, "ALL.TXT");
  // Ten rows fill the first window, rows 2 to 11: header text, title with date, heading between
  // two rules, the record, a rule, totals, end text and one blank row.
  expectRows(screen, 2,
             {row("Great header"), row(" All files " + listDate), row(kRule), row("HEADING"),
              row(kRule), row(kRecord),
              row(kRule), totalsRow(" 1  Total Byte =  12345 "), row("Great end"), row("")});
  expectFrameRow(screen, 12, "NEW.TXT");
  // The title of the second list is put together from three parameters: 8, then the days value 7,
  // then 9, giving "New of the last 7 days".
  expectRows(screen, 13,
             {row("New header"), row("New of the last 7 days"), row(kRule), row("HEADING"),
              row(kRule), row(kRecord),
              row(kRule), totalsRow(" 1  Total Byte =  12345 "), row("New end"), row("")});
  EXPECT_EQ(screen.rowText(23), kFrame);
  EXPECT_EQ(screen.rowText(24).substr(0, 31), "         VOSTRANE  Version 1.0 ");
  EXPECT_EQ(screen.foreground(24, 10), 14);
  EXPECT_EQ(screen.background(24, 10), 5);
  EXPECT_EQ(screen.foreground(2, 1), 14);   // full list in yellow on black
  EXPECT_EQ(screen.foreground(13, 1), 15);  // new-files list in white on black
  // The text window of the second list is still set when the run ends, but the colours are back to
  // 7 on 0.
  EXPECT_EQ(screen.windowTop(), 13);
  EXPECT_EQ(screen.windowBottom(), 22);
  EXPECT_EQ(screen.currentForeground(), 7);
  EXPECT_EQ(screen.currentBackground(), 0);
  EXPECT_EQ(board.status, 0);
}

TEST(Screens, WithoutNewListTheWindowReachesRow21) {
  Board board;
  // Index 6 is the days value. With "0" there is no second list, so the first window grows from
  // 2-11 to 2-21 and no frame row is drawn at 12.
  board.values[6] = "0";
  const ScreenModel& screen = board.run();
  EXPECT_EQ(screen.windowTop(), 2);
  EXPECT_EQ(screen.windowBottom(), 21);
  EXPECT_EQ(screen.rowText(12), row("")) << screen.dump();
  EXPECT_EQ(screen.rowText(22), row(""));
  EXPECT_EQ(screen.rowText(23), kFrame);
}

TEST(Screens, ErrorScreensStandAtTheTopOfTheirWindow) {
  // Each change works on a complete board, so it is the only reason for the failure. The first row
  // tells which list failed: 2 for the full list, 13 for the new-files list. For the new-files
  // header "0" does not mean "no text"; it is looked up as a file name like any other.
  struct {
    const char* name;
    void (*change)(Board&);
    long firstRow;
    Lines rows;
  } cases[] = {
      {"missing header text", [](Board& b) { b.values[1] = "gone.txt"; }, 2,
       {row(" Can't find file gone.txt"), row(""), row("")}},
      {"missing catalogue",
       [](Board& b) { std::filesystem::remove(b.dir / "ZORB#.DAT"); }, 2,
       {row(" Can't find file 'ZORB#.DAT' "), row(""), row(" Run KOLVAR  program first!"),
        row("")}},
      {"list directory missing", [](Board& b) { b.values[12] = "NOWHERE\\"; }, 2,
       {row(" Disk write ERROR !!"), row("")}},
      {"missing new header", [](Board& b) { b.values[10] = "0"; }, 13,
       {row(" Can't find file 0"), row(""), row("")}},
      {"missing new end text", [](Board& b) { b.values[11] = "NE2.TXT"; }, 13,
       {row(" Can't find file NE2.TXT"), row(""), row("")}},
      {"missing great end text, then the new list",
       [](Board& b) { b.values[2] = "GE2.TXT"; }, 2,
       {row(" Can't find file GE2.TXT"), row(""), row(""), row("")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    c.change(board);
    const ScreenModel& screen = board.run();
    // The blank rows in the table belong to the expectation: they show that nothing is printed
    // under the message. In the last case the new-files list still follows, in its own window.
    expectRows(screen, c.firstRow, c.rows);
    EXPECT_EQ(screen.foreground(c.firstRow, 2), 14);
    EXPECT_EQ(screen.background(c.firstRow, 2), 0);
    EXPECT_EQ(screen.rowText(1).substr(0, 14), kFrame.substr(0, 14));
    EXPECT_EQ(screen.currentForeground(), 7);
    EXPECT_EQ(board.status, 1);  // also when the run went on after the screen
  }
}

// After the full list's end-text screen any failure is fatal: the report, not a second screen,
// and the run ends without restoring the colours.
TEST(Screens, SecondFailureEndsWithTheFatalReport) {
  // Two files are missing: the end text of the full list, which shows its screen and lets the run
  // go on, and then the header text of the new-files list.
  Board board;
  board.values[2] = "GE2.TXT";
  board.values[10] = "NH2.TXT";
  // Capturing has to start before the run, because the fatal report goes to standard output and
  // not to the screen model.
  testing::internal::CaptureStdout();
  const ScreenModel& screen = board.run();
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("\r\nFile not found in module VOSTRANE"), std::string::npos) << output;
  expectRows(screen, 2, {row(" Can't find file GE2.TXT"), row("")});
  expectFrameRow(screen, 12, "NEW.TXT");
  // The second window is already open when its header text fails, so its frame row is drawn but
  // its first rows stay blank. The colours remain 15 on 0, those of the new-files list.
  expectRows(screen, 13, {row(""), row("")});
  EXPECT_EQ(screen.currentForeground(), 15);
  EXPECT_EQ(screen.currentBackground(), 0);
  // 2 marks the fatal end; a run that only showed an error screen gives 1.
  EXPECT_EQ(board.status, 2);
}

}  // namespace
