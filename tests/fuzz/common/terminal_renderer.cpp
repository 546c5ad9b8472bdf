// The renderer's bytes under any series of screen operations, played on the fake terminal of a
// size the input chooses (1 to 40 rows, 1 to 120 columns: smaller than 80x25 too), and now and
// then a drawing: the terminal then shows every cell of the picture that its view takes in
// (at 80x25 and larger, the whole picture at the top left), and the renderer
// never sends a byte the fake terminal does not know, a place off it, or a character that would
// wrap.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/screen_writer.h"
#include "common/terminal_renderer.h"
#include "tests/support/fake_terminal.h"

namespace {

void require(const std::string& fault) {
  if (fault.empty()) return;
  std::fprintf(stderr, "%s\n", fault.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t position = 0;
  auto next = [&]() -> unsigned { return position < size ? data[position++] : 0; };
  const long rows = 1 + next() % 40;
  const long columns = 1 + next() % 120;
  ScreenModel screen;
  TerminalPicture picture;
  FakeTerminal terminal(rows, columns);
  terminal.play(RenderStart(picture));
  auto showsTheScreen = [&] {
    terminal.play(RenderUpdate(picture, screen, rows, columns));
    require(terminal.fault());
    require(Mismatch(terminal, screen, rows, columns, picture.view.top, picture.view.left));
    if ((rows >= kScreenRows && picture.view.top != 0) ||
        (columns >= kScreenColumns && picture.view.left != 0)) {
      require("a terminal that holds the picture shows it at its top left");
    }
  };
  while (position < size) {
    switch (next() % 8) {
      case 0:
      case 1: {
        Text item;
        for (unsigned length = next() % 90; length > 0; --length) item += static_cast<char>(next());
        WriteItem(screen, item, nullptr);
        break;
      }
      case 2:
        LineEnd(screen, nullptr);
        break;
      case 3:
        ClearWindow(screen, next() % 2 ? ClearedRows::window : ClearedRows::windowAndRow25, nullptr);
        break;
      case 4: {
        const long top = 1 + next() % kScreenRows;
        screen.setWindow(top, top + next() % (kScreenRows - top + 1));
        screen.placeCursor(top, 1);
        break;
      }
      case 5: {
        const long row = 1 + next() % kScreenRows;
        const long column = 1 + next() % kScreenColumns;
        if (CursorPlaceValid(screen, row, column)) screen.placeCursor(row, column);
        break;
      }
      case 6:
        screen.setColors(static_cast<int>(next() % 32), static_cast<int>(next() % 16));
        break;
      default:
        showsTheScreen();
        break;
    }
  }
  showsTheScreen();
  return 0;
}
