// Screen model to terminal bytes (1-based rows and columns of the terminal; the view places the
// picture on it).
#include "common/terminal_renderer.h"

#include <algorithm>
#include <array>

#include "names/cp437.h"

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

long digits(long number) { return number >= 100 ? 3 : number >= 10 ? 2 : 1; }

// Where the picture goes on the terminal: the first `rows` x `columns` terminal cells show the
// screen's cells from (top + 1, left + 1) on.
struct Frame {
  const ScreenModel& screen;
  long top, left;
  long rows, columns;      // the cells of the terminal that show the picture
  bool rowEndsOnTerminal;  // the picture's last column is the terminal's: erasing to the
                           // line's end touches nothing beyond it
  Cell wanted(long row, long column) const { return screen.cell(row + top, column + left); }
};

// Terminal cells of `row` that look different from the terminal's row `shownRow` (a blank row
// in the screen's pair when 0).
long differingCells(const Frame& frame, long row, const ScreenModel& terminal, long shownRow) {
  const Cell blank = frame.screen.blankCell();
  long count = 0;
  for (long column = 1; column <= frame.columns; ++column) {
    const Cell shown = shownRow > 0 ? terminal.cell(shownRow, column) : blank;
    if (!looksSame(shown, frame.wanted(row, column))) ++count;
  }
  return count;
}

// The shortest of a move to (row, column) and one forward on the cursor's row; "" when the
// cursor is there.
std::string moveSequence(const TerminalPicture& picture, long row, long column) {
  if (picture.cursorRow == row && picture.cursorColumn == column) return "";
  if (picture.cursorRow == row && picture.cursorColumn > 0 && picture.cursorColumn < column) {
    const long forward = column - picture.cursorColumn;
    return "\x1b[" + (forward > 1 ? std::to_string(forward) : "") + "C";
  }
  return "\x1b[" + std::to_string(row) + (column != 1 ? ";" + std::to_string(column) : "") + "H";
}

void moveTo(std::string& out, TerminalPicture& picture, long row, long column) {
  out += moveSequence(picture, row, column);
  picture.cursorRow = row;
  picture.cursorColumn = column;
}

std::string ansiForeground(int foreground) {
  const int color = foreground & 15;
  return std::to_string((color >= 8 ? 90 : 30) + kAnsiColor[color & 7]);
}

void selectColors(std::string& out, TerminalPicture& picture, int foreground, int background) {
  if (picture.foreground == foreground && picture.background == background) return;
  std::string full = "\x1b[0;";
  if (foreground >= 16) full += "5;";
  full += ansiForeground(foreground) + ";" + std::to_string(40 + kAnsiColor[background & 7]) + "m";
  // From known colours only what differs, when that is shorter.
  std::string changes;
  if (picture.foreground >= 0 && picture.background >= 0) {
    if ((picture.foreground >= 16) != (foreground >= 16)) changes += foreground >= 16 ? ";5" : ";25";
    if ((picture.foreground & 15) != (foreground & 15)) changes += ";" + ansiForeground(foreground);
    if (picture.background != background) {
      changes += ";" + std::to_string(40 + kAnsiColor[background & 7]);
    }
    changes = "\x1b[" + changes.substr(1) + "m";
  }
  out += !changes.empty() && changes.size() < full.size() ? changes : full;
  picture.foreground = foreground;
  picture.background = background;
}

bool colorsFit(const TerminalPicture& picture, const Cell& wanted) {
  return picture.background == wanted.background &&
         (picture.foreground == wanted.foreground || isBlankGlyph(wanted.character));
}

void writeCell(std::string& out, TerminalPicture& picture, const Frame& frame, long row,
               long column) {
  const Cell wanted = frame.wanted(row, column);
  if (!colorsFit(picture, wanted)) selectColors(out, picture, wanted.foreground, wanted.background);
  out += dos_names::cp437Glyph(wanted.character);
  Cell shown = wanted;
  shown.foreground = static_cast<unsigned char>(picture.foreground);
  picture.cells.setCell(row, column, shown);
  const bool last = column == frame.columns;
  picture.cursorColumn = last ? 0 : column + 1;
  if (last) picture.cursorRow = 0;
}

// The cursor to (row, column) from the same row before it: over the cells between, when they
// can be written again in the colours selected and that is shorter than a move.
void advanceTo(std::string& out, TerminalPicture& picture, const Frame& frame, long row,
               long column) {
  if (picture.cursorRow == row && picture.cursorColumn > 0 && picture.cursorColumn < column) {
    long bytes = 0;
    long at = picture.cursorColumn;
    for (; at < column && colorsFit(picture, frame.wanted(row, at)); ++at) {
      bytes += static_cast<long>(dos_names::cp437Glyph(frame.wanted(row, at).character).size());
    }
    if (at == column && bytes < static_cast<long>(moveSequence(picture, row, column).size())) {
      while (picture.cursorColumn < column) writeCell(out, picture, frame, row, picture.cursorColumn);
      return;
    }
  }
  moveTo(out, picture, row, column);
}

