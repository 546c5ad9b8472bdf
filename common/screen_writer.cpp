// Output rules of the 80x25 screen (1-based rows and columns).
#include "common/screen_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char kBell = 7;
constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kHome = 11;
constexpr unsigned char kClearWindow = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kRight = 28;
constexpr unsigned char kLeft = 29;
constexpr unsigned char kUp = 30;
constexpr unsigned char kDown = 31;

void blankRow(ScreenModel& screen, long row) {
  screen.fill(row, 1, kScreenColumns, screen.blankCell());
}

// The bytes that act instead of showing a glyph (WriteByte).
constexpr std::array<bool, 256> kControlCodes = [] {
  std::array<bool, 256> codes{};
  for (const unsigned char code : {kBell, kTab, kLineFeed, kHome, kClearWindow, kCarriageReturn,
                                   kRight, kLeft, kUp, kDown}) {
    codes[code] = true;
  }
  return codes;
}();

// The end of the run of glyphs from `from`: the first control code, or `end`. Every control code
// is below 32, so eight bytes at a time are passed over while none of them is.
const unsigned char* glyphRunEnd(const unsigned char* from, const unsigned char* end) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  while (end - from >= 8) {
    std::uint64_t word;
    // The copy allows a read from any address, as a run need not start on an eight-byte boundary.
    std::memcpy(&word, from, sizeof word);
    // Taking 32 from a byte below 32 sets its top bit: 10 - 32 gives 0xEA. Bytes from 128 up may
    // have that bit set anyway, and ~word rules them out. A borrow can mark a neighbour wrongly,
    // but only when a lower byte really is below 32, so the test for the whole word holds. Bytes
    // such as 1 stop it too, though they are glyphs; the loop below then goes on byte by byte and
    // sorts them out by the table.
    if (((word - kEveryByte * 32) & ~word & kEveryByte * 0x80) != 0) break;
    from += 8;
  }
  while (from != end && !kControlCodes[*from]) ++from;
  return from;
}

// PutCharacter for each of `count` glyph bytes, a row's worth at a time: the log hears of the
// first one on each row that is not a blank, as the others could not change what it does.
void putCharacters(ScreenModel& screen, const unsigned char* bytes, std::size_t count,
                   ScreenLog* log) {
  while (count > 0) {
    // The wrap must be resolved before the room is measured: at column 81 `fit` would be 0 and the
    // loop would never end.
    if (screen.pendingWrap()) LineEnd(screen, log);
    const long row = screen.cursorRow();
    const long column = screen.cursorColumn();
    // Ten bytes from column 78 give a first part of 3, which leaves the cursor at 81; the next
    // round ends the line and puts the other 7.
    const std::size_t fit =
        std::min(count, static_cast<std::size_t>(kScreenColumns + 1 - column));
    if (log) {
      const unsigned char* shown = std::find_if(
          bytes, bytes + fit, [](unsigned char byte) { return byte != ' '; });
      if (shown != bytes + fit) log->character(screen, row, *shown);
    }
    screen.putGlyphs(row, column, bytes, static_cast<long>(fit));
    screen.placeCursor(row, column + static_cast<long>(fit));
    bytes += fit;
    count -= fit;
  }
}

// Row 25 counts even when the window ends above it, so a line end there scrolls the window instead
// of leaving the screen.
bool scrollsOnLineEnd(const ScreenModel& screen) {
  return screen.cursorRow() >= screen.windowBottom() || screen.cursorRow() == kScreenRows;
}

// Cursor keys of the screen (codes 28-31): one step, never out of the window or the row.
void stepCursor(ScreenModel& screen, unsigned char code) {
  long row = screen.cursorRow();
  // A pending wrap counts as column 80 and is dropped by any step: left goes to 79, while right,
  // up and down leave the column at 80.
  long column = std::min(screen.cursorColumn(), kScreenColumns);
  // On a row outside the window, such as row 25 under a window of 1-24, up and down do not change
  // the row.
  const bool inWindow = row >= screen.windowTop() && row <= screen.windowBottom();
  if (code == kRight && screen.cursorColumn() < kScreenColumns) column += 1;
  if (code == kLeft && column > 1) column -= 1;
  if (code == kUp && inWindow && row > screen.windowTop()) row -= 1;
  if (code == kDown && inWindow && row < screen.windowBottom()) row += 1;
  screen.placeCursor(row, column);
}

}  // namespace

