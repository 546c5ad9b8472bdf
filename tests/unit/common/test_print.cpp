/*
 * Checks the text that print statements leave in a file and on the test console, and the errors
 * raised for channels that cannot be written. The file tests share channel 1, so each closes its
 * files before it ends.
 */
#include "common/print.h"

#include <gtest/gtest.h>

#include "common/console.h"
#include "common/program_frame.h"
#include "common/screen_model.h"
#include "tests/support/test_support.h"
#include "tests/unit/common/raised_by.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const Channel kList{1};

TEST(PrintStatement, StatementsWithoutLineEndContinueTheLineInAFile) {
  TempDir dir;
  OpenFile(dir / "list.txt", kList, FileMode::output);
  // A number brings its sign place and a blank after it: "= ", " 2500 " and " Total" join with two
  // blanks on either side of 2500. The line stays open for the next statement.
  PrintStatement(kList, {"          Total Files = ", 2500.0f, " Total Byte = ", 12345678.0f},
                 LineEnd::none);
  PrintStatement(kList, {" Date = ", "03-05-2026"});
  PrintStatement(kList, {-3.0f, 0.5f, "x"});
  // With no items, only the CR LF is written.
  PrintStatement(kList, {}, LineEnd::wanted);
  WriteText(kList, "no line end", LineEnd::none);
  CloseFiles();
  EXPECT_EQ(readFile(dir / "list.txt"),
            "          Total Files =  2500  Total Byte =  1.234568E+07  Date = 03-05-2026\r\n"
            "-3  .5 x\r\n"
            "\r\n"
            "no line end");
}

TEST(PrintStatement, WrongChannelsRaise) {
  TempDir dir;
  writeFile(dir / "in.txt", "x\r\n");
  OpenFile(dir / "in.txt", kList, FileMode::input);
  EXPECT_EQ(raisedBy([] { WriteText(kList, "x"); }), ErrorCode::badFileMode);
  // Channel 2 was not opened here.
  EXPECT_EQ(raisedBy([] { PrintStatement(Channel{2}, {"x"}); }), ErrorCode::badFileNameOrNumber);
  EXPECT_EQ(raisedBy([] { PrintStatement(Channel{0}, {"x"}); }), ErrorCode::badFileNameOrNumber);
  CloseFiles();
}

TEST(PrintStatement, OnTheScreenNumbersCarryTheirBlankAndLineEndsMoveDown) {
  UseTestConsole("");
  StartConsole();
  PrintStatement({"Files:", 12.0f, "!"}, LineEnd::none);
  PrintStatement({" more"});
  WriteText("next row");
  EXPECT_EQ(Screen().rowText(1).substr(0, 16), "Files: 12 ! more");
  EXPECT_EQ(Screen().rowText(2).substr(0, 8), "next row");
  // Rows count from 1, and two line ends have moved the cursor down from row 1.
  EXPECT_EQ(Screen().cursorRow(), 3);
  EndConsole();
}

}  // namespace