// True when every cell of `row` from `column` on is a space of one background.
bool blankToRowEnd(const Frame& frame, long row, long column) {
  const int background = frame.wanted(row, column).background;
  for (long at = column; at <= frame.columns; ++at) {
    const Cell wanted = frame.wanted(row, at);
    if (wanted.character != ' ' || wanted.background != background) return false;
  }
  return true;
}

void drawRow(std::string& out, TerminalPicture& picture, const Frame& frame, long row) {
  for (long column = 1; column <= frame.columns; ++column) {
    if (looksSame(picture.cells.cell(row, column), frame.wanted(row, column))) continue;
    advanceTo(out, picture, frame, row, column);
    // The cells before `column` are drawn already: the count is of those from it on.
    if (frame.rowEndsOnTerminal && blankToRowEnd(frame, row, column) &&
        differingCells(frame, row, picture.cells, row) >= 3) {
      // Erase to the line's end: the terminal blanks in the selected background.
      const Cell wanted = frame.wanted(row, column);
      if (picture.background != wanted.background) {
        selectColors(out, picture, wanted.foreground, wanted.background);
      }
      out += "\x1b[K";
      const Cell blank{' ', static_cast<unsigned char>(picture.foreground), wanted.background};
      picture.cells.fill(row, column, frame.columns - column + 1, blank);
      return;
    }
    writeCell(out, picture, frame, row, column);
  }
}

void drawCells(std::string& out, TerminalPicture& picture, const Frame& frame) {
  for (long row = 1; row <= frame.rows; ++row) drawRow(out, picture, frame, row);
}

// Scrolls the terminal's rows top..bottom up by `shift` inside a scroll region.
void scrollRows(std::string& out, TerminalPicture& picture, const Frame& frame, long top,
                long bottom, long shift) {
  const Cell blank = frame.screen.blankCell();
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

// The fewest bytes a scroll of rows top..bottom by `shift` and the drawing after it can take:
// the scroll's own and a byte for each cell that then looks different.
long scrollBytesAtLeast(const TerminalPicture& picture, const Frame& frame, long top, long bottom,
                        long shift, long enough) {
  long bytes = 10 + digits(top) + 2 * digits(bottom) + shift;
  for (long row = 1; row <= frame.rows && bytes < enough; ++row) {
    const bool inBand = row >= top && row <= bottom;
    const long shownRow = !inBand ? row : row + shift <= bottom ? row + shift : 0;
    bytes += differingCells(frame, row, picture.cells, shownRow);
  }
  return bytes;
}

void drawFrame(std::string& out, TerminalPicture& picture, const Frame& frame) {
  drawCells(out, picture, frame);
  const ScreenModel& screen = frame.screen;
  const long row = std::clamp(screen.cursorRow() - frame.top, 1L, frame.rows);
  const long column =
      std::clamp(std::min(screen.cursorColumn(), kScreenColumns) - frame.left, 1L, frame.columns);
  moveTo(out, picture, row, column);
}

// The bytes that bring the terminal to `frame`: drawn in place, or after a scroll of the rows
// that show the text window, or of all of them when the view has moved; the fewest bytes win.
std::string cheapestUpdate(TerminalPicture& picture, const Frame& frame, bool viewMovedDown) {
  std::string best;
  TerminalPicture bestPicture = picture;
  drawFrame(best, bestPicture, frame);
  struct Band {
    long top, bottom;
  };
  const Band window{std::max(1L, frame.screen.windowTop() - frame.top),
                    std::min(frame.rows, frame.screen.windowBottom() - frame.top)};
  const bool allRowsToo = viewMovedDown && (window.top != 1 || window.bottom != frame.rows);
  const Band bands[] = {window, {1, allRowsToo ? frame.rows : 0}};
  for (const Band band : bands) {
    for (long shift = 1; shift <= band.bottom - band.top; ++shift) {
      if (scrollBytesAtLeast(picture, frame, band.top, band.bottom, shift,
                             static_cast<long>(best.size())) >= static_cast<long>(best.size())) {
        continue;
      }
      TerminalPicture trial = picture;
      std::string bytes;
      scrollRows(bytes, trial, frame, band.top, band.bottom, shift);
      drawFrame(bytes, trial, frame);
      if (bytes.size() < best.size()) {
        best = std::move(bytes);
        bestPicture = trial;
      }
    }
  }
  picture = bestPicture;
  return best;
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
  const long shownRows = std::min(rows, kScreenRows);
  const long shownColumns = std::min(columns, kScreenColumns);
  const ScreenView view = FollowOutput(picture.view, screen, shownRows, shownColumns);
  const bool viewMovedDown = view.left == picture.view.left && view.top > picture.view.top;
  picture.view = view;
  const Frame frame{screen, view.top, view.left, shownRows, shownColumns, columns <= kScreenColumns};
  return cheapestUpdate(picture, frame, viewMovedDown);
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
