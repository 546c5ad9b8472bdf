// The view of a small terminal onto the picture, following the cursor and the last glyph.
#include "common/screen_view.h"

#include <algorithm>

namespace {

// The offset on one axis of `size` cells out of `extent` that shows `cursor` and `glyph`
// (0: none), moved as little as it takes from `offset`.
long follow(long offset, long size, long extent, long cursor, long glyph) {
  if (size >= extent) return 0;
  auto keep = [&](long position) {
    if (position <= offset) offset = position - 1;
    if (position > offset + size) offset = position - size;
  };
  if (glyph == 0) {
    keep(cursor);
  } else if (std::max(cursor, glyph) - std::min(cursor, glyph) < size) {
    keep(std::max(cursor, glyph));
    keep(std::min(cursor, glyph));
  } else {
    keep(glyph);
  }
  return std::clamp(offset, 0L, extent - size);
}

}  // namespace

ScreenView FollowOutput(ScreenView previous, const ScreenModel& screen, long rows, long columns) {
  const long glyphRow = screen.lastGlyphRow();
  // The cell after the last glyph too, where writing goes on: a field that ends in column 79
  // keeps its place in view while its last character is typed.
  const long glyphColumn = glyphRow > 0 ? std::min(screen.lastGlyphColumn() + 1, kScreenColumns) : 0;
  return ScreenView{
      follow(previous.top, rows, kScreenRows, screen.cursorRow(), glyphRow),
      follow(previous.left, columns, kScreenColumns, std::min(screen.cursorColumn(), kScreenColumns),
             glyphColumn),
  };
}
