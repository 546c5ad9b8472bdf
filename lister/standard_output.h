#pragma once
// Writing to standard output and standard error.
#include <optional>
#include <string_view>

namespace belkun {

// Writes all of `bytes` to `descriptor`, however many writes it takes; the errno of the
// failure, if any.
std::optional<int> writeAll(int descriptor, std::string_view bytes);

// Writes every byte to standard output; after the first failure this and every later write is dropped.
void writeStandardOutput(std::string_view bytes);

// The errno of the first failed write to standard output, if one failed.
std::optional<int> standardOutputError();

// Writes the line `bytes` with its control bytes escaped (names/control_escape.h), all but the
// LF that ends it; writes what it can, since standard error has no one to tell of its failure.
void writeStandardError(std::string_view bytes);

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so no file the run
// opens takes one of their numbers.
void openClosedStandardDescriptors();

}  // namespace belkun
