// The cells and cursor of the 80x25 screen (1-based rows and columns).
#include "common/screen_model.h"

#include <algorithm>
#include <cstring>

#include "names/cp437.h"

// Holds the screen as three planes of cell parts and reaches each row through storedRow_, which
// starts as the identity and is only ever permuted. Reads and writes pass through index(), so a
// row's 80 cells are contiguous while neighbouring screen rows may be stored apart. Scrolling
// therefore reorders 25 small numbers instead of moving cells.
ScreenModel::ScreenModel() {
  const Cell blank;
  characters_.fill(blank.character);
  foregrounds_.fill(blank.foreground);
  backgrounds_.fill(blank.background);
  for (std::size_t row = 0; row < storedRow_.size(); ++row) {
    storedRow_[row] = static_cast<std::uint8_t>(row);
  }
}

Text ScreenModel::rowText(long row) const {
  const unsigned char* characters = rowCharacters(row);
  return Text(characters, characters + kScreenColumns);
}

// A run past column 80 would spill into whichever row is stored next, not the one below on screen.
void ScreenModel::fill(long row, long column, long count, Cell cell) {
  const long at = index(row, column);
  const auto size = static_cast<std::size_t>(count);
  std::memset(&characters_[at], cell.character, size);
  std::memset(&foregrounds_[at], cell.foreground, size);
  std::memset(&backgrounds_[at], cell.background, size);
}

void ScreenModel::putGlyphs(long row, long column, const unsigned char* glyphs, long count) {
  const long at = index(row, column);
  const auto size = static_cast<std::size_t>(count);
  const Cell pair = blankCell();
  std::memcpy(&characters_[at], glyphs, size);
  std::memset(&foregrounds_[at], pair.foreground, size);
  std::memset(&backgrounds_[at], pair.background, size);
  // An empty run keeps the earlier last glyph; 5 glyphs from column 10 set column 14.
  if (count > 0) {
    lastGlyphRow_ = row;
    lastGlyphColumn_ = column + count - 1;
  }
}

void ScreenModel::moveRowsUp(long top, long bottom, long count) {
  if (count <= 0 || count > bottom - top) return;
  if (lastGlyphRow_ >= top && lastGlyphRow_ <= bottom) {
    // With `top` 1 and `count` 1, a glyph on row 1 is forgotten and one on row 2 moves to 1.
    lastGlyphRow_ = lastGlyphRow_ - count >= top ? lastGlyphRow_ - count : 0;
  }
  const auto first = storedRow_.begin() + (top - 1);
  // Rotating keeps every stored row in use exactly once: for rows 1-24 and `count` 1, row 24 gets
  // row 1's old storage.
  std::rotate(first, first + count, storedRow_.begin() + bottom);
}

bool ScreenModel::operator==(const ScreenModel& other) const {
  for (long row = 1; row <= kScreenRows; ++row) {
    for (long column = 1; column <= kScreenColumns; ++column) {
      if (cell(row, column) != other.cell(row, column)) return false;
    }
  }
  // The last glyph's place is not compared.
  return cursorRow_ == other.cursorRow_ && cursorColumn_ == other.cursorColumn_ &&
         windowTop_ == other.windowTop_ && windowBottom_ == other.windowBottom_ &&
         foreground_ == other.foreground_ && background_ == other.background_;
}

std::string ScreenModel::dump() const {
  std::string lines;
  for (long row = 1; row <= kScreenRows; ++row) {
    for (long column = 1; column <= kScreenColumns; ++column) {
      lines += dos_names::cp437Glyph(character(row, column));
    }
    lines += '\n';
  }
  return lines;
}
