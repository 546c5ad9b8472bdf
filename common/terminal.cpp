// Terminal modes, input bytes and the wake-up of a wait after a stop or resize: the only
// console code that talks to the terminal.
#include "common/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "common/signals.h"

namespace {

// Saved modes and the bytes that put the picture right, read by the signal handler.
termios savedModes;
termios rawModes;
int rawFd = -1;
volatile sig_atomic_t rawActive = 0;
char restoreBuffer[64];
std::size_t restoreLength = 0;
bool exitHookInstalled = false;

void restoreForExit() {
  if (!rawActive) return;
  tcsetattr(rawFd, TCSAFLUSH, &savedModes);
  rawActive = 0;
}

// Called by the terminating-signal handler: the picture's colours and cursor, then the modes.
void restoreForSignal() {
  if (!rawActive) return;
  ssize_t written = write(STDOUT_FILENO, restoreBuffer, restoreLength);
  (void)written;
  restoreForExit();
}

// A byte in this pipe ends a wait for input early: the program went on after a stop, or the
// terminal changed its size, and the picture is to be drawn now.
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t rawBeforeStop = 0;

void wake() {
  const char byte = 0;
  ssize_t written = write(wakePipe[1], &byte, 1);
  (void)written;
}

void beforeStop() {
  rawBeforeStop = rawActive;
  restoreForSignal();
}

void afterContinue() {
  if (rawBeforeStop || rawActive) {
    // The shell may have set its own modes while the program was stopped.
    if (tcsetattr(rawFd, TCSAFLUSH, &rawModes) == 0) rawActive = 1;
    rawBeforeStop = 0;
  }
  continued = 1;
  wake();
}

void afterResize() { wake(); }

void drainWakePipe() {
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// Bytes read from the input but not yet handed out.
std::deque<unsigned char> inputBuffer;
// The most input that can have been typed ahead: what a pipe holds.
constexpr std::size_t kTypedAheadLimit = 65536;
bool inputEnded = false;

// Reads what `fd` has now into the buffer; false at the end of the input.
bool readAvailable(int fd) {
  unsigned char bytes[256];
  for (;;) {
    const ssize_t count = read(fd, bytes, sizeof bytes);
    if (count > 0) {
      inputBuffer.insert(inputBuffer.end(), bytes, bytes + count);
      return true;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    inputEnded = true;
    return false;
  }
}

enum class Readiness { readable, timedOut, woken };

// poll() on `fd` for reading: readable when a byte or the end is there. Only a wait without a
// time limit ends when woken; a limited one goes on for the time left.
Readiness pollReadable(int fd, int timeoutMs) {
  pollfd entries[2] = {{fd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
  const nfds_t count = wakePipe[0] >= 0 ? 2 : 1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int ready = poll(entries, count, timeoutMs);
    if (ready > 0 && (entries[0].revents != 0)) return Readiness::readable;
    if (ready > 0) {
      drainWakePipe();
      if (timeoutMs < 0) return Readiness::woken;
    } else if (ready == 0) {
      return Readiness::timedOut;
    } else if (errno != EINTR) {
      return Readiness::readable;  // let read() report the failure
    }
    if (timeoutMs > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
  }
}

bool readable(int fd, int timeoutMs) { return pollReadable(fd, timeoutMs) == Readiness::readable; }

}  // namespace

bool IsTerminal(int fd) { return isatty(fd) == 1; }

bool TerminalSize(int fd, long& rows, long& columns) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}

void EnterRawMode(int fd, std::string_view restoreBytes) {
  if (rawActive || tcgetattr(fd, &savedModes) != 0) return;
  restoreLength = std::min(restoreBytes.size(), sizeof restoreBuffer);
  std::memcpy(restoreBuffer, restoreBytes.data(), restoreLength);
  rawModes = savedModes;
  rawModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  rawModes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
  // Ctrl-C and Ctrl-Z keep their signals: the handlers hand the terminal back first.
  rawModes.c_cc[VMIN] = 1;
  rawModes.c_cc[VTIME] = 0;
  rawFd = fd;
  if (!exitHookInstalled) {
    std::atexit(restoreForExit);
    exitHookInstalled = true;
  }
  SetSignalRestore(restoreForSignal);
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    ArmTerminalSignals(beforeStop, afterContinue, afterResize);
  }
  if (tcsetattr(fd, TCSAFLUSH, &rawModes) == 0) rawActive = 1;
}

void SetRestoreBytes(std::string_view restoreBytes) {
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  restoreLength = std::min(restoreBytes.size(), sizeof restoreBuffer);
  std::memcpy(restoreBuffer, restoreBytes.data(), restoreLength);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool TerminalContinued() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void RestoreTerminal() {
  if (!rawActive) return;
  tcsetattr(rawFd, TCSAFLUSH, &savedModes);
  rawActive = 0;
}

void ReenterRawMode() {
  if (rawActive || rawFd < 0) return;
  if (tcsetattr(rawFd, TCSAFLUSH, &rawModes) == 0) rawActive = 1;
}

int ReadInputByte(int fd, int timeoutMs) {
  if (inputBuffer.empty() && !inputEnded && readable(fd, timeoutMs)) readAvailable(fd);
  if (!inputBuffer.empty()) {
    const int byte = inputBuffer.front();
    inputBuffer.pop_front();
    return byte;
  }
  return inputEnded ? -2 : -1;
}

bool WaitForNewInput(int fd, int timeoutMs) {
  // A file's bytes were all there before the call: none of them is new.
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return false;
  // What a pipe or terminal holds now was typed before; input that keeps coming beyond what a
  // pipe can hold (a device that never ends) is new.
  const std::size_t limit = inputBuffer.size() + kTypedAheadLimit;
  while (!inputEnded && inputBuffer.size() < limit && readable(fd, 0)) {
    if (!readAvailable(fd)) break;
  }
  if (inputEnded || !readable(fd, timeoutMs)) return false;
  const std::size_t before = inputBuffer.size();
  readAvailable(fd);
  return inputBuffer.size() > before;
}

void DiscardInput(int fd) {
  if (IsTerminal(fd)) tcflush(fd, TCIFLUSH);
  while (!inputEnded && readable(fd, 0) && readAvailable(fd)) {
  }
  inputBuffer.clear();
}
