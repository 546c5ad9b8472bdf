/*
 * Matches a lone argument against fixed words and writes an answer to standard output, turning the
 * outcome into an exit status.
 */
#include "common/command_word.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/descriptors.h"
#include "common/error_code.h"
#include "common/program_frame.h"

// argc counts the program name too, so 2 means one argument; checking it first keeps a null
// argv[1] out of the string_view.
CommandWord CommandWordOf(int argc, const char* const argv[]) {
  if (argc != 2) return CommandWord::none;
  const std::string_view word = argv[1];
  if (word == "--help" || word == "-h" || word == "/?") return CommandWord::help;
  if (word == "--version") return CommandWord::version;
  if (word == "--check") return CommandWord::check;
  return CommandWord::none;
}

// The error comes from WriteAll's return value, so later calls that change errno cannot alter the
// reported cause.
int WriteAnswer(const char* program, std::string_view text) {
  const int error = WriteAll(STDOUT_FILENO, text);
  if (error == 0) return EXIT_SUCCESS;
  const std::string cause = SystemCause("standard output", error);
  WriteCauseLine(program, cause);
  return EXIT_FAILURE;
}
