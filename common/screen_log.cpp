// The plain UTF-8 log of an unattended run, one line per finished screen line.
#include "common/screen_log.h"

#include "common/cp437.h"

void ScreenLog::character(const ScreenModel& screen, long row, unsigned char byte) {
  if (row == openRow_ || byte == ' ') return;
  finish(screen);
  openRow_ = row;
}

void ScreenLog::lineEnd(const ScreenModel& screen, long row) {
  if (row == openRow_) return;
  finish(screen);
  output_ += '\n';
}

void ScreenLog::scrolling(const ScreenModel& screen) {
  if (openRow_ < screen.windowTop() || openRow_ > screen.windowBottom()) return;
  if (openRow_ == screen.windowTop()) {
    finish(screen);
  } else {
    openRow_ -= 1;
  }
}

void ScreenLog::clearing(const ScreenModel& screen, long top, long bottom) {
  if (openRow_ >= top && openRow_ <= bottom) finish(screen);
}

void ScreenLog::finish(const ScreenModel& screen) {
  if (openRow_ == 0) return;
  emit(screen, openRow_);
  openRow_ = 0;
  output_ += notes_;
  notes_.clear();
}

void ScreenLog::note(const std::string& line) {
  std::string& to = openRow_ == 0 ? output_ : notes_;
  to += line;
  to += '\n';
}

void ScreenLog::emit(const ScreenModel& screen, long row) {
  long last = kScreenColumns;
  // Byte 0 shows as a blank too.
  while (last > 0 && (screen.character(row, last) == ' ' || screen.character(row, last) == 0)) {
    --last;
  }
  for (long column = 1; column <= last; ++column) output_ += Cp437Glyph(screen.character(row, column));
  output_ += '\n';
}

std::string ScreenLog::takeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}
