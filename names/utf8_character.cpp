/*
 * Decodes one character from its lead byte, which sets how many bytes follow and the smallest
 * value that length may write.
 */
#include "names/utf8_character.h"

namespace dos_names {

std::optional<char32_t> decodeUtf8At(std::string_view bytes, std::size_t& at) {
  // The lead byte is read unchecked, so `at` must be below bytes.size().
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
  // The bytes E0 9F BF give 0x7FF, below the 0x800 that three bytes start at, so they are refused
  // as overlong.
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(following) + 1;
  return codePoint;
}

}  // namespace dos_names
