#pragma once
// What every description must be, whatever the bytes it came from: a text that fits the field,
// without a control character, a blank at either end or two blanks in a row, and shaped for
// good: shaping it again changes nothing, so no colour code or escape sequence is left in it
// and it holds a letter or digit.
#include <cstdlib>

#include "catalog/description_text.h"
#include "common/data_files.h"

inline void checkDescription(const Text& text) {
  if (text.empty() || static_cast<long>(text.size()) > kInfoFieldWidth) std::abort();
  if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != Text::npos) std::abort();
  for (char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 32 || code == 127) std::abort();
  }
  if (shapeDescription(text) != text) std::abort();
}

inline void checkTable(const DescriptionTable& table) {
  for (const NamedDescription& entry : table) checkDescription(entry.text);
}
