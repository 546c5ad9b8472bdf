#pragma once
// Keys from a stream of input bytes: the escape sequences of function, cursor and editing keys
// become the two-byte extended keys (NUL and the scan code of the PC keyboard), UTF-8 of a
// character of code page 437 becomes its byte, Backspace is 8 and Enter 13. A lone Esc is told
// from the start of a sequence by a short wait for the next byte.
#include <deque>
#include <functional>

#include "common/text.h"

// How long after an Esc the next byte of a sequence may come, in milliseconds.
inline constexpr int kEscapeTimeoutMs = 30;

// Where the decoder takes its bytes: `timeoutMs` 0 asks without waiting, -1 waits as long as
// it takes. Returns the byte (0-255), kNoByte when none came in time, kInputEnded at the end.
using ByteSource = std::function<int(int timeoutMs)>;
inline constexpr int kNoByte = -1;
inline constexpr int kInputEnded = -2;

class KeyDecoder {
 public:
  explicit KeyDecoder(ByteSource source) : source_(std::move(source)) {}

  // The next key, waiting up to `timeoutMs` for its first byte (0: not at all; -1: no limit).
  // "" when no key came in time. After the end of input: Esc (27) every time.
  Text next(int timeoutMs);
  // True once next() has given the Esc that stands for the end of the input.
  bool ended() const { return endGiven_; }

 private:
  int take(int timeoutMs);
  Text afterEscape();
  Text afterUtf8Lead(int lead);

  ByteSource source_;
  std::deque<int> pending_;  // bytes read ahead that belong to later keys
  bool ended_ = false;     // the source has said so
  bool endGiven_ = false;  // and next() has said so
  bool skipLineFeed_ = false;
};
