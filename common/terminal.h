#pragma once
// The edge to the operating system's terminal and standard streams: raw keyboard mode saved and
// restored on every way out (normal end, fatal error report, the terminating signals) and
// around a stop (Ctrl-Z, SIGTSTP), the terminal's size, and input bytes read one at a time.
#include <string>
#include <string_view>

#include "common/descriptors.h"

bool IsTerminal(int fd);
// Rows and columns of the terminal on `fd`; false when it cannot tell.
bool TerminalSize(int fd, long& rows, long& columns);

// Keys without echo or line editing on the terminal `fd`; Ctrl-C still interrupts and Ctrl-Z
// still stops. The old modes come back with RestoreTerminal, at exit, and before a terminating
// signal or a stop takes effect, which then writes `restoreBytes` to standard output first
// (colours and cursor put right). When the program goes on after a stop, raw mode comes back.
void EnterRawMode(int fd, std::string_view restoreBytes);
// New bytes for the signal handlers to write (the picture has changed).
void SetRestoreBytes(std::string_view restoreBytes);
// True once after the program went on from a stop: the terminal's contents are unknown.
bool TerminalContinued();
void RestoreTerminal();
// Raw mode again after RestoreTerminal (a child program has had the terminal meanwhile).
void ReenterRawMode();

// One byte of `fd`, waiting up to `timeoutMs` (0 not at all, -1 without limit). Returns the byte,
// -1 when none came in time (a wait without limit also ends so after a stop or a resize), -2 at
// the end of the input or on a read error.
int ReadInputByte(int fd, int timeoutMs);
// Waits up to `timeoutMs` for input that arrives after this call; bytes already there are kept
// for ReadInputByte and do not count; so are the new ones. False when the time ran out or the
// input has ended, and at once for a file, which has no new input.
bool WaitForNewInput(int fd, int timeoutMs);
// Forgets every byte typed so far.
void DiscardInput(int fd);