int WriteItem(ScreenModel& screen, std::string_view item, ScreenLog* log) {
  // At column 75 the room is 6, so an item of 7 bytes starts on the next row. Control codes count
  // towards the size as well. An empty item never exceeds the room, so it leaves a pending wrap
  // alone.
  const long room = kScreenColumns + 1 - screen.cursorColumn();
  if (screen.cursorColumn() != 1 && static_cast<long>(item.size()) > room) LineEnd(screen, log);
  int bells = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(item.data());
  const auto* end = bytes + item.size();
  while (bytes != end) {
    // Runs of glyphs go out in blocks and the control code after each goes through WriteByte. A
    // run may be empty, as between two control codes in a row.
    const auto* glyphsEnd = glyphRunEnd(bytes, end);
    putCharacters(screen, bytes, static_cast<std::size_t>(glyphsEnd - bytes), log);
    if (glyphsEnd == end) break;
    if (WriteByte(screen, *glyphsEnd, log)) ++bells;
    bytes = glyphsEnd + 1;
  }
  return bells;
}

bool WriteByte(ScreenModel& screen, unsigned char byte, ScreenLog* log) {
  switch (byte) {
    case kBell:
      return true;
    case kTab:
      // A tab writes real blanks over the cells, at least one: from column 9 it goes on to 17.
      // From column 80 it writes one and stops in pending wrap; from pending wrap it starts a new
      // row and stops at column 9.
      do {
        PutCharacter(screen, ' ', log);
      } while ((screen.cursorColumn() - 1) % 8 != 0);
      return false;
    // Each of the two codes is a full line end, so a carriage return followed by a line feed makes
    // two.
    case kLineFeed:
    case kCarriageReturn:
      LineEnd(screen, log);
      return false;
    case kHome:
      screen.placeCursor(screen.windowTop(), 1);
      break;
    case kClearWindow:
      ClearWindow(screen, ClearedRows::window, log);
      break;
    case kRight:
    case kLeft:
    case kUp:
    case kDown:
      stepCursor(screen, byte);
      break;
    default:
      PutCharacter(screen, byte, log);
      break;
  }
  return false;
}

void PutCharacter(ScreenModel& screen, unsigned char byte, ScreenLog* log) {
  if (screen.pendingWrap()) LineEnd(screen, log);
  // The log is told after the wrap, so it gets the row where the glyph really lands.
  if (log) log->character(screen, screen.cursorRow(), byte);
  Cell cell = screen.blankCell();
  cell.character = byte;
  screen.setCell(screen.cursorRow(), screen.cursorColumn(), cell);
  // After column 80 this gives 81, the pending wrap. A full bottom row therefore does not scroll
  // until something more is written.
  screen.placeCursor(screen.cursorRow(), screen.cursorColumn() + 1);
}

void LineEnd(ScreenModel& screen, ScreenLog* log) {
  // Both calls to the log come before the rows move, because it reads the text of a finished row
  // from the screen.
  if (log) log->lineEnd(screen, screen.cursorRow());
  if (scrollsOnLineEnd(screen)) {
    if (log) log->scrolling(screen);
    ScrollWindow(screen);
    // From row 25 the cursor goes back into the window, and row 25 keeps its text unless the
    // window includes it.
    screen.placeCursor(screen.windowBottom(), 1);
  } else {
    screen.placeCursor(screen.cursorRow() + 1, 1);
  }
}

void ScrollWindow(ScreenModel& screen) {
  screen.moveRowsUp(screen.windowTop(), screen.windowBottom(), 1);
  // The rotation leaves the old top row's cells at the bottom, so they must be blanked. In a
  // window of one row nothing moves and this alone removes the text. No log is told here; LineEnd
  // does that first.
  blankRow(screen, screen.windowBottom());
}

void ClearWindow(ScreenModel& screen, ClearedRows rows, ScreenLog* log) {
  if (log) log->clearing(screen, screen.windowTop(), screen.windowBottom());
  for (long row = screen.windowTop(); row <= screen.windowBottom(); ++row) blankRow(screen, row);
  if (rows == ClearedRows::windowAndRow25) {
    // Row 25 is reported on its own because rows between the window and it are not cleared: with a
    // window of 1-20, rows 21-24 stay.
    if (log) log->clearing(screen, kScreenRows, kScreenRows);
    blankRow(screen, kScreenRows);
  }
  screen.forgetLastGlyph();
  screen.placeCursor(screen.windowTop(), 1);
}

bool CursorPlaceValid(const ScreenModel& screen, long row, long column) {
  const bool rowValid =
      row >= screen.windowTop() && (row <= screen.windowBottom() || row == kScreenRows);
  // Column 81 is refused: a pending wrap comes from writing, not from placing the cursor.
  return rowValid && column >= 1 && column <= kScreenColumns;
}

// This foretells what LineEnd would do without changing the screen, so the two must keep the same
// cases. With window 1-24, a pending wrap on row 10 gives 11 and one on row 24 gives 24.
long NextCharacterRow(const ScreenModel& screen) {
  if (!screen.pendingWrap()) return screen.cursorRow();
  if (scrollsOnLineEnd(screen)) return screen.windowBottom();
  return screen.cursorRow() + 1;
}
