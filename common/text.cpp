/*
 * Cuts, joins and builds byte strings, testing signed arguments before they are cast to unsigned
 * sizes.
 */
#include "common/text.h"

#include "common/error_code.h"

Text LeftPart(const Text& text, long n) {
  // Cast to size_t, -1 would become a huge count and substr would return the whole text.
  if (n < 0) Raise(ErrorCode::illegalFunctionCall, "LeftPart");
  return text.substr(0, static_cast<size_t>(n));
}

Text RightPart(const Text& text, long n) {
  if (n < 0) Raise(ErrorCode::illegalFunctionCall, "RightPart");
  // Keeps the subtraction below from wrapping, as 3 - 5 would.
  if (static_cast<size_t>(n) >= text.size()) return text;
  return text.substr(text.size() - static_cast<size_t>(n));
}

Text MiddlePart(const Text& text, long start, long n) {
  if (start < 1 || n < 0) Raise(ErrorCode::illegalFunctionCall, "MiddlePart");
  // substr throws when its position lies beyond the size, so a start of 5 in 3 bytes ends here.
  if (static_cast<size_t>(start) > text.size()) return Text();
  return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n));
}

Text MiddlePart(const Text& text, long start) {
  return MiddlePart(text, start, kMaxTextLength);
}

Text Join(const Text& a, const Text& b) {
  if (a.size() + b.size() > static_cast<size_t>(kMaxTextLength)) {
    Raise(ErrorCode::illegalFunctionCall, "Join");
  }
  return a + b;
}

Text Character(long code) {
  if (code < 0 || code > 255) Raise(ErrorCode::illegalFunctionCall, "Character");
  return Text(1, static_cast<char>(code));
}

Text RepeatChar(long n, long code) {
  if (n < 0 || n > kMaxTextLength) Raise(ErrorCode::illegalFunctionCall, "RepeatChar");
  // Code 321 wraps to 65, an "A", where Character raises.
  return Text(static_cast<size_t>(n), static_cast<char>(code & 0xFF));
}

Text UpperCase(const Text& text) {
  Text upper = text;
  for (char& byte : upper) byte = UpperLetter(byte);
  return upper;
}
