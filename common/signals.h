#pragma once
// The terminating signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT): from the start of a run they end
// the program as the signal itself would, so the exit status tells the signal, but only after
// the temporary files being written are removed and the terminal is handed back.
#include <signal.h>

#include <string>

// Catches the terminating signals; one ignored on purpose (nohup) stays ignored.
void ArmTerminatingSignals();

// `path` is a temporary file being written: a terminating signal removes it. KeepOnSignal forgets
// it again once it has been renamed into place or removed.
void RemoveOnSignal(const std::string& path);
void KeepOnSignal(const std::string& path);

// While one lives, every signal waits: the handler never runs in the middle of a few steps that
// must not be cut apart (it removes temporary files by their names).
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The cause line the handler writes to standard error once the terminal is put right:
// "PROGRAM: SIGHUP: CAUSE" with the signal's name; an empty `cause` for none.
void SetSignalCause(const std::string& program, const std::string& cause);

// What the handler calls before the program ends, to put the terminal right; it must be safe in
// a signal handler. nullptr for none.
void SetSignalRestore(void (*restore)());

// The signals of a program that shows a terminal: SIGTSTP (Ctrl-Z, or sent from elsewhere)
// calls `beforeStop` and then stops the program as the signal itself would; SIGCONT calls
// `afterContinue`; SIGWINCH calls `afterResize`. The hooks must be safe in a signal handler.
// Interrupted system calls go on, except waits such as poll(), which end early.
void ArmTerminalSignals(void (*beforeStop)(), void (*afterContinue)(), void (*afterResize)());
