// The screen writer under any series of operations (bytes and items written, line ends,
// scrolls, clearing, text windows, cursor places, colours), with the log listening and now and
// then a drawing for a terminal of any size. After every operation the model keeps its rules:
// the cursor on the screen, column 81 only as the pending wrap, the window inside rows 1-25,
// the cursor inside the window or on row 25, the next character's row too, and no row outside
// the window but row 25 changed. Every log line is at most 80 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/screen_log.h"
#include "common/screen_writer.h"
#include "common/terminal_renderer.h"

namespace {

bool inWindowOr25(const ScreenModel& screen, long row) {
  return (row >= screen.windowTop() && row <= screen.windowBottom()) || row == kScreenRows;
}

void check(const ScreenModel& screen, const ScreenModel& before, bool windowChanged) {
  const long row = screen.cursorRow();
  const long column = screen.cursorColumn();
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns + 1) std::abort();
  if (screen.pendingWrap() != (column == kScreenColumns + 1)) std::abort();
  if (screen.windowTop() < 1 || screen.windowTop() > screen.windowBottom() ||
      screen.windowBottom() > kScreenRows) {
    std::abort();
  }
  if (!inWindowOr25(screen, row) || !inWindowOr25(screen, NextCharacterRow(screen))) std::abort();
  if (windowChanged) return;
  for (long other = 1; other < kScreenRows; ++other) {
    if (inWindowOr25(screen, other)) continue;
    for (long at = 1; at <= kScreenColumns; ++at) {
      if (!(screen.cell(other, at) == before.cell(other, at))) std::abort();
    }
  }
}

// UTF-8 characters of each line of `log`.
void checkLog(const std::string& log) {
  long characters = 0;
  for (const char byte : log) {
    if (byte == '\n') {
      characters = 0;
    } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 && ++characters > 80) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScreenModel screen;
  ScreenLog log;
  TerminalPicture picture;
  RenderStart(picture);
  size_t position = 0;
  auto next = [&]() -> unsigned { return position < size ? data[position++] : 0; };
  while (position < size) {
    const ScreenModel before = screen;
    const unsigned operation = next() % 10;
    bool windowChanged = false;
    switch (operation) {
      case 0:
      case 1:
        WriteByte(screen, static_cast<unsigned char>(next()), &log);
        break;
      case 2: {
        Text item;
        for (unsigned length = next() % 100; length > 0; --length) item += static_cast<char>(next());
        WriteItem(screen, item, &log);
        break;
      }
      case 3:
        LineEnd(screen, &log);
        break;
      case 4:
        ClearWindow(screen, next() % 2 ? ClearedRows::window : ClearedRows::windowAndRow25, &log);
        break;
      case 5: {
        const long top = 1 + next() % kScreenRows;
        const long bottom = top + next() % (kScreenRows - top + 1);
        screen.setWindow(top, bottom);
        screen.placeCursor(top, 1);
        windowChanged = true;
        break;
      }
      case 6: {
        const long row = 1 + next() % kScreenRows;
        const long column = 1 + next() % kScreenColumns;
        if (CursorPlaceValid(screen, row, column)) screen.placeCursor(row, column);
        break;
      }
      case 7:
        screen.setColors(static_cast<int>(next() % 32), static_cast<int>(next() % 16));
        break;
      case 8:
        log.scrolling(screen);
        ScrollWindow(screen);
        break;
      default:
        RenderUpdate(picture, screen, 1 + next() % 40, 1 + next() % 120);
        break;
    }
    check(screen, before, windowChanged);
  }
  log.finish(screen);
  checkLog(log.takeOutput());
  return 0;
}
