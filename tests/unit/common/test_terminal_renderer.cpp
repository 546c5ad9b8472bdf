// The renderer's bytes, played on a small model of a terminal and compared with the screen.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/cp437.h"
#include "common/screen_writer.h"
#include "common/terminal_renderer.h"

namespace {

// PC colour of each ANSI colour number.
constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Just the part of a terminal the renderer uses: cursor moves, colours, clearing, a scroll
// region and line feeds, UTF-8 text; a character that would wrap is a fault.
class FakeTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    int foreground = 7;  // PC colour 0-15, +16 blinking
    int background = 0;
  };

  FakeTerminal(long rows, long columns)
      : rows_(rows), columns_(columns), cells_(rows * columns), bottom_(rows) {}

  void play(const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (byte == 0x1b) {
        ASSERT_EQ(bytes.at(at + 1), '[') << "at " << at;
        std::size_t end = at + 2;
        while (!(bytes.at(end) >= 0x40 && bytes.at(end) <= 0x7e)) ++end;
        control(bytes.substr(at + 2, end - at - 2), bytes[end]);
        at = end + 1;
      } else if (byte == '\n') {
        lineFeed();
        ++at;
      } else if (byte == '\r') {
        column_ = 1;
        ++at;
      } else {
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        put(bytes.substr(at, length));
        at += length;
      }
    }
  }

  const Cell& cell(long row, long column) const {
    return cells_[(row - 1) * columns_ + column - 1];
  }
  long cursorRow() const { return row_; }
  long cursorColumn() const { return column_; }

 private:
  static std::vector<int> numbers(const std::string& params) {
    std::vector<int> values;
    int value = 0;
    bool any = false;
    for (const char c : params + ";") {
      if (c == ';') {
        values.push_back(any ? value : 0);
        value = 0;
        any = false;
      } else {
        value = value * 10 + (c - '0');
        any = true;
      }
    }
    return values;
  }

  void control(const std::string& params, char final) {
    const std::vector<int> values = numbers(params);
    if (final == 'H') {
      row_ = values[0] == 0 ? 1 : values[0];
      column_ = values.size() > 1 && values[1] != 0 ? values[1] : 1;
      ASSERT_LE(row_, rows_);
      ASSERT_LE(column_, columns_);
    } else if (final == 'm') {
      for (const int value : values) {
        if (value == 0) foreground_ = 7, background_ = 0, blink_ = false;
        if (value == 5) blink_ = true;
        if (value >= 30 && value <= 37) foreground_ = kPcColor[value - 30];
        if (value >= 90 && value <= 97) foreground_ = 8 + kPcColor[value - 90];
        if (value >= 40 && value <= 47) background_ = kPcColor[value - 40];
      }
    } else if (final == 'J') {
      ASSERT_EQ(values[0], 2);
      for (Cell& cell : cells_) cell = blank();
    } else if (final == 'r') {
      top_ = values[0] == 0 ? 1 : values[0];
      bottom_ = values.size() > 1 ? values[1] : rows_;
      row_ = 1;
      column_ = 1;
    } else {
      FAIL() << "unexpected control " << params << final;
    }
  }

  Cell blank() const { return Cell{" ", foreground_ + (blink_ ? 16 : 0), background_}; }

  void lineFeed() {
    column_ = 1;  // the terminal's output processing turns LF into CR LF
    if (row_ != bottom_) {
      row_ = std::min(row_ + 1, rows_);
      return;
    }
    for (long row = top_; row < bottom_; ++row) {
      for (long column = 1; column <= columns_; ++column) at(row, column) = at(row + 1, column);
    }
    for (long column = 1; column <= columns_; ++column) at(bottom_, column) = blank();
  }

  void put(const std::string& glyph) {
    ASSERT_LE(column_, columns_) << "a character would wrap at row " << row_;
    at(row_, column_) = Cell{glyph, foreground_ + (blink_ ? 16 : 0), background_};
    ++column_;
  }

  Cell& at(long row, long column) { return cells_[(row - 1) * columns_ + column - 1]; }

  long rows_, columns_;
  std::vector<Cell> cells_;
  long row_ = 1, column_ = 1;
  long top_ = 1, bottom_;
  int foreground_ = 7, background_ = 0;
  bool blink_ = false;
};

// Every cell of `screen` that fits the terminal looks on it as it should.
void expectShows(const FakeTerminal& terminal, const ScreenModel& screen, long rows, long columns,
                 const std::string& when) {
  for (long row = 1; row <= std::min(rows, kScreenRows); ++row) {
    for (long column = 1; column <= std::min(columns, kScreenColumns); ++column) {
      const FakeTerminal::Cell& shown = terminal.cell(row, column);
      const unsigned char character = screen.character(row, column);
      ASSERT_EQ(shown.glyph, Cp437Glyph(character))
          << when << " at " << row << "," << column << "\n"
          << screen.dump();
      ASSERT_EQ(shown.background, screen.background(row, column))
          << when << " at " << row << "," << column;
      if (character != ' ' && character != 0 && character != 255) {
        ASSERT_EQ(shown.foreground, screen.foreground(row, column))
            << when << " at " << row << "," << column;
      }
    }
  }
  if (rows >= kScreenRows && columns >= kScreenColumns) {
    EXPECT_EQ(terminal.cursorRow(), screen.cursorRow()) << when;
    EXPECT_EQ(terminal.cursorColumn(), std::min(screen.cursorColumn(), kScreenColumns)) << when;
  }
}

// A run of random screen operations, shown now and then, on terminals of several sizes.
TEST(TerminalRenderer, TerminalShowsTheScreenAfterEveryUpdate) {
  struct Size {
    long rows, columns;
  };
  for (const Size size : {Size{25, 80}, Size{30, 100}, Size{20, 60}}) {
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
        expectShows(terminal, screen, size.rows, size.columns, when);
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
