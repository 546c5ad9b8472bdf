#pragma once
// Code page 437, the character set of the screen, of every text the programs write and of the
// names in the catalogue: each of the 256 bytes as the Unicode character of its glyph (the
// glyphs of control codes 1-31 and 127 included).
#include <string>
#include <string_view>

namespace dos_names {

// The UTF-8 bytes of the glyph of `byte`; byte 0 is a blank.
std::string_view cp437Glyph(unsigned char byte);

// `text` read as code page 437, in UTF-8: each byte its glyph.
std::string cp437AsUtf8(std::string_view text);

// The byte whose glyph is `codePoint`, or -1 when code page 437 has no such character.
// Below 128 the byte is the code point itself; the control-code glyphs do not map back.
int cp437FromUnicode(char32_t codePoint);

}  // namespace dos_names
