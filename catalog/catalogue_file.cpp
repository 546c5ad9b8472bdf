#include "catalog/catalogue_file.h"

#include <utility>

void LineFeedSplitter::add(Text piece) {
  const bool cut = static_cast<long>(piece.size()) >= kMaxTextLength;
  if (!continuing_ && piece.find('\n') == Text::npos) {
    lines_.push_back(std::move(piece));
    return;
  }
  Text text = pending_ + piece;
  pending_.clear();
  // A CR here belongs to a line end (CR LF, or LF CR, which ReadLine keeps as data): no line
  // can hold one, since kolvar ends each line it writes at a CR.
  std::erase(text, '\r');
  size_t start = 0;
  for (size_t lf = text.find('\n'); lf != Text::npos; lf = text.find('\n', start)) {
    lines_.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  continuing_ = cut;
  if (cut) {
    pending_ = text.substr(start);
  } else if (start < text.size()) {
    lines_.push_back(text.substr(start));
  }
}

std::vector<CatalogRecord> LineFeedSplitter::finish() {
  if (!pending_.empty()) lines_.push_back(pending_);
  pending_.clear();
  continuing_ = false;
  return std::move(lines_);
}

std::vector<CatalogRecord> readCatalogueFile(const Text& name, Channel channel) {
  LineFeedSplitter splitter;
  OpenFile(name, channel, FileMode::input);
  while (!AtEndOfFile(channel)) splitter.add(ReadLine(channel));
  CloseFiles({channel});
  return splitter.finish();
}
