// The console operations of the programs: the screen model with its writer, shown either in the
// terminal or as the plain log of an unattended run, and keys through the key decoder.
#include "common/console.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/error_code.h"
#include "common/key_decoder.h"
#include "common/screen_log.h"
#include "common/screen_model.h"
#include "common/screen_writer.h"
#include "common/terminal.h"
#include "common/terminal_renderer.h"

namespace {

// Where the screen is shown: nowhere (before the start, and for tests), the log, the terminal.
enum class Backend { silent, log, terminal };
// Where keys come from: nowhere (ended at once), a test's text, standard input.
enum class KeySource { none, testKeys, standardInput };

ScreenModel screen;
Backend backend = Backend::silent;
KeySource keySource = KeySource::none;
ScreenLog screenLog;
TerminalPicture picture;
std::chrono::steady_clock::time_point lastRender;
long terminalRows = 0;
long terminalColumns = 0;

bool testConsole = false;
bool testConsoleFresh = false;
Text testKeys;
std::size_t testKeyPosition = 0;

constexpr std::size_t kLogFlushSize = 8192;
// The terminal is drawn at most this often while output goes on (and always before key waits).
constexpr auto kRenderInterval = std::chrono::milliseconds(30);
// How long the fatal error report lets keys settle before it discards them.
constexpr auto kReportKeySettle = std::chrono::milliseconds(250);
constexpr long kTicksPerSecond = 18;
constexpr double kTicksPerSecondOfClock = 18.2;

int nextSourceByte(int timeoutMs) {
  switch (keySource) {
    case KeySource::testKeys:
      if (testKeyPosition >= testKeys.size()) return kInputEnded;
      return static_cast<unsigned char>(testKeys[testKeyPosition++]);
    case KeySource::standardInput:
      return ReadInputByte(STDIN_FILENO, timeoutMs);
    case KeySource::none:
      break;
  }
  return kInputEnded;
}

KeyDecoder keyDecoder{nextSourceByte};

void resetKeys(KeySource source) {
  keySource = source;
  keyDecoder = KeyDecoder{nextSourceByte};
}

ScreenLog* activeLog() { return backend == Backend::log ? &screenLog : nullptr; }

void renderTerminal() {
  long rows = kScreenRows;
  long columns = kScreenColumns;
  TerminalSize(STDOUT_FILENO, rows, columns);
  // A resized terminal has moved or cut its contents: the picture is drawn afresh.
  if (rows != terminalRows || columns != terminalColumns) {
    WriteAll(STDOUT_FILENO, RenderStart(picture));
    terminalRows = rows;
    terminalColumns = columns;
  }
  WriteAll(STDOUT_FILENO, RenderUpdate(picture, screen, rows, columns));
  lastRender = std::chrono::steady_clock::now();
}

// Brings what is shown up to date: all of it when `now`, otherwise only what is due.
void showScreen(bool now) {
  if (backend == Backend::log) {
    if (now || screenLog.pendingOutputSize() >= kLogFlushSize) {
      WriteAll(STDOUT_FILENO, screenLog.takeOutput());
    }
  } else if (backend == Backend::terminal) {
    if (now || std::chrono::steady_clock::now() - lastRender >= kRenderInterval) {
      renderTerminal();
    }
  }
}

void ringBell() {
  if (backend == Backend::terminal) WriteAll(STDOUT_FILENO, "\a");
}

void afterOutput(int bells) {
  for (int bell = 0; bell < bells; ++bell) ringBell();
  showScreen(false);
}

Text takeKey(int timeoutMs) {
  showScreen(true);
  return keyDecoder.next(timeoutMs);
}

}  // namespace

void ClearScreen() {
  ClearWindow(screen, true, activeLog());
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
  if (ScreenLog* log = activeLog()) log->breakLine();
  afterOutput(0);
}

void MoveCursorToColumn(long column) { MoveCursor(screen.cursorRow(), column); }

long CursorRow() { return NextCharacterRow(screen); }

Text PollKey() { return takeKey(0); }

Text WaitForKey() { return takeKey(-1); }

bool KeyInputEnded() { return keyDecoder.ended(); }

void Beep() { ringBell(); }

void SetTextWindow(long top, long bottom) {
  if (top < 1 || top > bottom || bottom > kScreenRows) {
    Raise(ErrorCode::illegalFunctionCall, "SetTextWindow");
  }
  screen.setWindow(top, bottom);
  screen.placeCursor(top, 1);
  if (ScreenLog* log = activeLog()) log->breakLine();
  afterOutput(0);
}

void PauseOrKey(long seconds) {
  showScreen(true);
  // A test console shows nothing, so there is nothing to look at for a while.
  if (seconds <= 0 || testConsole) return;
  const auto length = std::chrono::duration<double>(static_cast<double>(seconds * kTicksPerSecond) /
                                                    kTicksPerSecondOfClock);
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(length);
  if (keySource == KeySource::standardInput) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (WaitForNewInput(STDIN_FILENO, static_cast<int>(left.count()))) return;
  }
  std::this_thread::sleep_until(deadline);
}

void LogNote(const Text& line) {
  ScreenLog* log = activeLog();
  if (log == nullptr) return;
  log->breakLine();
  for (char byte : line) log->show(static_cast<unsigned char>(byte));
  log->breakLine();
  showScreen(true);
}

void ScreenPrintItem(const Text& item) { afterOutput(WriteItem(screen, item, activeLog())); }

void ScreenLineEnd() {
  LineEnd(screen, activeLog());
  afterOutput(0);
}

void StartConsole() {
  if (testConsole) {
    if (!testConsoleFresh) {
      screen = ScreenModel{};
      resetKeys(KeySource::none);
    }
    testConsoleFresh = false;
    return;
  }
  screen = ScreenModel{};
  resetKeys(KeySource::standardInput);
  if (IsTerminal(STDOUT_FILENO)) {
    backend = Backend::terminal;
    terminalRows = 0;
    renderTerminal();
    // Keys are not echoed over the picture, also when they come from elsewhere.
    EnterRawMode(IsTerminal(STDIN_FILENO) ? STDIN_FILENO : STDOUT_FILENO, RestoreBytes());
  } else {
    backend = Backend::log;
    screenLog = ScreenLog{};
    if (IsTerminal(STDIN_FILENO)) EnterRawMode(STDIN_FILENO, "");
  }
}

void EndConsole() {
  if (backend == Backend::log) {
    screenLog.breakLine();
    showScreen(true);
  } else if (backend == Backend::terminal) {
    // The drawing has just read the terminal's size.
    renderTerminal();
    WriteAll(STDOUT_FILENO, RenderEnd(picture, terminalRows));
  }
  RestoreTerminal();
  backend = Backend::silent;
}

void SuspendConsole() {
  showScreen(true);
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
  if (testConsole || !IsTerminal(STDIN_FILENO)) return;
  EnterRawMode(STDIN_FILENO, "");
  std::this_thread::sleep_for(kReportKeySettle);
  DiscardInput(STDIN_FILENO);
  resetKeys(KeySource::standardInput);
  keyDecoder.next(-1);
  RestoreTerminal();
}

ScreenModel& Screen() { return screen; }

void UseTestConsole(const Text& keys) {
  EndConsole();
  testConsole = true;
  testConsoleFresh = true;
  screen = ScreenModel{};
  testKeys = keys;
  testKeyPosition = 0;
  resetKeys(KeySource::testKeys);
}
