#pragma once
// Code page 437, the character set of the screen and of every text: each of the 256 bytes as
// the Unicode character of its glyph (the glyphs of control codes 1-31 and 127 included).
#include <string_view>

// The UTF-8 bytes of the glyph of `byte`; byte 0 is a blank.
std::string_view Cp437Glyph(unsigned char byte);
// The byte whose glyph is `codePoint`, or -1 when code page 437 has no such character.
// Below 128 the byte is the code point itself; the control-code glyphs do not map back.
int Cp437FromUnicode(char32_t codePoint);
