// The cells and cursor of the 80x25 screen (1-based rows and columns).
#include "common/screen_model.h"

#include "common/cp437.h"

ScreenModel::ScreenModel() { cells_.fill(Cell{}); }

Text ScreenModel::rowText(long row) const {
  Text bytes;
  for (long column = 1; column <= kScreenColumns; ++column) {
    bytes += static_cast<char>(character(row, column));
  }
  return bytes;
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
