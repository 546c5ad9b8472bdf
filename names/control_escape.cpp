/*
 * Walks text by characters, well-formed UTF-8 where it decodes and single bytes elsewhere, and
 * tests each value against the control ranges. escapeControlBytes and holdsControlBytes must step
 * and test alike, or their answers would disagree.
 */
#include "names/control_escape.h"

#include <optional>

#include "names/utf8_character.h"

namespace dos_names {

namespace {

bool isControlCharacter(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

std::string escaped(std::string_view bytes) {
  constexpr char kHexDigits[] = "0123456789abcdef";
  std::string shown;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    shown += "\\x";
    shown += kHexDigits[value >> 4];
    shown += kHexDigits[value & 0x0F];
  }
  return shown;
}

// How the character at `at` is shown (a well-formed UTF-8 character, or else one byte), with
// `at` moved past it.
std::string shownCharacter(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  const std::optional<char32_t> character = decodeUtf8At(text, at);
  // A byte that does not decode is taken alone; this step keeps the caller's loop moving.
  if (!character) ++at;
  const std::string_view bytes = text.substr(start, at - start);
  // A stray 0x9B counts as control by its own value; the cast stops it from turning negative
  // first.
  const char32_t value = character ? *character : static_cast<unsigned char>(bytes[0]);
  return isControlCharacter(value) ? escaped(bytes) : std::string(bytes);
}

}  // namespace

bool holdsControlBytes(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> character = decodeUtf8At(text, at);
    if (!character) ++at;
    if (isControlCharacter(character ? *character : static_cast<unsigned char>(text[start]))) {
      return true;
    }
  }
  return false;
}

std::string escapeControlBytes(std::string_view text) {
  std::string shown;
  bool backslashLast = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::string character = shownCharacter(text, at);
    // The next character decides about the backslash already written: "\xy" becomes "\x5cxy", and
    // a backslash before ESC becomes "\x5c\x1b".
    if (backslashLast && (character.front() == '\\' || character.front() == 'x')) {
      shown.replace(shown.size() - 1, 1, escaped("\\"));
    }
    shown += character;
    // An escape also begins with a backslash but is longer, so it never counts as one here.
    backslashLast = character == "\\";
  }
  return shown;
}

}  // namespace dos_names
