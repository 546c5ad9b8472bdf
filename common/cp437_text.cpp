// The choice between UTF-8 and code page 437 for a file's bytes, and the conversion.
#include "common/cp437_text.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "common/cp437.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One character of UTF-8 at `at`, which it moves past; none when the bytes there are no
// well-formed character (overlong forms, surrogates and code points above U+10FFFF included).
std::optional<char32_t> decodeAt(std::string_view bytes, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int following = 0;
  char32_t codePoint = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1, codePoint = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2, codePoint = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3, codePoint = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - at <= static_cast<std::size_t>(following)) return std::nullopt;
  for (int index = 1; index <= following; ++index) {
    const auto next = static_cast<unsigned char>(bytes[at + index]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(following) + 1;
  return codePoint;
}

// The characters of `bytes` when they are well-formed UTF-8.
std::optional<std::u32string> utf8Characters(std::string_view bytes) {
  std::u32string characters;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<char32_t> character = decodeAt(bytes, at);
    if (!character) return std::nullopt;
    characters += *character;
  }
  return characters;
}

bool beyondAscii(std::u32string_view characters) {
  for (const char32_t character : characters) {
    if (character >= 0x80) return true;
  }
  return false;
}

// `text` in code page 437, each character without a glyph a "?" that is noted.
Cp437Text spelledInCp437(std::u32string_view text) {
  Cp437Text result;
  result.converted = true;
  long line = 1;
  long character = 0;
  for (const char32_t codePoint : text) {
    ++character;
    const int byte = Cp437FromUnicode(codePoint);
    if (byte < 0) result.unshown.push_back({line, character, codePoint});
    result.bytes += byte < 0 ? '?' : static_cast<char>(byte);
    if (codePoint == U'\n') {
      ++line;
      character = 0;
    }
  }
  return result;
}

}  // namespace

Cp437Text TextAsCp437(std::string_view fileBytes) {
  const std::optional<std::u32string> characters = utf8Characters(fileBytes);
  if (!characters || !beyondAscii(*characters)) return {Text(fileBytes), false, {}};
  std::u32string_view text = *characters;
  if (fileBytes.starts_with(kByteOrderMark)) text.remove_prefix(1);
  return spelledInCp437(text);
}

Cp437Lines LinesAsCp437(const std::vector<Text>& fileLines) {
  // Decided for the whole file, each line decoded once; then converted line by line, since a
  // line may hold an LF as data.
  std::vector<std::u32string> decoded;
  decoded.reserve(fileLines.size());
  bool anyBeyondAscii = false;
  for (const Text& line : fileLines) {
    std::optional<std::u32string> characters = utf8Characters(line);
    if (!characters) return {fileLines, false, {}};
    anyBeyondAscii = anyBeyondAscii || beyondAscii(*characters);
    decoded.push_back(std::move(*characters));
  }
  if (!anyBeyondAscii) return {fileLines, false, {}};
  Cp437Lines result{{}, true, {}};
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    Cp437Text line = spelledInCp437(decoded[at]);
    for (UnshownCharacter unshown : line.unshown) {
      unshown.line = static_cast<long>(at) + 1;
      result.unshown.push_back(unshown);
    }
    result.lines.push_back(std::move(line.bytes));
  }
  return result;
}

Text DescribeUnshown(const UnshownCharacter& unshown) {
  char codePoint[16];
  std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(unshown.codePoint));
  return "character " + std::to_string(unshown.character) + " (" + codePoint +
         ") has no glyph in code page 437 and becomes \"?\"";
}
