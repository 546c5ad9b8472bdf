// The choice between UTF-8 and code page 437 for a file's bytes, and the conversion.
#include "common/cp437_text.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "names/cp437.h"
#include "names/utf8_character.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The characters of `bytes` when they are well-formed UTF-8.
std::optional<std::u32string> utf8Characters(std::string_view bytes) {
  std::u32string characters;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<char32_t> character = dos_names::decodeUtf8At(bytes, at);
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
    const int byte = dos_names::cp437FromUnicode(codePoint);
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
