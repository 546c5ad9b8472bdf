#pragma once
// The 8.3 wildcard match of the directory search: name and extension parts, each filled
// with blanks, compared position by position; '?' matches any character, a filling blank
// included, and '*' stands for '?' in every remaining position of its part.
#include <array>
#include <string_view>

namespace dos_names {

// 8 positions of name part and 3 of extension part.
using NamePattern = std::array<char, 11>;

// From the file part of a search pattern ("*.ZIP", "README.*", "A?C.").
NamePattern makeNamePattern(std::string_view filePart);

// Whether the pattern is '?' in every position ("*.*"), so that every name matches.
bool matchesEveryName(const NamePattern& pattern);

// Whether `text` fits the pattern position by position from position `first` on (0 for the
// name part, 8 for the extension part).
bool matchesPatternFrom(const NamePattern& pattern, std::size_t first, std::string_view text);

// Whether a listed name (NAME.EXT, ".", "..") matches.
bool matchesNamePattern(const NamePattern& pattern, std::string_view name);

}  // namespace dos_names
