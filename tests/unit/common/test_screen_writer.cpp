// The output rules of the 80x25 screen, on the model directly.
#include <gtest/gtest.h>

#include "common/screen_writer.h"

namespace {

ScreenModel screenAtRow(long row) {
  ScreenModel screen;
  screen.placeCursor(row, 1);
  return screen;
}

// Rows `first`..`last` hold "row N" in column 1.
void labelRows(ScreenModel& screen, long first, long last) {
  // The cursor is placed for each row instead of using line ends, which would scroll the window at
  // row 24. A test that needs a window of its own sets it after this call.
  for (long row = first; row <= last; ++row) {
    screen.placeCursor(row, 1);
    WriteItem(screen, "row " + std::to_string(row), nullptr);
  }
}

Text rowStart(const ScreenModel& screen, long row) {
  const Text text = screen.rowText(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(ScreenWriter, EightyCharactersLeaveAPendingWrapAndOneLineEndMakesNoEmptyRow) {
  ScreenModel screen = screenAtRow(3);
  WriteItem(screen, Text(80, 'x'), nullptr);
  EXPECT_TRUE(screen.pendingWrap());
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 81);
  EXPECT_EQ(NextCharacterRow(screen), 4);
  // Uses up the pending wrap: the cursor goes to row 4, not to row 5.
  LineEnd(screen, nullptr);
  WriteItem(screen, "y", nullptr);
  EXPECT_EQ(screen.character(4, 1), 'y') << screen.dump();
  EXPECT_EQ(rowStart(screen, 3), Text(80, 'x'));
}

TEST(ScreenWriter, CharacterFromPendingWrapGoesToTheNextRow) {
  ScreenModel screen = screenAtRow(3);
  WriteItem(screen, Text(80, 'x'), nullptr);
  WriteByte(screen, 'y', nullptr);
  EXPECT_EQ(screen.character(4, 1), 'y');
  EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(ScreenWriter, ItemThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    long column;
    long length;
    long row;  // where the item's first byte lands
    long start;
  };
  // The room is 81 minus the column: 6 at column 75, 0 in a pending wrap. At column 1 an item is
  // never moved down, so 100 bytes fill row 1 and put 20 on row 2.
  const Case cases[] = {
      {75, 6, 1, 75},  // exactly the room left
      {75, 7, 2, 1},   // one too many
      {1, 100, 1, 1},  // from column 1 a long item wraps across rows
      {81, 1, 2, 1},   // pending wrap: no room at all
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    if (c.column == 81) {
      WriteItem(screen, Text(80, '-'), nullptr);
    } else {
      screen.placeCursor(1, c.column);
    }
    WriteItem(screen, Text(static_cast<std::size_t>(c.length), 'i'), nullptr);
    EXPECT_EQ(screen.character(c.row, c.start), 'i') << "column " << c.column << "\n"
                                                     << screen.dump();
    if (c.start > 1) {
      EXPECT_NE(screen.character(c.row, c.start - 1), 'i');
    }
  }
  ScreenModel pending;
  WriteItem(pending, Text(80, '-'), nullptr);
  // No bytes against no room: zero is not more than zero, so the rule for items that do not fit
  // does not act.
  WriteItem(pending, "", nullptr);
  EXPECT_TRUE(pending.pendingWrap()) << "an empty item makes no line end";
}

TEST(ScreenWriter, RuleWithLineEndOnRow24ScrollsRows1To24AndLeavesRow25) {
  ScreenModel screen;
  labelRows(screen, 1, 25);
  screen.placeCursor(24, 1);
  // 79 glyphs leave the cursor at column 80 with no pending wrap, so the scroll comes from the
  // line end alone.
  WriteItem(screen, Text(79, '\xC4'), nullptr);
  LineEnd(screen, nullptr);
  EXPECT_EQ(rowStart(screen, 1), "row 2");
  EXPECT_EQ(rowStart(screen, 23), Text(79, '\xC4'));
  EXPECT_EQ(rowStart(screen, 24), "");
  EXPECT_EQ(rowStart(screen, 25), "row 25");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenWriter, LineEndsScrollOnlyTheTextWindow) {
  // Each window must leave a row above and a row below it, because the checks read the labels at
  // top - 1 and bottom + 1.
  struct Case {
    long top, bottom, from;
  };
  // Windows of the programs, a line end on the window's bottom row and one on row 25.
  for (const Case c : {Case{2, 21, 21}, Case{13, 22, 22}, Case{13, 22, 25}}) {
    ScreenModel screen;
    labelRows(screen, 1, 25);
    screen.setWindow(c.top, c.bottom);
    // From row 25 the line end scrolls the window too, and the cursor comes back to the window's
    // bottom row.
    screen.placeCursor(c.from, 1);
    LineEnd(screen, nullptr);
    const std::string where = std::to_string(c.top) + "-" + std::to_string(c.bottom);
    EXPECT_EQ(rowStart(screen, c.top - 1), "row " + std::to_string(c.top - 1)) << where;
    EXPECT_EQ(rowStart(screen, c.top), "row " + std::to_string(c.top + 1)) << where;
    EXPECT_EQ(rowStart(screen, c.bottom), "") << where;
    EXPECT_EQ(rowStart(screen, c.bottom + 1), "row " + std::to_string(c.bottom + 1)) << where;
    EXPECT_EQ(rowStart(screen, 25), "row 25") << where;
    EXPECT_EQ(screen.cursorRow(), c.bottom) << where;
  }
}

TEST(ScreenWriter, ScrolledInRowAndClearingTakeTheCurrentPair) {
  ScreenModel screen;
  screen.setColors(31, 13);
  screen.placeCursor(24, 1);
  WriteItem(screen, "A", nullptr);
  EXPECT_EQ(screen.foreground(24, 1), 31);
  EXPECT_EQ(screen.background(24, 1), 5) << "background 13 shows as 5";
  // Changed before the scroll so that the two pairs can be told apart: the moved A keeps 31 on 5,
  // while the blank row that comes in at 24 takes background 1.
  screen.setColors(14, 1);
  LineEnd(screen, nullptr);
  EXPECT_EQ(screen.foreground(23, 1), 31) << "scrolling keeps the colours of moved cells";
  EXPECT_EQ(screen.background(24, 80), 1);
  screen.setColors(7, 2);
  ClearWindow(screen, ClearedRows::windowAndRow25, nullptr);
  EXPECT_EQ(screen.background(1, 1), 2);
  EXPECT_EQ(screen.background(25, 80), 2);
}

TEST(ScreenWriter, ClearingWindow2To21LeavesTheRowsOutsideIt) {
  ScreenModel screen;
  labelRows(screen, 1, 25);
  screen.setWindow(2, 21);
  // Row 25 is cleared although it lies outside the window 2-21; rows 22 to 24 lie between and keep
  // their labels.
  ClearWindow(screen, ClearedRows::windowAndRow25, nullptr);
  EXPECT_EQ(rowStart(screen, 1), "row 1");
  EXPECT_EQ(rowStart(screen, 2), "");
  EXPECT_EQ(rowStart(screen, 21), "");
  for (long row = 22; row <= 24; ++row)
    EXPECT_EQ(rowStart(screen, row), "row " + std::to_string(row));
  EXPECT_EQ(rowStart(screen, 25), "");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(ScreenWriter, ControlCodes) {
  struct Case {
    const char* name;
    long row, column;  // start, inside window 5-10
    unsigned char code;
    long endRow, endColumn;
  };
  // Tab stops are at columns 1, 9, 17 and so on. From column 80 a tab leaves a pending wrap; from
  // a pending wrap it first goes to row 7 and then to column 9. A move left from a pending wrap
  // counts from column 80, hence 79. The four cursor moves stop at the edges of the row and the
  // window, without wrapping or scrolling.
  const Case cases[] = {
      {"tab from column 1", 6, 1, 9, 6, 9},
      {"tab from column 8", 6, 8, 9, 6, 9},
      {"tab from column 9", 6, 9, 9, 6, 17},
      {"tab from column 80", 6, 80, 9, 6, 81},
      {"tab from pending wrap", 6, 81, 9, 7, 9},
      {"line feed", 6, 40, 10, 7, 1},
      {"carriage return", 6, 40, 13, 7, 1},
      {"home", 8, 40, 11, 5, 1},
      {"clear", 8, 40, 12, 5, 1},
      {"right", 6, 40, 28, 6, 41},
      {"right at column 80", 6, 80, 28, 6, 80},
      {"left", 6, 40, 29, 6, 39},
      {"left at column 1", 6, 1, 29, 6, 1},
      {"left from pending wrap", 6, 81, 29, 6, 79},
      {"up", 6, 40, 30, 5, 40},
      {"up at the window's top", 5, 40, 30, 5, 40},
      {"down", 6, 40, 31, 7, 40},
      {"down at the window's bottom", 10, 40, 31, 10, 40},
      {"bell", 6, 40, 7, 6, 40},
      {"glyph of code 1", 6, 40, 1, 6, 41},
      {"glyph of code 27", 6, 40, 27, 6, 41},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.setWindow(5, 10);
    screen.placeCursor(c.row, c.column);
    const bool bell = WriteByte(screen, c.code, nullptr);
    EXPECT_EQ(screen.cursorRow(), c.endRow) << c.name;
    EXPECT_EQ(screen.cursorColumn(), c.endColumn) << c.name;
    EXPECT_EQ(bell, c.code == 7) << c.name;
  }
}

TEST(ScreenWriter, FormFeedBlanksTheWindowOnlyAndTabWritesBlanks) {
  ScreenModel screen;
  labelRows(screen, 1, 25);
  screen.setWindow(5, 10);
  screen.placeCursor(7, 1);
  WriteItem(screen, "\x0c", nullptr);
  EXPECT_EQ(rowStart(screen, 4), "row 4");
  EXPECT_EQ(rowStart(screen, 7), "");
  EXPECT_EQ(rowStart(screen, 25), "row 25");
  // The form feed left the cursor at row 5, column 1, so this text lands on the window's top row.
  WriteItem(screen, "a\tb", nullptr);
  EXPECT_EQ(rowStart(screen, 5), "a       b");
}

TEST(ScreenWriter, CursorPlacesInsideTheWindowOrOnRow25) {
  ScreenModel screen;
  screen.setWindow(2, 21);
  struct Case {
    long row, column;
    bool valid;
  };
  // Column 81 is refused as a place to go, although the model itself can hold it as a pending
  // wrap.
  const Case cases[] = {{2, 1, true},  {21, 80, true}, {25, 1, true},  {0, 1, false},
                        {1, 1, false}, {22, 1, false}, {24, 1, false}, {26, 1, false},
                        {5, 0, false}, {5, 81, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CursorPlaceValid(screen, c.row, c.column), c.valid) << c.row << "," << c.column;
  }
}

TEST(ScreenWriter, NextCharacterRowInPendingWrap) {
  struct Case {
    long row;
    long expected;
  };
  // Window 5-10: below the row, on the window's bottom row, and on row 25.
  for (const Case c : {Case{6, 7}, Case{10, 10}, Case{25, 10}}) {
    // A wrap from row 6 goes to row 7. From row 10 the window would scroll, so the character still
    // lands on row 10; from row 25 it goes to the window's bottom row.
    ScreenModel screen;
    screen.setWindow(5, 10);
    screen.placeCursor(c.row, 81);
    EXPECT_EQ(NextCharacterRow(screen), c.expected) << "row " << c.row;
    // At column 80 one place is left, so the character stays on the cursor's row, row 25 included.
    screen.placeCursor(c.row, 80);
    EXPECT_EQ(NextCharacterRow(screen), c.row);
  }
}

}  // namespace
