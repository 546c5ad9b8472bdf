#pragma once
// Keys from a stream of input bytes: the escape sequences of function, cursor and editing keys
// become the two-byte extended keys (NUL and the scan code of the PC keyboard), UTF-8 of a
// character of code page 437 becomes its byte, and a byte that starts no valid UTF-8 sequence
// is taken as the code page 437 character it is (input written on the old system); Backspace
// is 8 and Enter 13 (CR, LF or CR LF). A lone Esc is told
// from the start of a sequence, and from Alt with a key, by a wait for the next byte.
#include <deque>
#include <functional>

#include "common/text.h"

// How long after an Esc (or a byte inside a sequence) the next byte may come, in milliseconds.
// A link that splits a sequence (ssh, a serial line) must never make its Esc look lone: Esc
// ends every question of a catalogue run, while waiting for it costs the operator half a
// second. vim's usual ttimeoutlen of 100 ms is tuned for local terminals; tmux waits 500 ms
// (its escape-time) for the same reason as here, so a key that passes through tmux is split no
// worse than tmux itself allows.
inline constexpr int kEscapeTimeoutMs = 500;

// Redirected input that gives this many bytes in a row without an ordinary key has ended: a
// device such as /dev/zero never ends and never answers a question.
inline constexpr int kIdleByteLimit = 4096;

// Where the decoder takes its bytes: `timeoutMs` 0 asks without waiting, -1 waits as long as
// it takes. Returns the byte (0-255), kNoByte when none came in time, kInputEnded at the end.
using ByteSource = std::function<int(int timeoutMs)>;
inline constexpr int kNoByte = -1;
inline constexpr int kInputEnded = -2;

// How the bytes arrive. Typed: from a keyboard as the keys are pressed, so Esc and another key
// within the escape timeout are Alt with that key. Redirected: all there at once (a file, a
// pipe), so an Esc is a key of its own unless an escape sequence follows it.
enum class KeyTiming { typed, redirected };

// The key of a typed character that code page 437 cannot show (such as the euro sign): it is
// refused with a beep, never dropped silently. An extended key that names no key of the PC.
inline const Text kUnshownCharacterKey{'\0', '\xff'};

class KeyDecoder {
 public:
  KeyDecoder(ByteSource source, KeyTiming timing) : source_(std::move(source)), timing_(timing) {}

  // The next key, waiting up to `timeoutMs` for its first byte (0: not at all; -1: no limit).
  // "" when no key came in time. After the end of input: Esc (27) every time.
  Text next(int timeoutMs);
  // True once next() has given the Esc that stands for the end of the input.
  bool ended() const { return endGiven_; }

 private:
  int take(int timeoutMs);
  Text decode(int byte);
  Text afterEscape();
  Text altKey(int byte);
  Text afterUtf8Lead(int lead);
  // A sequence cut short by `byte`: what the bytes taken so far give.
  Text brokenSequence(int introducer, const std::string& sequence, int byte);

  ByteSource source_;
  KeyTiming timing_;
  std::deque<int> pending_;  // bytes read ahead that belong to later keys
  bool ended_ = false;       // the source has said so
  bool endGiven_ = false;    // and next() has said so
  bool skipLineFeed_ = false;
  int idleBytes_ = 0;  // bytes since the last ordinary key
};
