// The console operations of the programs: the screen model with its writer, shown either in the
// terminal or as the plain log of an unattended run, and keys through the key decoder.
#include "common/console.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "common/console_edge.h"
#include "common/error_code.h"
#include "common/key_decoder.h"
#include "common/screen_log.h"
#include "common/screen_model.h"
#include "common/screen_writer.h"
#include "common/terminal.h"
#include "common/terminal_renderer.h"
#include "names/cp437.h"

namespace {

ScreenModel screen;
ConsoleEdge edge;
bool edgeChosen = false;  // by SetConsoleEdge; otherwise StartConsole makes the standard one
Display display = Display::nowhere;  // where the screen shows between start and end
KeyDecoder keyDecoder{[](int) { return kInputEnded; }, KeyTiming::redirected};
ScreenLog screenLog;
TerminalPicture picture;
std::chrono::steady_clock::time_point lastRender;
long terminalRows = 0;
long terminalColumns = 0;

// The log goes out in pieces of about this size while output goes on (and always before key
// waits, child programs and the end), so a long run makes few writes.
constexpr std::size_t kLogFlushSize = 64 * 1024;
// The terminal is drawn at most this often while output goes on (and always before key waits).
constexpr auto kRenderInterval = std::chrono::milliseconds(30);
// How long the fatal error report lets keys settle before it discards them.
constexpr auto kReportKeySettle = std::chrono::milliseconds(250);
constexpr long kTicksPerSecond = 18;
constexpr double kTicksPerSecondOfClock = 18.2;

// The edge of the standard streams: keys from standard input, the screen on standard output
// when it is a terminal, else as the log.
ConsoleEdge standardEdge() {
  ConsoleEdge standard;
  standard.display = IsTerminal(STDOUT_FILENO) ? Display::terminal : Display::log;
  standard.keyBytes = [](int timeoutMs) { return ReadInputByte(STDIN_FILENO, timeoutMs); };
  standard.keyTiming = IsTerminal(STDIN_FILENO) ? KeyTiming::typed : KeyTiming::redirected;
  standard.pause = [](std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (WaitForNewInput(STDIN_FILENO, static_cast<int>(left.count()))) return;
    std::this_thread::sleep_until(deadline);
  };
  return standard;
}

void resetKeys() { keyDecoder = KeyDecoder{edge.keyBytes, edge.keyTiming}; }

ScreenLog* activeLog() { return display == Display::log ? &screenLog : nullptr; }

// What a signal handler writes to hand the terminal back, as last given to it.
std::string handBack;

// The terminal's title while ShowAside has set one: the old title waits on the terminal's
// title stack and comes back at every end.
constexpr std::string_view kSaveTitle = "\x1b[22;0t";
constexpr std::string_view kRestoreTitle = "\x1b[23;0t";
bool titleSaved = false;
std::string shownTitle;

std::string setTitle(const std::string& title) { return "\x1b]2;" + title + "\a"; }

void showTitle(const Text& whole) {
  std::string bytes;
  if (whole.empty()) {
    if (titleSaved) bytes = kRestoreTitle;
    titleSaved = false;
    shownTitle.clear();
  } else if (std::string title = dos_names::cp437AsUtf8(whole); title != shownTitle) {
    if (!titleSaved) bytes = kSaveTitle;
    titleSaved = true;
    shownTitle = std::move(title);
    bytes += setTitle(shownTitle);
  }
  if (!bytes.empty()) WriteAll(STDOUT_FILENO, bytes);
}

void renderTerminal() {
  long rows = kScreenRows;
  long columns = kScreenColumns;
  TerminalSize(STDOUT_FILENO, rows, columns);
  // A resized terminal has moved or cut its contents, and after a stop the shell has written
  // over them: the picture is drawn afresh.
  const bool continued = TerminalContinued();
  if (continued || rows != terminalRows || columns != terminalColumns) {
    WriteAll(STDOUT_FILENO, RenderStart(picture));
    // Stopped, the terminal got its own title back; it names the record again.
    if (continued && titleSaved) {
      WriteAll(STDOUT_FILENO, std::string(kSaveTitle) + setTitle(shownTitle));
    }
    terminalRows = rows;
    terminalColumns = columns;
  }
  WriteAll(STDOUT_FILENO, RenderUpdate(picture, screen, rows, columns));
  lastRender = std::chrono::steady_clock::now();
  std::string bytes = HandBackBytes(picture, rows);
  if (titleSaved) bytes += kRestoreTitle;
  if (bytes != handBack) {
    handBack = std::move(bytes);
    SetRestoreBytes(handBack);
  }
}

// How soon what is shown follows the model: at once (before a key wait, at the end), or when
// enough has changed or time has passed.
enum class Showing { now, whenDue };

void showScreen(Showing when) {
  const bool now = when == Showing::now;
  if (display == Display::log) {
    if (now || screenLog.pendingOutputSize() >= kLogFlushSize) {
      WriteAll(STDOUT_FILENO, screenLog.takeOutput());
    }
  } else if (display == Display::terminal) {
    if (now || std::chrono::steady_clock::now() - lastRender >= kRenderInterval) {
      renderTerminal();
    }
  }
}

void ringBell() {
  if (display == Display::terminal) WriteAll(STDOUT_FILENO, "\a");
}

void afterOutput(int bells) {
  for (int bell = 0; bell < bells; ++bell) ringBell();
  showScreen(Showing::whenDue);
}

// A character that the screen cannot show is refused with a beep and gives no key.
Text takeKey(int timeoutMs) {
  showScreen(Showing::now);
  Text key = keyDecoder.next(timeoutMs);
  if (key != kUnshownCharacterKey) return key;
  ringBell();
  return "";
}

}  // namespace

