#include "names/name_pattern.h"

namespace dos_names {

namespace {

// Writes `part` into `width` positions from `out`: '*' turns the rest into '?', a short part
// is filled with blanks, a long one is cut.
void placePatternPart(std::string_view part, char* out, std::size_t width) {
  bool star = false;
  for (std::size_t i = 0; i < width; ++i) {
    if (!star && i < part.size() && part[i] == '*') star = true;
    out[i] = star ? '?' : i < part.size() ? part[i] : ' ';
  }
}

void placeNamePart(std::string_view part, char* out, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) out[i] = i < part.size() ? part[i] : ' ';
}

}  // namespace

NamePattern makeNamePattern(std::string_view filePart) {
  NamePattern pattern;
  std::size_t dot = filePart.find('.');
  placePatternPart(filePart.substr(0, dot), pattern.data(), 8);
  std::string_view extension = dot == std::string_view::npos ? "" : filePart.substr(dot + 1);
  placePatternPart(extension, pattern.data() + 8, 3);
  return pattern;
}

bool matchesEveryName(const NamePattern& pattern) {
  for (char c : pattern) {
    if (c != '?') return false;
  }
  return true;
}

bool matchesPatternFrom(const NamePattern& pattern, std::size_t first, std::string_view text) {
  for (std::size_t i = 0; i < text.size() && first + i < pattern.size(); ++i) {
    if (pattern[first + i] != '?' && pattern[first + i] != text[i]) return false;
  }
  return true;
}

bool matchesNamePattern(const NamePattern& pattern, std::string_view name) {
  NamePattern padded;
  std::size_t dot = name.find('.');
  // "." and ".." have no extension: the whole name is the name part.
  if (dot == std::string_view::npos || dot == 0) {
    placeNamePart(name, padded.data(), 8);
    placeNamePart("", padded.data() + 8, 3);
  } else {
    placeNamePart(name.substr(0, dot), padded.data(), 8);
    placeNamePart(name.substr(dot + 1), padded.data() + 8, 3);
  }
  for (std::size_t i = 0; i < padded.size(); ++i) {
    if (pattern[i] != '?' && pattern[i] != padded[i]) return false;
  }
  return true;
}

}  // namespace dos_names
