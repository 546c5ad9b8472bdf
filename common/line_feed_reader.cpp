#include "common/line_feed_reader.h"

namespace {

bool cutShort(const Text& piece) { return static_cast<long>(piece.size()) >= kMaxTextLength; }

}  // namespace

void LineFeedReader::fill() {
  if (!lines_.empty() || AtEndOfFile(channel_)) return;
  Text piece = ReadLine(channel_);
  if (piece.find('\n') == Text::npos) {
    lines_.push_back(std::move(piece));
    return;
  }
  Text text = std::move(piece);
  for (bool cut = cutShort(text); cut && text.back() != '\n' && !AtEndOfFile(channel_);) {
    Text more = ReadLine(channel_);
    cut = cutShort(more);
    text += more;
  }
  for (Text& line : SplitAtLineFeeds(text)) lines_.push_back(std::move(line));
}

bool LineFeedReader::atEnd() {
  fill();
  return lines_.empty();
}

Text LineFeedReader::next() {
  fill();
  // Past the end ReadLine raises its own error.
  if (lines_.empty()) return ReadLine(channel_);
  Text line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}
