// The code page 437 table: glyphs out, Unicode characters back.
#include <gtest/gtest.h>

#include "common/cp437.h"

namespace {

// The code point of one UTF-8 character.
char32_t decode(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return lead;
  const int following = lead >= 0xE0 ? 2 : 1;
  // The lead byte keeps four payload bits in a three-byte form and five in a two-byte one. The
  // bytes C3 A9 give 0x03, then 0x03 << 6 | 0x29 = 0xE9, which is é. The text must hold one whole
  // character of at most three bytes.
  char32_t codePoint = lead & (following == 2 ? 0x0F : 0x1F);
  for (int index = 1; index <= following; ++index) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(bytes[index]) & 0x3F);
  }
  return codePoint;
}

TEST(Cp437, GlyphsOfChosenBytes) {
  struct Case {
    unsigned char byte;
    const char* glyph;
  };
  const Case cases[] = {
      {0, " "},   {1, "☺"},   {3, "♥"},   {7, "•"},   {13, "♪"},       {27, "←"},  {31, "▼"},
      {'A', "A"}, {127, "⌂"}, {128, "Ç"}, {130, "é"}, {156, "£"},      {179, "│"}, {196, "─"},
      {201, "╔"}, {205, "═"}, {219, "█"}, {225, "ß"}, {255, "\u00a0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437Glyph(c.byte), c.glyph) << int{c.byte};
}

TEST(Cp437, EveryUpperByteComesBackFromItsCharacter) {
  // Byte 127 is in neither loop: its glyph is ⌂, not the character 127, and only the table above
  // checks it.
  for (int byte = 128; byte < 256; ++byte) {
    EXPECT_EQ(Cp437FromUnicode(decode(Cp437Glyph(static_cast<unsigned char>(byte)))), byte);
  }
  for (int byte = 32; byte < 127; ++byte) {
    EXPECT_EQ(Cp437Glyph(static_cast<unsigned char>(byte)),
              std::string(1, static_cast<char>(byte)));
  }
}

TEST(Cp437, CharactersWithoutAByte) {
  // -1 lies outside the byte range 0 to 255, so it cannot be taken for a character's byte.
  EXPECT_EQ(Cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(Cp437FromUnicode(U'☺'), -1) << "control-code glyphs type no control codes";
  EXPECT_EQ(Cp437FromUnicode(U'x'), 'x');
}

}  // namespace
