#pragma once
// The 80x25 text screen as the programs see it: cells of a code page 437 byte and a colour
// pair, the cursor, the text window and the pending wrap. Rows and columns are 1-based; the
// cursor column is 81 while a wrap is pending. No I/O: the writer (screen_writer.h) applies the
// rules of output to it, the renderer and the log show it.
#include <array>
#include <cstdint>
#include <string>

#include "common/text.h"

inline constexpr long kScreenRows = 25;
inline constexpr long kScreenColumns = 80;

struct Cell {
  unsigned char character = ' ';
  unsigned char foreground = 7;  // 0-31, 16-31 blinking
  unsigned char background = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  // The screen at program start: blank, 7 on 0, window 1-24, cursor at (1, 1).
  ScreenModel();

  unsigned char character(long row, long column) const { return characters_[index(row, column)]; }
  int foreground(long row, long column) const { return foregrounds_[index(row, column)]; }
  int background(long row, long column) const { return backgrounds_[index(row, column)]; }
  Cell cell(long row, long column) const {
    const long at = index(row, column);
    return Cell{characters_[at], foregrounds_[at], backgrounds_[at]};
  }
  void setCell(long row, long column, Cell cell) { fill(row, column, 1, cell); }
  // The 80 bytes of `row`.
  Text rowText(long row) const;
  // The 80 bytes of `row`, left to right.
  const unsigned char* rowCharacters(long row) const { return &characters_[index(row, 1)]; }

  long cursorRow() const { return cursorRow_; }
  long cursorColumn() const { return cursorColumn_; }
  bool pendingWrap() const { return cursorColumn_ > kScreenColumns; }
  long windowTop() const { return windowTop_; }
  long windowBottom() const { return windowBottom_; }
  // The pair for characters, clearing and scrolling: foreground 0-31, background 0-15 as set.
  int currentForeground() const { return foreground_; }
  int currentBackground() const { return background_; }
  // A blank in the current pair, as clearing and scrolling leave it.
  Cell blankCell() const {
    return Cell{' ', static_cast<unsigned char>(foreground_),
                static_cast<unsigned char>(background_ & 7)};
  }
  // `count` cells of `row` from `column` on become `cell`; they stay inside the row.
  void fill(long row, long column, long count, Cell cell);
  // `count` glyphs from `column` on, in the current pair; they stay inside the row.
  void putGlyphs(long row, long column, const unsigned char* glyphs, long count);
  // The cell of the last glyph put since it was forgotten (row 0: none); it moves with the rows
  // when they scroll. What was written last is what a smaller terminal keeps in view.
  long lastGlyphRow() const { return lastGlyphRow_; }
  long lastGlyphColumn() const { return lastGlyphColumn_; }
  void forgetLastGlyph() { lastGlyphRow_ = 0; }

  // `column` 1-81 (81: pending wrap); the writer keeps them inside the screen.
  void placeCursor(long row, long column) {
    cursorRow_ = row;
    cursorColumn_ = column;
  }
  void setWindow(long top, long bottom) {
    windowTop_ = top;
    windowBottom_ = bottom;
  }
  void setColors(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
  }

  // Rows top+`count`..`bottom` move up by `count` rows in one block: the rows are renumbered,
  // no cell is copied. The last `count` rows of the band then hold what its first rows held;
  // the caller blanks them. A last glyph that leaves the band is forgotten.
  void moveRowsUp(long top, long bottom, long count);

  // 25 lines of 80 characters in UTF-8, each ended by "\n", for test failure messages.
  std::string dump() const;

  // Same cells on every row, same cursor, window and pair (however the rows are stored).
  bool operator==(const ScreenModel& other) const;

 private:
  long index(long row, long column) const {
    return static_cast<long>(storedRow_[static_cast<std::size_t>(row - 1)]) * kScreenColumns +
           (column - 1);
  }
  // One plane for each part of a cell, so that a run of glyphs or a blanked row is a block
  // copy or fill of each.
  std::array<unsigned char, kScreenRows * kScreenColumns> characters_;
  std::array<unsigned char, kScreenRows * kScreenColumns> foregrounds_;
  std::array<unsigned char, kScreenRows * kScreenColumns> backgrounds_;
  // Where each screen row's cells are stored in the planes: scrolling renumbers the rows.
  std::array<std::uint8_t, kScreenRows> storedRow_;
  long cursorRow_ = 1;
  long cursorColumn_ = 1;
  long lastGlyphRow_ = 0;
  long lastGlyphColumn_ = 0;
  long windowTop_ = 1;
  long windowBottom_ = 24;
  int foreground_ = 7;
  int background_ = 0;
};
