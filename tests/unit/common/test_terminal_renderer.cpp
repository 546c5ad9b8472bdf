// The renderer's bytes, played on a small model of a terminal and compared with the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/screen_writer.h"
#include "common/terminal_renderer.h"
#include "names/cp437.h"
#include "tests/support/fake_terminal.h"

namespace {

// The terminal shows every cell of the screen its view takes in, and the cursor in its place
// (at the view's edge when the cursor is outside it); at full size the view is the picture.
void expectShows(const FakeTerminal& terminal, const ScreenModel& screen,
                 const TerminalPicture& picture, long rows, long columns, const std::string& when) {
  const ScreenView view = picture.view;
  ASSERT_EQ(terminal.fault(), "") << when;
  ASSERT_EQ(Mismatch(terminal, screen, rows, columns, view.top, view.left), "") << when;
  if (rows >= kScreenRows) {
    ASSERT_EQ(view.top, 0) << when;
  }
  if (columns >= kScreenColumns) {
    ASSERT_EQ(view.left, 0) << when;
  }
  const long shownRows = std::min(rows, kScreenRows);
  const long shownColumns = std::min(columns, kScreenColumns);
  EXPECT_EQ(terminal.cursorRow(), std::clamp(screen.cursorRow() - view.top, 1L, shownRows)) << when;
  EXPECT_EQ(terminal.cursorColumn(),
            std::clamp(std::min(screen.cursorColumn(), kScreenColumns) - view.left, 1L, shownColumns))
      << when;
}

// A run of random screen operations, shown now and then, on terminals of several sizes.
TEST(TerminalRenderer, TerminalShowsTheScreenAfterEveryUpdate) {
  struct Size {
    long rows, columns;
  };
  for (const Size size : {Size{25, 80}, Size{30, 100}, Size{20, 60}, Size{24, 80}, Size{25, 79},
                          Size{5, 30}, Size{1, 1}}) {
    std::mt19937 random(1234);
    ScreenModel screen;
    TerminalPicture picture;
    FakeTerminal terminal(size.rows, size.columns);
    terminal.play(RenderStart(picture));
    for (int step = 0; step < 3000; ++step) {
      const unsigned choice = random() % 100;
      if (choice < 50) {
        Text item(random() % 30, 'a');
        for (char& byte : item) byte = static_cast<char>(32 + random() % 224);
        WriteItem(screen, item, nullptr);
      } else if (choice < 80) {
        LineEnd(screen, nullptr);
      } else if (choice < 88) {
        screen.setColors(static_cast<int>(random() % 32), static_cast<int>(random() % 16));
      } else if (choice < 92) {
        const long top = 1 + static_cast<long>(random() % 20);
        screen.setWindow(top, top + static_cast<long>(random() % (26 - top)));
        screen.placeCursor(top, 1);
      } else if (choice < 94) {
        ClearWindow(screen, ClearedRows::windowAndRow25, nullptr);
      } else {
        const std::string when = std::to_string(size.rows) + "x" + std::to_string(size.columns) +
                                 " step " + std::to_string(step);
        terminal.play(RenderUpdate(picture, screen, size.rows, size.columns));
        expectShows(terminal, screen, picture, size.rows, size.columns, when);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(TerminalRenderer, SendsNothingWhenNothingChanged) {
  ScreenModel screen;
  TerminalPicture picture;
  RenderStart(picture);
  WriteItem(screen, "hello", nullptr);
  EXPECT_NE(RenderUpdate(picture, screen, 25, 80), "");
  EXPECT_EQ(RenderUpdate(picture, screen, 25, 80), "");
  screen.setColors(14, 1);
  ClearWindow(screen, ClearedRows::window, nullptr);
  screen.setColors(7, 1);
  EXPECT_EQ(RenderUpdate(picture, screen, 25, 80).find('\xe2'), std::string::npos);
  ClearWindow(screen, ClearedRows::window, nullptr);
  EXPECT_EQ(RenderUpdate(picture, screen, 25, 80), "")
      << "blanks of another foreground on the same background look the same";
}

TEST(TerminalRenderer, ColoursAsAnsiSequences) {
  struct Case {
    int foreground, background;
    const char* sequence;
  };
  const Case cases[] = {
      {7, 0, "\x1b[0;37;40m"},    {14, 1, "\x1b[0;93;44m"}, {15, 1, "\x1b[0;97;44m"},
      {31, 5, "\x1b[0;5;97;45m"}, {14, 5, "\x1b[0;93;45m"}, {4, 14, "\x1b[0;31;43m"},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    TerminalPicture picture;
    RenderStart(picture);
    picture.foreground = -1;
    screen.setColors(c.foreground, c.background);
    WriteItem(screen, "x", nullptr);
    EXPECT_NE(RenderUpdate(picture, screen, 25, 80).find(c.sequence), std::string::npos)
        << c.foreground << " on " << c.background;
  }
}

TEST(TerminalRenderer, ScrollingAWindowScrollsTheTerminalRows) {
  ScreenModel screen;
  TerminalPicture picture;
  RenderStart(picture);
  screen.setWindow(5, 14);
  screen.placeCursor(5, 1);
  for (int line = 1; line <= 10; ++line) {
    WriteItem(screen, Text(60, static_cast<char>('a' + line)), nullptr);
    LineEnd(screen, nullptr);
  }
  RenderUpdate(picture, screen, 25, 80);
  WriteItem(screen, Text(60, 'z'), nullptr);
  LineEnd(screen, nullptr);
  const std::string update = RenderUpdate(picture, screen, 25, 80);
  EXPECT_NE(update.find("\x1b[5;14r"), std::string::npos);
  EXPECT_LT(update.size(), 200u) << "one new line, not ten redrawn";
}

// Rows that differ in a few cells each, as a list of numbered files does: drawing them in place
// after a scroll costs a cursor move for each row, scrolling them costs the new row.
TEST(TerminalRenderer, ScrollsWhenThatSendsFewerBytesThoughMoreCellsDiffer) {
  ScreenModel screen;
  TerminalPicture picture;
  RenderStart(picture);
  auto record = [&](int number) {
    WriteItem(screen, "software/...........TOOL_~" + std::to_string(10 + number) +
                          ".TXT       3  261225:Tool " + std::to_string(10 + number), nullptr);
    LineEnd(screen, nullptr);
  };
  for (int number = 0; number < 30; ++number) record(number);
  RenderUpdate(picture, screen, 25, 80);
  record(30);
  const std::string update = RenderUpdate(picture, screen, 25, 80);
  EXPECT_NE(update.find("\x1b[1;24r"), std::string::npos) << "the rows scroll";
  EXPECT_LT(update.size(), 100u);
}

// The rows that hold text all stay in sight: the cursor goes to the line below the last of
// them, and only a picture that reaches the terminal's last row makes it scroll.
TEST(TerminalRenderer, EndLeavesTheCursorBelowTheLastRowWithTextInDefaultColours) {
  struct Case {
    long textRow;  // 0: a blank picture
    long rows;
    const char* bytes;
  };
  const Case cases[] = {
      {0, 25, "\x1b[0m\x1b[1H\x1b[J"},    {3, 25, "\x1b[0m\x1b[4H\x1b[J"},
      {24, 25, "\x1b[0m\x1b[25H\x1b[J"},  {25, 25, "\x1b[0m\x1b[25H\r\n"},
      {25, 40, "\x1b[0m\x1b[26H\x1b[J"},  {20, 20, "\x1b[0m\x1b[20H\r\n"},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.setColors(14, 1);
    ClearWindow(screen, ClearedRows::windowAndRow25, nullptr);  // coloured blanks are no text
    if (c.textRow > 0) {
      screen.placeCursor(c.textRow, 80);
      WriteItem(screen, "x", nullptr);
    }
    TerminalPicture picture;
    RenderStart(picture);
    RenderUpdate(picture, screen, c.rows, 80);
    EXPECT_EQ(HandBackBytes(picture, c.rows), c.bytes) << c.textRow << " of " << c.rows;
    EXPECT_EQ(RenderEnd(picture, c.rows), c.bytes) << c.textRow << " of " << c.rows;
    EXPECT_EQ(picture.cursorRow, 0) << "the cursor is unknown afterwards";
  }
}

}  // namespace
