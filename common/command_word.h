#pragma once
// The words that a command line of kolvar or vostrane may be instead of a run: the usage, the
// version and the check of the program's configuration file. They are answered on standard
// output before any console or file is touched.
#include <string_view>

enum class CommandWord { none, help, version, check };

// "--help", "-h" or "/?"; "--version"; "--check": only as the one argument, exactly as typed
// (no case folding, nothing before or after); anything else, more arguments too, is none.
CommandWord CommandWordOf(int argc, const char* const argv[]);

// Writes `text` to standard output. Returns the exit status: 0, or 1 after a failed write, which
// `program` ("kolvar") names on standard error as "kolvar: standard output: CAUSE".
int WriteAnswer(const char* program, std::string_view text);
