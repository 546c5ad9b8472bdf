// The cells and cursor of the 80x25 screen (1-based rows and columns).
#include "common/screen_model.h"

#include <algorithm>

#include "common/cp437.h"

ScreenModel::ScreenModel() {
  cells_.fill(Cell{});
  for (std::size_t row = 0; row < storedRow_.size(); ++row) {
    storedRow_[row] = static_cast<std::uint8_t>(row);
  }
}

Text ScreenModel::rowText(long row) const {
  Text bytes(kScreenColumns, ' ');
  const Cell* cells = rowCells(row);
  for (long column = 0; column < kScreenColumns; ++column) {
    bytes[column] = static_cast<char>(cells[column].character);
  }
  return bytes;
}

void ScreenModel::moveRowsUp(long top, long bottom, long count) {
  if (count <= 0 || count > bottom - top) return;
  const auto first = storedRow_.begin() + (top - 1);
  std::rotate(first, first + count, storedRow_.begin() + bottom);
}

bool ScreenModel::operator==(const ScreenModel& other) const {
  for (long row = 1; row <= kScreenRows; ++row) {
    if (!std::equal(rowCells(row), rowCells(row) + kScreenColumns, other.rowCells(row))) {
      return false;
    }
  }
  return cursorRow_ == other.cursorRow_ && cursorColumn_ == other.cursorColumn_ &&
         windowTop_ == other.windowTop_ && windowBottom_ == other.windowBottom_ &&
         foreground_ == other.foreground_ && background_ == other.background_;
}

std::string ScreenModel::dump() const {
  std::string lines;
  for (long row = 1; row <= kScreenRows; ++row) {
    for (long column = 1; column <= kScreenColumns; ++column) {
      lines += Cp437Glyph(character(row, column));
    }
    lines += '\n';
  }
  return lines;
}
