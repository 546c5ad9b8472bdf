#pragma once
// The rules of output on the screen model: where each character lands, when a line ends, how
// the text window scrolls and clears. Rows and columns are 1-based; every wrap and scroll rule
// lives here once. `log`, when given, hears of each character, line end, scroll and clearing
// before the screen changes.
#include <string_view>

#include "common/screen_log.h"
#include "common/screen_model.h"
#include "common/text.h"

// One print item: a line end first when the cursor is past column 1 and the item is longer than
// the room left on the row (none in pending wrap), then its bytes. Returns the bells it rang.
int WriteItem(ScreenModel& screen, std::string_view item, ScreenLog* log);
// One byte: a glyph, or the action of control code 7, 9-13 or 28-31. True when it rang the bell.
bool WriteByte(ScreenModel& screen, unsigned char byte, ScreenLog* log);
// The glyph of `byte` at the cursor in the current pair; from pending wrap a line end first.
void PutCharacter(ScreenModel& screen, unsigned char byte, ScreenLog* log);
// To column 1 of the next row; on the window's bottom row or on row 25 the window scrolls.
void LineEnd(ScreenModel& screen, ScreenLog* log);
// The window's rows move up by one; a blank row in the current pair comes in at its bottom.
void ScrollWindow(ScreenModel& screen);
enum class ClearedRows { window, windowAndRow25 };
// Blanks the window's rows (and row 25 with `windowAndRow25`) in the current pair; cursor to
// the window's top row, column 1. The last glyph is forgotten: the screen starts afresh.
void ClearWindow(ScreenModel& screen, ClearedRows rows, ScreenLog* log);
// True when (row, column) is a place MoveCursor accepts: inside the window or on row 25.
bool CursorPlaceValid(const ScreenModel& screen, long row, long column);
// The row where the next character goes: the row below in pending wrap (the window's bottom
// row when the cursor is on it or on row 25).
long NextCharacterRow(const ScreenModel& screen);
