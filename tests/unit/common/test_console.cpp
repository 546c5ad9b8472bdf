// The console operations on a test console: argument errors, cursor rules, keys.
#include <gtest/gtest.h>

#include <functional>

#include "common/console.h"
#include "common/program_frame.h"
#include "common/screen_model.h"

namespace {

class Console : public testing::Test {
 protected:
  // The keys have to be set before the console starts; TearDown ends it even when an ASSERT cut
  // the test short.
  void start(const Text& keys = "") {
    UseTestConsole(keys);
    StartConsole();
  }
  void TearDown() override { EndConsole(); }
};

// Both a missing error and a wrong code are reported under `what`, and the test goes on to the
// next bad argument.
void expectIllegal(const std::function<void()>& operation, const std::string& what) {
  try {
    operation();
    ADD_FAILURE() << what << " raised nothing";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code, ErrorCode::illegalFunctionCall) << what;
  }
}

TEST_F(Console, StartsBlankInLightGreyOnBlackWithWindow1To24) {
  start();
  const ScreenModel& screen = Screen();
  EXPECT_EQ(screen.rowText(1), Text(80, ' '));
  EXPECT_EQ(screen.currentForeground(), 7);
  EXPECT_EQ(screen.currentBackground(), 0);
  EXPECT_EQ(screen.windowTop(), 1);
  EXPECT_EQ(screen.windowBottom(), 24);
  EXPECT_EQ(CursorRow(), 1);
}

TEST_F(Console, BadArgumentsRaiseIllegalFunctionCallAndChangeNothing) {
  start();
  SetTextWindow(2, 21);
  MoveCursor(5, 7);
  // This is a copy, so the comparison after all the refused calls covers cells, cursor, colours
  // and window together, as far as the model's == does.
  const ScreenModel before = Screen();
  expectIllegal([] { MoveCursor(0, 1); }, "row 0");
  expectIllegal([] { MoveCursor(1, 1); }, "above the window");
  expectIllegal([] { MoveCursor(22, 1); }, "below the window");
  expectIllegal([] { MoveCursor(5, 0); }, "column 0");
  expectIllegal([] { MoveCursor(5, 81); }, "column 81");
  expectIllegal([] { MoveCursorToColumn(81); }, "column 81 alone");
  expectIllegal([] { SetTextWindow(0, 5); }, "window top 0");
  expectIllegal([] { SetTextWindow(6, 5); }, "window top below bottom");
  expectIllegal([] { SetTextWindow(1, 26); }, "window bottom 26");
  expectIllegal([] { SetColors(32, 0); }, "foreground 32");
  expectIllegal([] { SetColors(0, 16); }, "background 16");
  expectIllegal([] { SetColors(-1, 0); }, "foreground -1");
  EXPECT_TRUE(Screen() == before) << Screen().dump();
  // The highest values allowed must pass. Row 25 can be reached although the window ends at row
  // 21.
  MoveCursor(25, 80);
  SetTextWindow(25, 25);
  SetColors(31, 15);
  EXPECT_EQ(Screen().currentBackground(), 15);
}

TEST_F(Console, ColumnMoveAfterAFullRowKeepsTheRow) {
  start();
  MoveCursor(3, 1);
  ScreenPrintItem(Text(80, 'x'));
  EXPECT_EQ(CursorRow(), 4) << "in pending wrap the next character goes below";
  // The column move drops the pending wrap: the cursor goes to column 1 of row 3, which it had
  // filled, and not of row 4, so "y" replaces the first x.
  MoveCursorToColumn(1);
  ScreenPrintItem("y");
  EXPECT_EQ(Screen().rowText(3), "y" + Text(79, 'x'));
  EXPECT_EQ(Screen().rowText(4), Text(80, ' '));
}

TEST_F(Console, ClearScreenBlanksWindowAndRow25InTheCurrentPair) {
  start();
  MoveCursor(1, 1);
  ScreenPrintItem("title");
  MoveCursor(25, 1);
  ScreenPrintItem("status");
  SetTextWindow(2, 21);
  SetColors(14, 1);
  ClearScreen();
  // Rows 1 and 22 lie outside the window of 2 to 21: the title stays and row 22 keeps background
  // 0. Only row 25 is cleared along with the window.
  EXPECT_EQ(Screen().rowText(1).substr(0, 5), "title");
  EXPECT_EQ(Screen().rowText(25), Text(80, ' '));
  EXPECT_EQ(Screen().background(25, 1), 1);
  EXPECT_EQ(Screen().background(22, 1), 0);
  EXPECT_EQ(Screen().cursorRow(), 2);
}

TEST_F(Console, OutputAfterAChildProgramStartsInsideTheWindow) {
  start();
  MoveCursor(10, 5);
  SuspendConsole();
  ResumeConsole(false);
  EXPECT_EQ(Screen().cursorRow(), 10);
  EXPECT_EQ(Screen().cursorColumn(), 5);
  // Row 25 is outside the default window of 1 to 24, so the cursor comes back at the start of row
  // 24, while the status text stays. A cursor inside the window, as above, keeps its place.
  MoveCursor(25, 5);
  ScreenPrintItem("status");
  SuspendConsole();
  ResumeConsole(false);
  EXPECT_EQ(Screen().cursorRow(), 24);
  EXPECT_EQ(Screen().cursorColumn(), 1);
  EXPECT_EQ(Screen().rowText(25).substr(4, 6), "status");
}

TEST_F(Console, KeysComeThroughTheDecoderThenEscForever) {
  start(
      "a\x1b[B\x7f"
      "\xc3\xa9\n");
  EXPECT_FALSE(KeyInputEnded());
  EXPECT_EQ(PollKey(), "a");
  // The down arrow arrives as two bytes, the first of them zero, so the length has to be given: a
  // plain literal would end at once.
  EXPECT_EQ(WaitForKey(), Text("\0\x50", 2));
  EXPECT_EQ(PollKey(), "\b");
  // The two UTF-8 bytes of é become the single byte it has in code page 437.
  EXPECT_EQ(PollKey(), "\x82");
  EXPECT_EQ(WaitForKey(), "\r");
  EXPECT_EQ(WaitForKey(), "\x1b");
  EXPECT_TRUE(KeyInputEnded());
  EXPECT_EQ(PollKey(), "\x1b");
  // Once the keys have run out, both waits must return by themselves; a hang here would be the
  // failure.
  PauseOrKey(1);
  WaitReportKey();
}

TEST_F(Console, EveryStartBeginsABlankScreenAndTheTestKeysCarryOn) {
  UseTestConsole("kl");
  ScreenPrintItem("before the start");
  StartConsole();
  EXPECT_EQ(Screen().character(1, 1), ' ');
  EXPECT_EQ(PollKey(), "k");
  ScreenPrintItem("used");
  EndConsole();
  // The second start wipes the screen again but does not rewind the keys: "k" was used up before,
  // so "l" is next.
  StartConsole();
  EXPECT_EQ(Screen().character(1, 1), ' ');
  EXPECT_EQ(PollKey(), "l");
  EXPECT_EQ(PollKey(), "\x1b");
  EXPECT_TRUE(KeyInputEnded());
}

}  // namespace
