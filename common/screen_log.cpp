// The plain UTF-8 log of an unattended run, one line per finished screen line.
#include "common/screen_log.h"

#include <cstdint>
#include <cstring>

#include "names/cp437.h"

namespace {

// True when every byte is a printable ASCII character (32 to 126), tested eight at a time.
bool plainAscii(const unsigned char* bytes, std::size_t count) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  std::uint64_t beyond = 0;
  std::size_t at = 0;
  for (; at + 8 <= count; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    // A byte below 32, or one of 127 and up.
    beyond |= ((word - kEveryByte * 32) & ~word) | word | (word + kEveryByte);
  }
  for (; at < count; ++at) {
    beyond |= static_cast<std::uint64_t>(bytes[at] < 32 || bytes[at] >= 127) << 7;
  }
  return (beyond & kEveryByte * 0x80) == 0;
}

}  // namespace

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
  const unsigned char* characters = screen.rowCharacters(row);
  long last = kScreenColumns;
  // Byte 0 shows as a blank too.
  while (last > 0 && (characters[last - 1] == ' ' || characters[last - 1] == 0)) --last;
  // Most rows are plain ASCII and go out as they are; only a row with other glyphs is
  // converted glyph by glyph, at most three UTF-8 bytes each.
  if (plainAscii(characters, static_cast<std::size_t>(last))) {
    output_.append(reinterpret_cast<const char*>(characters), static_cast<std::size_t>(last));
    output_ += '\n';
    return;
  }
  char line[kScreenColumns * 3 + 1];
  std::size_t length = 0;
  for (long column = 0; column < last; ++column) {
    const std::string_view glyph = dos_names::cp437Glyph(characters[column]);
    glyph.copy(line + length, glyph.size());
    length += glyph.size();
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
