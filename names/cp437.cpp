// One fixed table from code page 437 to Unicode, used for the terminal, the log, key input, the
// conversion of UTF-8 texts and the catalogue's spelling of host names.
#include "names/cp437.h"

#include <array>
#include <cstddef>

namespace dos_names {

namespace {

// Indexed by the byte itself; byte 0 is shown as a blank.
constexpr std::array<char16_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char16_t kHouseGlyph = 0x2302;  // byte 127

// Indexed by byte - 128. Both directions of the conversion read this table, so moving an entry
// changes what is shown and what is recognised.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char16_t codePointOf(unsigned char byte) {
  if (byte < 32) return kControlGlyphs[byte];
  if (byte == 127) return kHouseGlyph;
  if (byte < 128) return byte;
  return kUpperHalf[byte - 128];
}

// The UTF-8 form of one glyph: one to three bytes.
struct Utf8Glyph {
  // Three bytes are enough because a char16_t stays below 0x10000.
  std::array<char, 3> bytes{};
  std::size_t length = 0;
};

// 0x00C7 takes two bytes: 0xC0 | 3 and 0x80 | 7 give C3 87. 0x2592 takes three: E2 96 92.
constexpr Utf8Glyph utf8Of(char16_t codePoint) {
  Utf8Glyph glyph;
  if (codePoint < 0x80) {
    glyph.bytes = {static_cast<char>(codePoint), 0, 0};
    glyph.length = 1;
  } else if (codePoint < 0x800) {
    glyph.bytes = {static_cast<char>(0xC0 | (codePoint >> 6)),
                   static_cast<char>(0x80 | (codePoint & 0x3F)), 0};
    glyph.length = 2;
  } else {
    glyph.bytes = {static_cast<char>(0xE0 | (codePoint >> 12)),
                   static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (codePoint & 0x3F))};
    glyph.length = 3;
  }
  return glyph;
}

// Computed at compile time, so the table is ready before any code runs, static initialisers
// included.
constexpr std::array<Utf8Glyph, 256> kGlyphs = [] {
  std::array<Utf8Glyph, 256> built;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) built[byte] = utf8Of(codePointOf(static_cast<unsigned char>(byte)));
  return built;
}();

}  // namespace

// The view points into the static table and stays valid for the whole run. It must be used with
// its length, as no zero byte follows a three-byte glyph within its array.
std::string_view cp437Glyph(unsigned char byte) {
  return std::string_view(kGlyphs[byte].bytes.data(), kGlyphs[byte].length);
}

// Control bytes become glyphs too, so line ends do not survive: LF (10) turns into U+25D9.
std::string cp437AsUtf8(std::string_view text) {
  std::string utf8;
  for (const char byte : text) utf8 += cp437Glyph(static_cast<unsigned char>(byte));
  return utf8;
}

// Not a full inverse of cp437Glyph: code points below 128 return unchanged, and the glyphs shown
// for control bytes are not searched. So 0x0A gives 10, but U+25D9 gives -1. U+00E9 is found at
// index 2 and gives 130.
int cp437FromUnicode(char32_t codePoint) {
  if (codePoint < 128) return static_cast<int>(codePoint);
  for (int index = 0; index < 128; ++index) {
    if (kUpperHalf[index] == codePoint) return 128 + index;
  }
  return -1;
}

}  // namespace dos_names
