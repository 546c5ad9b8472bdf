/*
 * Formats the local clock and the argument vector as Text values.
 */
#include "common/program_info.h"

#include <cstdio>
#include <ctime>

Text DateText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return buffer;
}

Text GetCommandTail(int argc, const char* const argv[]) {
  Text line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  size_t first = line.find_first_not_of(' ');
  if (first == Text::npos) return Text();
  // The limit counts from the first nonblank, so leading blanks use up none of kMaxTextLength.
  return UpperCase(line.substr(first, kMaxTextLength));
}