void SetConsoleEdge(ConsoleEdge chosen) {
  edge = std::move(chosen);
  edgeChosen = true;
  resetKeys();
}

void ClearScreen() {
  ClearWindow(screen, ClearedRows::windowAndRow25, activeLog());
  afterOutput(0);
}

void SetColors(long foreground, long background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    Raise(ErrorCode::illegalFunctionCall, "SetColors");
  }
  screen.setColors(static_cast<int>(foreground), static_cast<int>(background));
}

void MoveCursor(long row, long column) {
  if (!CursorPlaceValid(screen, row, column)) Raise(ErrorCode::illegalFunctionCall, "MoveCursor");
  screen.placeCursor(row, column);
  afterOutput(0);
}

void MoveCursorToColumn(long column) { MoveCursor(screen.cursorRow(), column); }

long CursorRow() { return NextCharacterRow(screen); }

Text PollKey() { return takeKey(0); }

Text WaitForKey() {
  for (;;) {
    // A wait can end without a key, when the picture is to be drawn again at once.
    const Text key = takeKey(-1);
    if (!key.empty()) return key;
  }
}

bool KeyInputEnded() { return keyDecoder.ended(); }

void Beep() { ringBell(); }

void SetTextWindow(long top, long bottom) {
  if (top < 1 || top > bottom || bottom > kScreenRows) {
    Raise(ErrorCode::illegalFunctionCall, "SetTextWindow");
  }
  screen.setWindow(top, bottom);
  screen.placeCursor(top, 1);
  afterOutput(0);
}

void PauseOrKey(long seconds) {
  showScreen(Showing::now);
  if (seconds <= 0) return;
  const auto length = std::chrono::duration<double>(static_cast<double>(seconds * kTicksPerSecond) /
                                                    kTicksPerSecondOfClock);
  edge.pause(std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(length));
}

void ScreenPrintItem(std::string_view item) { afterOutput(WriteItem(screen, item, activeLog())); }

void ScreenLineEnd() {
  LineEnd(screen, activeLog());
  afterOutput(0);
}

void LogNote(const Text& line) {
  if (display != Display::log) return;
  screenLog.note(dos_names::cp437AsUtf8(line));
  showScreen(Showing::now);
}

void ShowAside(const Text& row, const Text& whole) {
  if (display == Display::log) {
    if (!whole.empty()) LogNote(whole);
    return;
  }
  // Cells, not output: the cursor, the last glyph the view follows and the window stay.
  screen.fill(kScreenRows, 1, kScreenColumns, screen.blankCell());
  for (long column = 1; column <= kScreenColumns && column <= static_cast<long>(row.size());
       ++column) {
    Cell cell = screen.blankCell();
    cell.character = static_cast<unsigned char>(row[static_cast<std::size_t>(column - 1)]);
    screen.setCell(kScreenRows, column, cell);
  }
  if (display == Display::terminal) showTitle(whole.substr(std::min(whole.find_first_not_of(' '), whole.size())));
  afterOutput(0);
}

void StartConsole() {
  if (!edgeChosen) edge = standardEdge();
  screen = ScreenModel{};
  resetKeys();
  display = edge.display;
  if (display == Display::terminal) {
    terminalRows = 0;
    titleSaved = false;
    shownTitle.clear();
    renderTerminal();
    // Keys are not echoed over the picture, also when they come from elsewhere.
    EnterRawMode(IsTerminal(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO, handBack);
  } else if (display == Display::log) {
    screenLog = ScreenLog{};
    if (IsTerminal(STDIN_FILENO)) EnterRawMode(STDIN_FILENO, "");
  }
}

void EndConsole() {
  if (display == Display::log) {
    screenLog.finish(screen);
    showScreen(Showing::now);
  } else if (display == Display::terminal) {
    // The drawing has just read the terminal's size.
    renderTerminal();
    WriteAll(STDOUT_FILENO, RenderEnd(picture, terminalRows));
    showTitle("");
  }
  if (display != Display::nowhere) RestoreTerminal();
  display = Display::nowhere;
}

void SuspendConsole() {
  showScreen(Showing::now);
  RestoreTerminal();
}

void ResumeConsole(bool childWroteToTerminal) {
  ReenterRawMode();
  ForgetCursorAndColors(picture);
  // What a child wrote is not in the model: the next drawing starts from a cleared terminal.
  if (childWroteToTerminal) terminalRows = 0;
  // Output goes on at the cursor; from below the window it starts on the window's bottom row.
  if (screen.cursorRow() > screen.windowBottom()) LineEnd(screen, activeLog());
}

void WaitReportKey() {
  if (edge.display != Display::terminal || !IsTerminal(STDIN_FILENO)) return;
  EnterRawMode(STDIN_FILENO, "");
  std::this_thread::sleep_for(kReportKeySettle);
  DiscardInput(STDIN_FILENO);
  resetKeys();
  // A wait ended by a resize or a stop gives no key; the report waits on.
  while (keyDecoder.next(-1).empty()) {
  }
  RestoreTerminal();
}

ScreenModel& Screen() { return screen; }
