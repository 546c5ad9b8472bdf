/*
 * Splits what ReadLine gives at its LFs and queues the lines. Both atEnd and next refill the queue
 * when it is empty, so either may be called first, and nothing more is read until the queued lines
 * are used up.
 */
#include "common/line_feed_reader.h"

#include <utility>

namespace {

bool cutShort(const Text& piece) { return static_cast<long>(piece.size()) >= kMaxTextLength; }

}  // namespace

void LineFeedReader::fill() {
  while (lines_.empty() && !AtEndOfFile(channel_)) {
    Text piece = ReadLine(channel_);
    const bool afterCut = std::exchange(cutAtLineFeed_, false);
    if (piece.find('\n') == Text::npos) {
      if (!(afterCut && piece.empty())) lines_.push_back(std::move(piece));
      continue;
    }
    Text text = std::move(piece);
    bool cut = cutShort(text);
    // A piece at the limit without a final LF may stop inside a line, so the next is joined on:
    // 32767 bytes and then 100 make one text of 32867, and the shorter piece ends the loop.
    while (cut && text.back() != '\n' && !AtEndOfFile(channel_)) {
      Text more = ReadLine(channel_);
      cut = cutShort(more);
      text += more;
    }
    cutAtLineFeed_ = cut && text.back() == '\n';
    // In a piece a CR can only follow an LF: every other CR ended the piece.
    std::erase(text, '\r');
    for (Text& line : SplitAtLineFeeds(text)) lines_.push_back(std::move(line));
  }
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

std::vector<Text> ReadAllLines(const Text& name, Channel channel) {
  OpenFile(name, channel, FileMode::input);
  LineFeedReader reader(channel);
  std::vector<Text> lines;
  while (!reader.atEnd()) lines.push_back(reader.next());
  CloseFiles({channel});
  return lines;
}
