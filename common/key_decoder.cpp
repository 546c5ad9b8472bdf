// Input bytes to keys. Extended keys are NUL and the PC keyboard's scan code.
#include "common/key_decoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "names/cp437.h"

namespace {

constexpr int kEsc = 27;

// Scan codes of the extended keys.
constexpr int kF1 = 59, kF6 = 64, kF11 = 133, kF12 = 134;
constexpr int kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
              kPageDown = 81, kInsert = 82, kDelete = 83;

struct LetterKey {
  char letter;
  int scanCode;
};
// The final letters of CSI and SS3 sequences (xterm, VT100 cursor and application modes).
constexpr std::array<LetterKey, 10> kLetterKeys = {{
    {'A', kUp},
    {'B', kDown},
    {'C', kRight},
    {'D', kLeft},
    {'H', kHome},
    {'F', kEnd},
    {'P', kF1},
    {'Q', kF1 + 1},
    {'R', kF1 + 2},
    {'S', kF1 + 3},
}};

struct NumberKey {
  int number;
  int scanCode;
};
// The numbers of "CSI n ~" sequences (VT220 editing keys and function keys).
constexpr std::array<NumberKey, 20> kNumberKeys = {{
    {1, kHome},     {2, kInsert},  {3, kDelete},  {4, kEnd},  {5, kPageUp},
    {6, kPageDown}, {7, kHome},    {8, kEnd},     {11, kF1},  {12, kF1 + 1},
    {13, kF1 + 2},  {14, kF1 + 3}, {15, kF1 + 4}, {17, kF6},  {18, kF6 + 1},
    {19, kF6 + 2},  {20, kF6 + 3}, {21, kF6 + 4}, {23, kF11}, {24, kF12},
}};

constexpr std::size_t kLongestSequence = 16;
// A parameter above this names no key; the digits stop counting there, so any run of them fits.
constexpr int kLargestKeyNumber = 99;
// Ctrl-@ (and Ctrl-Space) send NUL; the PC gives the extended key of scan code 3 for it.
constexpr int kCtrlAt = 3;

// Alt with a letter, a digit, "-" or "=": the PC keyboard's scan code of the key.
struct AltRow {
  const char* keys;
  int firstScanCode;
};
constexpr std::array<AltRow, 5> kAltRows = {{
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890", 120},
    {"-=", 130},
}};

Text extendedKey(int scanCode) { return Text{'\0', static_cast<char>(scanCode)}; }

Text letterKey(int letter) {
  for (const LetterKey& key : kLetterKeys) {
    if (key.letter == letter) return extendedKey(key.scanCode);
  }
  return "";
}

// "CSI params final": the first parameter picks a "~" key; modifiers after ";" are ignored,
// so Shift or Ctrl with a key gives the key itself.
Text csiKey(const std::string& params, int final) {
  if (final != '~') return letterKey(final);
  int number = 0;
  for (const char digit : params) {
    if (digit < '0' || digit > '9') break;
    number = std::min(number * 10 + (digit - '0'), kLargestKeyNumber + 1);
  }
  for (const NumberKey& key : kNumberKeys) {
    if (key.number == number) return extendedKey(key.scanCode);
  }
  return "";
}

bool isPrintable(int byte) { return byte >= 0x20 && byte <= 0x7E; }

}  // namespace

int KeyDecoder::take(int timeoutMs) {
  if (!pending_.empty()) {
    const int byte = pending_.front();
    pending_.pop_front();
    return byte;
  }
  if (ended_) return kInputEnded;
  const int byte = source_(timeoutMs);
  if (byte == kInputEnded) ended_ = true;
  if (byte >= 0) ++idleBytes_;
  return byte;
}

Text KeyDecoder::next(int timeoutMs) {
  for (;;) {
    const int byte = take(timeoutMs);
    if (byte == kNoByte) return "";
    if (byte == kInputEnded) {
      endGiven_ = true;
      return "\x1b";
    }
    if (skipLineFeed_) {
      skipLineFeed_ = false;
      if (byte == '\n') continue;
    }
    const Text key = decode(byte);
    if (key.size() == 1) {
      idleBytes_ = 0;
      return key;
    }
    if (timing_ == KeyTiming::redirected && idleBytes_ >= kIdleByteLimit) {
      ended_ = true;
      endGiven_ = true;
      pending_.clear();
      return "\x1b";
    }
    // An unknown sequence gives no key at all.
    if (!key.empty()) return key;
  }
}

