#pragma once
// One character of UTF-8: the one rule of well-formed UTF-8 that the conversion of text files
// to code page 437 and the escaping of control bytes both follow.
#include <cstddef>
#include <optional>
#include <string_view>

namespace dos_names {

// The character of UTF-8 at `at` in `bytes`, with `at` moved past it; none, `at` unchanged, when
// the bytes there are no well-formed character (overlong forms, surrogates and code points
// above U+10FFFF included).
std::optional<char32_t> decodeUtf8At(std::string_view bytes, std::size_t& at);

}  // namespace dos_names
