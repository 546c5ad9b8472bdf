#pragma once
// A text file's bytes as code page 437, whichever of the two encodings it was written in: a
// file that is valid UTF-8 as a whole and holds characters outside ASCII was written on Linux
// and is converted; any other file (pure ASCII, or bytes that are no UTF-8) already is code
// page 437 and stays byte for byte.
#include <vector>

#include "common/text.h"

// A character of a converted file that code page 437 cannot show; it became "?".
struct UnshownCharacter {
  long line;       // 1-based; a line ends after LF
  long character;  // 1-based position in the line, counted in characters, not bytes
  char32_t codePoint;
  bool operator==(const UnshownCharacter&) const = default;
};

struct Cp437Text {
  Text bytes;
  bool converted = false;  // the file was read as UTF-8
  std::vector<UnshownCharacter> unshown;
};

// A UTF-8 byte order mark at the start of a converted file marks the encoding and is dropped.
// Control characters and ASCII stay; the glyphs of code page 437's control codes (☺, ♪, ⌂)
// are no text and count as unshown, so no typed character becomes a line end or a bell.
Cp437Text TextAsCp437(std::string_view fileBytes);

// The lines of one file (as ReadAllLines gives them) as TextAsCp437 reads the whole file: all
// of them converted, or none; `unshown` counts lines as the file does.
struct Cp437Lines {
  std::vector<Text> lines;
  bool converted = false;
  std::vector<UnshownCharacter> unshown;
};
Cp437Lines LinesAsCp437(const std::vector<Text>& fileLines);

// How a check names an unshown character: "character 3 (U+20AC) has no glyph in code page 437
// and becomes \"?\"".
Text DescribeUnshown(const UnshownCharacter& unshown);
