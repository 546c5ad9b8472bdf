// The cells and cursor of the 80x25 screen (1-based rows and columns).
#include "common/screen_model.h"

#include <algorithm>

#include "common/cp437.h"

ScreenModel::ScreenModel() { cells_.fill(Cell{}); }

Text ScreenModel::rowText(long row) const {
  Text bytes;
  for (long column = 1; column <= kScreenColumns; ++column) {
    bytes += static_cast<char>(character(row, column));
  }
  return bytes;
}

void ScreenModel::moveRowsUp(long top, long bottom, long count) {
  if (count <= 0 || count > bottom - top) return;
  const auto first = cells_.begin() + index(top + count, 1);
  const auto last = cells_.begin() + index(bottom, kScreenColumns) + 1;
  std::copy(first, last, cells_.begin() + index(top, 1));
}

Cell ScreenModel::blankCell() const {
  return Cell{' ', static_cast<unsigned char>(foreground_),
              static_cast<unsigned char>(background_ & 7)};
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
