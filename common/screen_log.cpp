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
  const Cell* cells = screen.rowCells(row);
  long last = kScreenColumns;
  // Byte 0 shows as a blank too.
  while (last > 0 && (cells[last - 1].character == ' ' || cells[last - 1].character == 0)) {
    --last;
  }
  // At most three UTF-8 bytes a glyph, and the line end. Most rows are plain ASCII: their
  // bytes are copied in one pass, and only a row with other glyphs is converted glyph by glyph.
  char line[kScreenColumns * 3 + 1];
  std::size_t length = 0;
  unsigned char beyondAscii = 0;
  for (long column = 0; column < last; ++column) {
    const unsigned char byte = cells[column].character;
    line[column] = static_cast<char>(byte);
    beyondAscii |= static_cast<unsigned char>(static_cast<unsigned char>(byte - ' ') >= 127 - ' ');
  }
  if (beyondAscii == 0) {
    length = static_cast<std::size_t>(last);
  } else {
    for (long column = 0; column < last; ++column) {
      const std::string_view glyph = Cp437Glyph(cells[column].character);
      glyph.copy(line + length, glyph.size());
      length += glyph.size();
    }
  }
  line[length++] = '\n';
  output_.append(line, length);
}

std::string ScreenLog::takeOutput() {
  std::string taken;
  taken.swap(output_);
  // The next lines need as much room again.
  output_.reserve(taken.capacity());
  return taken;
}
