// The plain UTF-8 log of an unattended run.
#include "common/screen_log.h"

#include "common/cp437.h"

void ScreenLog::show(unsigned char byte) {
  line_ += Cp437Glyph(byte);
}

void ScreenLog::lineEnd() {
  const auto kept = line_.find_last_not_of(' ');
  output_.append(line_, 0, kept == std::string::npos ? 0 : kept + 1);
  output_ += '\n';
  line_.clear();
}

void ScreenLog::breakLine() {
  // Every glyph is at least one byte, so a line that holds a character is never empty.
  if (!line_.empty()) lineEnd();
}

std::string ScreenLog::takeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}
