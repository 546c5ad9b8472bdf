#pragma once
// Letters a to z in capitals (or A to Z in small letters), every other byte unchanged: the
// only folding of DOS names.
#include <string>
#include <string_view>

namespace dos_names {

inline char upperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = upperLetter(c);
  return folded;
}

inline std::string lowerCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

}  // namespace dos_names