Text KeyDecoder::decode(int byte) {
  if (byte == kEsc) return afterEscape();
  if (byte == 0) return extendedKey(kCtrlAt);
  if (byte == 127 || byte == 8) return "\b";
  if (byte == '\r' || byte == '\n') {
    skipLineFeed_ = byte == '\r';
    return "\r";
  }
  if (byte >= 0x80) return afterUtf8Lead(byte);
  return Text(1, static_cast<char>(byte));
}

Text KeyDecoder::afterEscape() {
  const int introducer = take(kEscapeTimeoutMs);
  if (introducer == '[' || introducer == 'O') {
    std::string sequence;
    for (;;) {
      const int byte = take(kEscapeTimeoutMs);
      if (byte < 0x20 || byte > 0x7E || sequence.size() == kLongestSequence) {
        return brokenSequence(introducer, sequence, byte);
      }
      const bool linuxFunctionKey = introducer == '[' && sequence == "[";
      if (linuxFunctionKey) return byte >= 'A' && byte <= 'E' ? extendedKey(kF1 + byte - 'A') : "";
      if (introducer == 'O') return letterKey(byte);
      if (byte >= 0x40 && !(byte == '[' && sequence.empty())) return csiKey(sequence, byte);
      sequence += static_cast<char>(byte);
    }
  }
  if (timing_ == KeyTiming::typed && (isPrintable(introducer) || introducer == 127)) {
    return altKey(introducer);
  }
  if (timing_ == KeyTiming::typed && introducer >= 0x80) {
    // Alt with a character beyond ASCII: the character is taken, and no key is given.
    afterUtf8Lead(introducer);
    return "";
  }
  if (introducer >= 0) pending_.push_front(introducer);
  return "\x1b";
}

Text KeyDecoder::altKey(int byte) {
  const int key = byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
  for (const AltRow& row : kAltRows) {
    for (int index = 0; row.keys[index] != '\0'; ++index) {
      if (row.keys[index] == key) return extendedKey(row.firstScanCode + index);
    }
  }
  return "";
}

Text KeyDecoder::brokenSequence(int introducer, const std::string& sequence, int byte) {
  // A byte that is no part of a sequence is a key of its own.
  if (byte >= 0) pending_.push_front(byte);
  // Typed, the bytes came too close behind the Esc for a lone Esc: one key, which is ignored.
  if (timing_ == KeyTiming::typed) return "";
  // Redirected, they are what they are: an Esc, then keys of their own.
  for (auto kept = sequence.rbegin(); kept != sequence.rend(); ++kept) {
    pending_.push_front(static_cast<unsigned char>(*kept));
  }
  pending_.push_front(introducer);
  return "\x1b";
}

Text KeyDecoder::afterUtf8Lead(int lead) {
  // The range of the byte after the lead excludes overlong forms, surrogates and code points
  // beyond U+10FFFF.
  int following = 0;
  int secondLow = 0x80;
  int secondHigh = 0xBF;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return Text(1, static_cast<char>(lead));
  }
  std::vector<int> taken;
  for (int count = 0; count < following; ++count) {
    const int byte = take(kEscapeTimeoutMs);
    const int low = count == 0 ? secondLow : 0x80;
    const int high = count == 0 ? secondHigh : 0xBF;
    if (byte < low || byte > high) {
      // No UTF-8 after all: the lead is a character of code page 437, and the bytes after it
      // are keys of their own.
      if (byte >= 0) pending_.push_front(byte);
      for (auto kept = taken.rbegin(); kept != taken.rend(); ++kept) pending_.push_front(*kept);
      return Text(1, static_cast<char>(lead));
    }
    taken.push_back(byte);
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  const int cp437 = dos_names::cp437FromUnicode(codePoint);
  return cp437 < 0 ? kUnshownCharacterKey : Text(1, static_cast<char>(cp437));
}
