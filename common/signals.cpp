#include "common/signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/descriptors.h"
#include "names/control_escape.h"

namespace {

constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// Room for the few temporary files a run writes at once; the handler reads them, so they are
// plain arrays filled before their flag is set.
constexpr int kSlots = 8;
constexpr std::size_t kPathRoom = 4096;
char temporaryPaths[kSlots][kPathRoom];
volatile sig_atomic_t slotUsed[kSlots];

// The cause line's parts before and after the signal's name, each ended by a NUL; set while
// signals are held.
constexpr std::size_t kCauseRoom = 512;
char causeBefore[kCauseRoom];
char causeAfter[kCauseRoom];
volatile sig_atomic_t causeSet = 0;

// Null means there is nothing to call; the handlers test each hook before using it.
void (*volatile terminalRestore)() = nullptr;
bool armed = false;

void (*volatile beforeStopHook)() = nullptr;
void (*volatile afterContinueHook)() = nullptr;
void (*volatile afterResizeHook)() = nullptr;

const char* signalName(int signalNumber) {
  switch (signalNumber) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    default: return "signal";
  }
}

void onTerminatingSignal(int signalNumber) {
  for (int slot = 0; slot < kSlots; ++slot) {
    // The result of unlink is not looked at: a file that is already gone must not keep the rest
    // from being done.
    if (slotUsed[slot]) unlink(temporaryPaths[slot]);
  }
  // The terminal comes before the cause line, so that the text is written in the restored modes
  // and colours.
  if (terminalRestore != nullptr) terminalRestore();
  if (causeSet) {
    WriteAll(STDERR_FILENO, causeBefore);
    WriteAll(STDERR_FILENO, signalName(signalNumber));
    WriteAll(STDERR_FILENO, causeAfter);
  }
  signal(signalNumber, SIG_DFL);
  // The signal is blocked while its own handler runs, so this one stays pending and ends the
  // program when the handler returns.
  raise(signalNumber);
}

void catchSignal(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

// Puts the terminal right, stops as SIGTSTP by default does, and catches it again once the
// program goes on.
void onStopSignal(int) {
  // The handler can run between a failed call and the test of its errno, so the value is put back
  // at the end.
  const int savedErrno = errno;
  if (beforeStopHook != nullptr) beforeStopHook();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  // SIGTSTP is blocked inside its own handler; without this the raise would not stop the program
  // until after the handler had been installed again.
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  catchSignal(SIGTSTP, onStopSignal);
  errno = savedErrno;
}

void onContinueSignal(int) {
  const int savedErrno = errno;
  if (afterContinueHook != nullptr) afterContinueHook();
  errno = savedErrno;
}

void onResizeSignal(int) {
  const int savedErrno = errno;
  if (afterResizeHook != nullptr) afterResizeHook();
  errno = savedErrno;
}

}  // namespace

// The handler must not see a slot half written.
SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

void ArmTerminatingSignals() {
  if (armed) return;
  armed = true;
  struct sigaction action {};
  action.sa_handler = onTerminatingSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kTerminatingSignals) {
    struct sigaction previous {};
    // With no new action given, this only reads the present one.
    sigaction(signalNumber, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) sigaction(signalNumber, &action, nullptr);
  }
}

void RemoveOnSignal(const std::string& path) {
  // The path must fit with its NUL, so 4095 bytes is the longest that is recorded.
  if (path.size() >= kPathRoom) return;
  SignalsHeld held;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotUsed[slot]) continue;
    std::memcpy(temporaryPaths[slot], path.c_str(), path.size() + 1);
    slotUsed[slot] = 1;
    return;
  }
}

void KeepOnSignal(const std::string& path) {
  SignalsHeld held;
  // The search does not stop at the first match, so a path recorded twice is forgotten in one
  // call. An unknown path changes nothing.
  for (int slot = 0; slot < kSlots; ++slot) {
    if (slotUsed[slot] && path == temporaryPaths[slot]) slotUsed[slot] = 0;
  }
}

void SetSignalCause(const std::string& program, const std::string& cause) {
  SignalsHeld held;
  causeSet = 0;
  const std::string before = program + ": ";
  // Escaped here, since the handler may do no more than copy bytes.
  const std::string after = ": " + dos_names::escapeControlBytes(cause) + "\n";
  if (cause.empty() || before.size() >= kCauseRoom || after.size() >= kCauseRoom) return;
  std::memcpy(causeBefore, before.c_str(), before.size() + 1);
  std::memcpy(causeAfter, after.c_str(), after.size() + 1);
  causeSet = 1;
}

void SetSignalRestore(void (*restore)()) { terminalRestore = restore; }

void ArmTerminalSignals(void (*beforeStop)(), void (*afterContinue)(), void (*afterResize)()) {
  // The hooks are stored before the handlers are installed, so the first signal caught already
  // finds them.
  beforeStopHook = beforeStop;
  afterContinueHook = afterContinue;
  afterResizeHook = afterResize;
  struct sigaction previous {};
  sigaction(SIGTSTP, nullptr, &previous);
  // A stop ignored on purpose stays ignored.
  if (previous.sa_handler != SIG_IGN) catchSignal(SIGTSTP, onStopSignal);
  catchSignal(SIGCONT, onContinueSignal);
  catchSignal(SIGWINCH, onResizeSignal);
}
