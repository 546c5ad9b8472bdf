#pragma once
// The 80x25 colour text console of the catalog builder and the list publisher.
// Rows and columns are 1-based. The screen model is the truth; a terminal (standard output a
// tty) shows it, otherwise what is shown goes to standard output as a plain UTF-8 log.
// Keys come from the terminal in raw mode, or byte by byte from a redirected standard input.
// Where keys come from and the screen goes is the console's edge (console_edge.h).
//
// Keys on a terminal: Esc is taken as Esc only when nothing follows it within 500 ms
// (kEscapeTimeoutMs), so an escape sequence that a slow link splits is never an Esc; Esc and
// another key within that time are Alt with the key, an extended key that no question takes.
// Ctrl-C ends the program as SIGINT does; Ctrl-Z stops it as SIGTSTP does; in both cases the
// terminal is handed back first (its own modes, default colours, the cursor below the
// picture), and a stopped program draws its whole picture again when it goes on.
//
// Redirected keys: the end of the input ends every question (see KeyInputEnded). Input that
// never ends and never answers ends so too: 4096 bytes in a row that give no ordinary key
// (kIdleByteLimit: NUL bytes, as from /dev/zero, escape sequences, bytes of no character)
// count as the end of the input.
#include "text.h"

class ScreenModel;

// Blanks the text window and row 25 in the current colours; cursor to (window top, 1).
void ClearScreen();
// Foreground 0-31 (16-31 blink), background 0-15 (shown as b AND 7). Raises 5 when out of range.
void SetColors(long foreground, long background);
// Raises 5 for row 0, above the window's top, below its bottom and not 25, col 0 or above 80.
void MoveCursor(long row, long column);
// MoveCursor keeping the row.
void MoveCursorToColumn(long column);
// The row where the next character goes.
long CursorRow();
// At once: "" when no key waits, one byte for an ordinary key, NUL and scan code for an
// extended key (NUL itself, Ctrl-@, is the extended key of scan code 3). After the end of
// redirected input: Esc (27) every time.
Text PollKey();
// Sleeps until a key arrives and returns it (same keys as PollKey); never waits on ended input.
Text WaitForKey();
// True once PollKey or WaitForKey has met the end of redirected input, or the run of bytes
// without an ordinary key that counts as it: the Esc it gave was no key but the end. A key
// taken before that is a real key, the last one too.
bool KeyInputEnded();
void Beep();
// Raises 5 when top < 1, top > bottom or bottom > 25. Cursor to (top, 1).
void SetTextWindow(long top, long bottom);
// Waits `seconds` (18 ticks of the PC's 18.2 Hz clock each) or until a key is pressed; the key
// stays unread, and keys typed before the call do not end it. The test console does not wait.
void PauseOrKey(long seconds);

// A line for the plain log of an unattended run only (a terminal shows nothing of it): what the
// screen cannot say there, such as that the input ended and no more questions are asked. It
// comes after the row being written, once that row is finished.
void LogNote(const Text& line);

// A line beside the picture about what the operator is being asked, for a text the picture has
// no room for: row 25, outside the text window, shows `row` (its first 80 bytes, in the current
// colours) without moving the cursor, the view or anything else on the screen; the terminal's
// title says `whole` without its leading blanks, also where row 25 is out of view; an unattended run logs `whole` as a
// line of its own after the row being written. Empty texts blank row 25 and give the terminal
// back the title it had before (through the title stack, CSI 22 and 23 t).
void ShowAside(const Text& row, const Text& whole);

// Used by PrintStatement: one item with the fits-in-the-row test, and a line end.
void ScreenPrintItem(std::string_view item);
void ScreenLineEnd();

// Called by RunProgram: picks the backend (terminal or log) and restores everything at the end.
void StartConsole();
void EndConsole();
// Around a child program that RunCommand runs: before it, the screen is brought up to date and
// the terminal's own modes come back; after it, keys are raw again and the cursor and colours
// are placed afresh (the whole picture when `childWroteToTerminal`); the output goes on at the
// cursor, after a line end when the cursor is below the text window.
void SuspendConsole();
void ResumeConsole(bool childWroteToTerminal);
// For the fatal error report: wait a moment, discard typed keys, wait for one key.
void WaitReportKey();

// For tests: the model behind the screen; and a console that shows nothing and types `keys`,
// then ends as redirected input does (tests/support/test_console.cpp, through console_edge.h).
ScreenModel& Screen();
void UseTestConsole(const Text& keys);
