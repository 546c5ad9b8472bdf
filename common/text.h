#pragma once
// Texts of the catalog builder and the list publisher: byte strings in code page 437,
// 0 to 32767 bytes each, compared byte by byte. Whole-number arguments are already
// rounded by the caller (see RoundWhole in number.h).
#include <string>

using Text = std::string;

inline constexpr long kMaxTextLength = 32767;

// The code page 437 characters of the rule lines: single and double horizontal line.
inline constexpr long kSingleLine = 196;
inline constexpr long kDoubleLine = 205;

// The first `n` bytes (all of them when `n` is at least the length). Raises 5 when `n` < 0.
Text LeftPart(const Text& text, long n);
// The last `n` bytes. Raises 5 when `n` < 0.
Text RightPart(const Text& text, long n);
// Bytes `start` to `start`+`n`-1 (1-based), cut at the end. Raises 5 when `start` < 1 or `n` < 0.
Text MiddlePart(const Text& text, long start, long n);
// Bytes from `start` (1-based) to the end. Raises 5 when `start` < 1.
Text MiddlePart(const Text& text, long start);
// `a` followed by `b`. Raises 5 when the result would exceed 32767 bytes.
Text Join(const Text& a, const Text& b);
// A one-byte text. Raises 5 when `code` > 255 or < 0.
Text Character(long code);
// `n` copies of the low 8 bits of `code`. Raises 5 when `n` < 0 or above the text limit.
Text RepeatChar(long n, long code);
// A copy with "a" to "z" changed to "A" to "Z"; no other byte changes.
Text UpperCase(const Text& text);
// The one letter folding of the library: "a" to "z" and back; no other byte changes.
inline char UpperLetter(char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
}
inline char LowerLetter(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}
