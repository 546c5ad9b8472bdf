#pragma once
// Writing to standard output, where a failed write is dropped.
#include <string_view>

namespace belkun {

// Writes every byte; after the first failure this and every later write is dropped.
void writeStandardOutput(std::string_view bytes);

}  // namespace belkun
