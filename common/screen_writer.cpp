// Output rules of the 80x25 screen (1-based rows and columns).
#include "common/screen_writer.h"

#include <algorithm>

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
  const Cell blank = screen.blankCell();
  for (long column = 1; column <= kScreenColumns; ++column) screen.cell(row, column) = blank;
}

bool scrollsOnLineEnd(const ScreenModel& screen) {
  return screen.cursorRow() >= screen.windowBottom() || screen.cursorRow() == kScreenRows;
}

// Cursor keys of the screen (codes 28-31): one step, never out of the window or the row.
void stepCursor(ScreenModel& screen, unsigned char code) {
  long row = screen.cursorRow();
  long column = std::min(screen.cursorColumn(), kScreenColumns);
  const bool inWindow = row >= screen.windowTop() && row <= screen.windowBottom();
  if (code == kRight && screen.cursorColumn() < kScreenColumns) column += 1;
  if (code == kLeft && column > 1) column -= 1;
  if (code == kUp && inWindow && row > screen.windowTop()) row -= 1;
  if (code == kDown && inWindow && row < screen.windowBottom()) row += 1;
  screen.placeCursor(row, column);
}

}  // namespace

int WriteItem(ScreenModel& screen, const Text& item, ScreenLog* log) {
  const long room = kScreenColumns + 1 - screen.cursorColumn();
  if (screen.cursorColumn() != 1 && static_cast<long>(item.size()) > room) LineEnd(screen, log);
  int bells = 0;
  for (const char byte : item) {
    if (WriteByte(screen, static_cast<unsigned char>(byte), log)) ++bells;
  }
  return bells;
}

bool WriteByte(ScreenModel& screen, unsigned char byte, ScreenLog* log) {
  switch (byte) {
    case kBell:
      return true;
    case kTab:
      do {
        PutCharacter(screen, ' ', log);
      } while ((screen.cursorColumn() - 1) % 8 != 0);
      return false;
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
  if (log) log->character(screen, screen.cursorRow(), byte);
  Cell& cell = screen.cell(screen.cursorRow(), screen.cursorColumn());
  cell = screen.blankCell();
  cell.character = byte;
  screen.placeCursor(screen.cursorRow(), screen.cursorColumn() + 1);
}

void LineEnd(ScreenModel& screen, ScreenLog* log) {
  if (log) log->lineEnd(screen, screen.cursorRow());
  if (scrollsOnLineEnd(screen)) {
    if (log) log->scrolling(screen);
    ScrollWindow(screen);
    screen.placeCursor(screen.windowBottom(), 1);
  } else {
    screen.placeCursor(screen.cursorRow() + 1, 1);
  }
}

void ScrollWindow(ScreenModel& screen) {
  screen.moveRowsUp(screen.windowTop(), screen.windowBottom(), 1);
  blankRow(screen, screen.windowBottom());
}

void ClearWindow(ScreenModel& screen, ClearedRows rows, ScreenLog* log) {
  if (log) log->clearing(screen, screen.windowTop(), screen.windowBottom());
  for (long row = screen.windowTop(); row <= screen.windowBottom(); ++row) blankRow(screen, row);
  if (rows == ClearedRows::windowAndRow25) {
    if (log) log->clearing(screen, kScreenRows, kScreenRows);
    blankRow(screen, kScreenRows);
  }
  screen.placeCursor(screen.windowTop(), 1);
}

bool CursorPlaceValid(const ScreenModel& screen, long row, long column) {
  const bool rowValid =
      row >= screen.windowTop() && (row <= screen.windowBottom() || row == kScreenRows);
  return rowValid && column >= 1 && column <= kScreenColumns;
}

long NextCharacterRow(const ScreenModel& screen) {
  if (!screen.pendingWrap()) return screen.cursorRow();
  if (scrollsOnLineEnd(screen)) return screen.windowBottom();
  return screen.cursorRow() + 1;
}
