// The code page 437 table: glyphs out, Unicode characters back.
#include "names/cp437.h"

#include <gtest/gtest.h>

#include "names/utf8_character.h"

namespace {

using dos_names::cp437FromUnicode;
using dos_names::cp437Glyph;

// The code point of the one UTF-8 character `glyph`.
char32_t decode(std::string_view glyph) {
  std::size_t at = 0;
  const std::optional<char32_t> character = dos_names::decodeUtf8At(glyph, at);
  // The index must stop exactly at the end, so a glyph of two characters fails here as well as one
  // that does not decode. The expectation is not fatal: a bad glyph yields 0 and the caller's loop
  // goes on.
  EXPECT_TRUE(character && at == glyph.size()) << glyph;
  return character.value_or(0);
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
  // The byte is widened to int so that a failure prints its number and not a raw character.
  for (const Case& c : cases) EXPECT_EQ(cp437Glyph(c.byte), c.glyph) << int{c.byte};
}

TEST(Cp437, EveryUpperByteComesBackFromItsCharacter) {
  for (int byte = 128; byte < 256; ++byte) {
    // The round trip also shows that no two upper bytes share a glyph, since only one of them
    // could come back.
    EXPECT_EQ(cp437FromUnicode(decode(cp437Glyph(static_cast<unsigned char>(byte)))), byte);
  }
  // Byte 127 is left out because its glyph is the house of the table above, not its ASCII
  // character.
  for (int byte = 32; byte < 127; ++byte) {
    EXPECT_EQ(cp437Glyph(static_cast<unsigned char>(byte)),
              std::string(1, static_cast<char>(byte)));
  }
}

TEST(Cp437, CharactersWithoutAByte) {
  EXPECT_EQ(cp437FromUnicode(U'€'), -1);
  EXPECT_EQ(cp437FromUnicode(U'☺'), -1) << "control-code glyphs type no control codes";
  EXPECT_EQ(cp437FromUnicode(U'x'), 'x');
}

TEST(Cp437, TextInUtf8) {
  // The literals are split because a hex escape takes in every hex digit that follows, and the "b"
  // of "bungen" is one.
  EXPECT_EQ(dos_names::cp437AsUtf8("\x9a" "bungen/\x81" "bung1.txt"), "Übungen/übung1.txt");
}

}  // namespace
