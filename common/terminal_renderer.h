#pragma once
// From what the terminal shows to the bytes that make it show the screen model: the 80x25
// picture at the terminal's top left, 1-based rows and columns, ANSI colours (bright
// foregrounds as 90-97, blink as SGR 5), code page 437 as UTF-8. Only cells that look
// different are sent; where a scroll of the terminal's rows (the text window's, or all of them
// when the view moves down) leaves fewer bytes to send, the rows scroll first. The terminal
// erases to the end of a line in the background selected. A terminal smaller than 80x25 shows
// the view of the picture that follows the output (screen_view.h).
//
// The bottom-right cell: after a character in the terminal's last column the cursor is taken
// as unknown and is always placed again, so the terminal never wraps or scrolls on its own.
#include <string>

#include "common/screen_model.h"
#include "common/screen_view.h"

// What the terminal shows as far as the renderer has made it so.
struct TerminalPicture {
  ScreenModel cells;
  long cursorRow = 0;  // 0: unknown
  long cursorColumn = 0;
  int foreground = -1;  // the colours last selected, -1: unknown
  int background = -1;
  ScreenView view;  // which part of the picture the terminal's cells show
};

// Takes the terminal over: default pair 7 on 0, blank, cursor home; `picture` knows it so.
std::string RenderStart(TerminalPicture& picture);
// The bytes that bring a terminal of `rows` x `columns` from `picture` to `screen`; `picture`
// then describes the result.
std::string RenderUpdate(TerminalPicture& picture, const ScreenModel& screen, long rows,
                         long columns);
// Hands the terminal back: default colours, the cursor at column 1 of the line below the last
// row that shows text, so every row of the picture stays in sight (the blanks below it are
// erased); when that line is beyond a terminal of `rows` rows, a line end on its last row.
std::string RenderEnd(TerminalPicture& picture, long rows);
// The same hand-back as bytes to keep for later (a signal handler writes them); `picture` is
// left as it is.
std::string HandBackBytes(const TerminalPicture& picture, long rows);
// After something else has written to the terminal: cursor and colours are unknown again.
void ForgetCursorAndColors(TerminalPicture& picture);
