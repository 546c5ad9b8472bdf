// Screen model to terminal bytes (1-based rows and columns of the 80x25 picture).
#include "common/terminal_renderer.h"

#include <algorithm>
#include <array>

#include "common/cp437.h"

namespace {

// PC colour numbers (blue 1, red 4) to ANSI colour numbers (red 1, blue 4).
constexpr std::array<int, 8> kAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

bool isBlankGlyph(unsigned char character) {
  return character == ' ' || character == 0 || character == 255;
}

// Same look on the terminal: a blank shows only its background.
bool looksSame(const Cell& a, const Cell& b) {
  return a.character == b.character && a.background == b.background &&
         (a.foreground == b.foreground || isBlankGlyph(a.character));
}

// Cells of screen row `row` that look different from `shown` (a row of the terminal, or none
// for a blank row in the screen's pair).
long differingCells(const ScreenModel& screen, long row, const ScreenModel& terminal,
                    long shownRow) {
  const Cell blank = screen.blankCell();
  long count = 0;
  for (long column = 1; column <= kScreenColumns; ++column) {
    const Cell shown = shownRow > 0 ? terminal.cell(shownRow, column) : blank;
    if (!looksSame(shown, screen.cell(row, column))) ++count;
  }
  return count;
}

void moveTo(std::string& out, TerminalPicture& picture, long row, long column) {
  if (picture.cursorRow == row && picture.cursorColumn == column) return;
  out += "\x1b[" + std::to_string(row);
  if (column != 1) out += ";" + std::to_string(column);
  out += "H";
  picture.cursorRow = row;
  picture.cursorColumn = column;
}

void selectColors(std::string& out, TerminalPicture& picture, int foreground, int background) {
  if (picture.foreground == foreground && picture.background == background) return;
  const int color = foreground & 15;
  out += "\x1b[0;";
  if (foreground >= 16) out += "5;";
  out += std::to_string((color >= 8 ? 90 : 30) + kAnsiColor[color & 7]);
  out += ";" + std::to_string(40 + kAnsiColor[background & 7]) + "m";
  picture.foreground = foreground;
  picture.background = background;
}

// The shift of the window's rows that leaves the fewest cells to send, counting the scroll
// itself as a few cells' worth of bytes; 0 when scrolling does not pay.
long bestScroll(const TerminalPicture& picture, const ScreenModel& screen) {
  const long top = screen.windowTop();
  const long bottom = screen.windowBottom();
  long best = 0;
  long bestCost = 0;
  for (long shift = 0; shift <= bottom - top; ++shift) {
    long cost = shift == 0 ? 0 : 16 + shift;
    for (long row = top; row <= bottom && (shift == 0 || cost < bestCost); ++row) {
      cost += differingCells(screen, row, picture.cells, row + shift <= bottom ? row + shift : 0);
    }
    if (shift == 0 || cost < bestCost) {
      best = shift;
      bestCost = cost;
    }
  }
  return best;
}

// Scrolls the terminal's rows top..bottom up by `shift` inside a scroll region.
void scrollRows(std::string& out, TerminalPicture& picture, const ScreenModel& screen, long shift) {
  const long top = screen.windowTop();
  const long bottom = screen.windowBottom();
  const Cell blank = screen.blankCell();
  selectColors(out, picture, blank.foreground, blank.background);
  out += "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
  out += "\x1b[" + std::to_string(bottom) + "H";
  out.append(static_cast<std::size_t>(shift), '\n');
  out += "\x1b[r";
  picture.cursorRow = 0;
  picture.cursorColumn = 0;
  ScreenModel& cells = picture.cells;
  cells.moveRowsUp(top, bottom, shift);
  for (long row = bottom - shift + 1; row <= bottom; ++row) {
    cells.fill(row, 1, kScreenColumns, blank);
  }
}

}  // namespace

std::string RenderStart(TerminalPicture& picture) {
  picture = TerminalPicture{};
  std::string out;
  selectColors(out, picture, 7, 0);
  out += "\x1b[H\x1b[2J";
  picture.cursorRow = 1;
  picture.cursorColumn = 1;
  return out;
}

std::string RenderUpdate(TerminalPicture& picture, const ScreenModel& screen, long rows,
                         long columns) {
  std::string out;
  const long lastRow = std::min(rows, kScreenRows);
  const long lastColumn = std::min(columns, kScreenColumns);
  if (rows >= screen.windowBottom()) {
    if (const long shift = bestScroll(picture, screen)) scrollRows(out, picture, screen, shift);
  }
  for (long row = 1; row <= lastRow; ++row) {
    for (long column = 1; column <= lastColumn; ++column) {
      const Cell wanted = screen.cell(row, column);
      if (looksSame(picture.cells.cell(row, column), wanted)) continue;
      moveTo(out, picture, row, column);
      const bool colorsFit =
          picture.background == wanted.background &&
          (picture.foreground == wanted.foreground || isBlankGlyph(wanted.character));
      if (!colorsFit) selectColors(out, picture, wanted.foreground, wanted.background);
      out += Cp437Glyph(wanted.character);
      Cell shown = wanted;
      shown.foreground = static_cast<unsigned char>(picture.foreground);
      picture.cells.setCell(row, column, shown);
      picture.cursorColumn = column == lastColumn ? 0 : column + 1;
      if (column == lastColumn) picture.cursorRow = 0;
    }
  }
  const long cursorRow = std::min(screen.cursorRow(), lastRow);
  const long cursorColumn = std::min(std::min(screen.cursorColumn(), kScreenColumns), lastColumn);
  moveTo(out, picture, cursorRow, cursorColumn);
  return out;
}

std::string HandBackBytes(const TerminalPicture& picture, long rows) {
  long lastTextRow = kScreenRows;
  while (lastTextRow > 0) {
    long column = 1;
    while (column <= kScreenColumns && isBlankGlyph(picture.cells.character(lastTextRow, column))) {
      ++column;
    }
    if (column <= kScreenColumns) break;
    --lastTextRow;
  }
  const long below = lastTextRow + 1;
  std::string out = "\x1b[0m";
  if (below <= rows) {
    out += "\x1b[" + std::to_string(below) + "H\x1b[J";
  } else {
    out += "\x1b[" + std::to_string(std::min(rows, kScreenRows)) + "H\r\n";
  }
  return out;
}

std::string RenderEnd(TerminalPicture& picture, long rows) {
  const std::string out = HandBackBytes(picture, rows);
  ForgetCursorAndColors(picture);
  return out;
}

void ForgetCursorAndColors(TerminalPicture& picture) {
  picture.cursorRow = 0;
  picture.cursorColumn = 0;
  picture.foreground = -1;
  picture.background = -1;
}
