#pragma once
// Just the part of a terminal the renderer uses: cursor moves (to a place, forward), colours,
// clearing the screen or to the line's end (in the background selected), a scroll region and
// line feeds, UTF-8 text. Anything else, a place off the terminal and a character that would
// wrap are faults: the first one is kept and the rest of the bytes ignored.
#include <string>
#include <vector>

#include "common/screen_model.h"

class FakeTerminal {
 public:
  struct Cell {
    std::string glyph = " ";
    int foreground = 7;  // PC colour 0-15, +16 blinking
    int background = 0;
  };

  FakeTerminal(long rows, long columns);

  void play(const std::string& bytes);
  // The first fault met, or "".
  const std::string& fault() const { return fault_; }

  const Cell& cell(long row, long column) const {
    return cells_[(row - 1) * columns_ + column - 1];
  }
  long cursorRow() const { return row_; }
  long cursorColumn() const { return column_; }

 private:
  void control(const std::string& params, char final);
  Cell blank() const { return Cell{" ", foreground_ + (blink_ ? 16 : 0), background_}; }
  void lineFeed();
  void put(const std::string& glyph);
  Cell& at(long row, long column) { return cells_[(row - 1) * columns_ + column - 1]; }

  long rows_, columns_;
  std::vector<Cell> cells_;
  long row_ = 1, column_ = 1;
  long top_ = 1, bottom_;
  int foreground_ = 7, background_ = 0;
  bool blink_ = false;
  std::string fault_;
};

// "" when every cell of `screen` that the terminal shows (from screen cell (top + 1, left + 1)
// on, as far as the terminal and the screen reach) looks on it as it should; else where not.
std::string Mismatch(const FakeTerminal& terminal, const ScreenModel& screen, long rows,
                     long columns, long top = 0, long left = 0);
