// Which part of the picture a small terminal shows: the view follows the cursor and the last
// glyph, moving no more than it must.
#include <gtest/gtest.h>

#include "common/screen_view.h"
#include "common/screen_writer.h"

namespace {

TEST(ScreenView, FollowsTheCursorAndTheLastGlyph) {
  struct Case {
    const char* what;
    long rows, columns;
    // A view holds how many rows and columns are hidden above and to the left: {3, 20} on 20x60
    // shows rows 4 to 23 and columns 21 to 80.
    ScreenView previous;
    long glyphRow, glyphColumn, glyphs;  // glyphRow 0: none written
    long cursorRow, cursorColumn;
    ScreenView view;
  };
  // The cell after the last glyph is kept in sight too: the field's 30 glyphs end at column 79,
  // but the left offset is 20, not 19, so that column 80 shows. When the last glyph and the cursor
  // cannot both fit, the glyph decides: with one row, glyph row 10 gives offset 9 though the
  // cursor is on row 11.
  const Case cases[] = {
      {"80x25 shows the picture", 25, 80, {0, 0}, 22, 50, 30, 23, 1, {0, 0}},
      {"larger still", 30, 100, {0, 0}, 22, 50, 30, 23, 1, {0, 0}},
      {"a field drawn on row 22, the cursor below", 20, 60, {0, 0}, 22, 50, 30, 23, 1, {3, 20}},
      {"typing into the field moves nothing", 20, 60, {3, 20}, 22, 50, 3, 22, 53, {3, 20}},
      {"the cursor back inside the rows", 20, 60, {3, 20}, 0, 0, 0, 5, 1, {3, 0}},
      {"the cursor above the view", 20, 60, {3, 0}, 0, 0, 0, 2, 1, {1, 0}},
      {"a line end at the bottom", 20, 60, {3, 0}, 23, 1, 5, 24, 1, {4, 0}},
      {"one row: the glyph wins", 1, 60, {0, 0}, 10, 1, 5, 11, 1, {9, 0}},
      {"80x24 and row 25", 24, 80, {0, 0}, 0, 0, 0, 25, 1, {1, 0}},
      {"pending wrap counts as column 80", 25, 60, {0, 0}, 0, 0, 0, 1, 81, {0, 20}},
      {"the cell after a row's last glyph", 25, 60, {0, 0}, 3, 1, 80, 4, 1, {0, 20}},
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    if (c.glyphRow > 0) {
      const Text glyphs(static_cast<std::size_t>(c.glyphs), 'x');
      screen.putGlyphs(c.glyphRow, c.glyphColumn,
                       reinterpret_cast<const unsigned char*>(glyphs.data()), c.glyphs);
    }
    screen.placeCursor(c.cursorRow, c.cursorColumn);
    EXPECT_EQ(FollowOutput(c.previous, screen, c.rows, c.columns), c.view) << c.what;
  }
}

TEST(ScreenView, TheLastGlyphMovesWithTheWindowAndAClearForgetsIt) {
  ScreenModel screen;
  screen.placeCursor(24, 50);
  WriteItem(screen, "field", nullptr);
  LineEnd(screen, nullptr);
  EXPECT_EQ(screen.lastGlyphRow(), 23) << "the window scrolled";
  EXPECT_EQ(screen.lastGlyphColumn(), 54);
  // The field is on row 23 and the cursor on the window's bottom row, so each line end moves the
  // field up by one; the 23rd takes it past row 1.
  for (int line = 0; line < 23; ++line) LineEnd(screen, nullptr);
  EXPECT_EQ(screen.lastGlyphRow(), 0) << "scrolled out of the window";
  WriteItem(screen, "x", nullptr);
  ClearWindow(screen, ClearedRows::window, nullptr);
  EXPECT_EQ(screen.lastGlyphRow(), 0);
}

}  // namespace
