#include "common/line_reader.h"

#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kBlockSize = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The bytes that end an ordinary run, the likely line end first. In a file of CR line ends an
// LF is data like any other byte.
constexpr char kUndecidedSpecials[] = {'\r', '\n', '\0', kCtrlZ};
constexpr char kCarriageReturnSpecials[] = {'\r', '\0', kCtrlZ};
constexpr char kLineFeedSpecials[] = {'\n', '\r', '\0', kCtrlZ};

// How many of the `limit` bytes at `from` are ordinary, up to the first of the `specials`. One
// memchr for each, each bounded by what the one before found, so that a byte the file holds
// nowhere costs the length of a line, not of a block.
std::size_t ordinaryRunLength(const char* from, std::size_t limit, std::string_view specials) {
  std::size_t length = limit;
  for (const char special : specials) {
    if (const void* found = std::memchr(from, special, length)) {
      length = static_cast<std::size_t>(static_cast<const char*>(found) - from);
    }
  }
  return length;
}

}  // namespace

bool LineReader::fill(std::size_t count) {
  while (buffer_.size() - position_ < count && !dataEnded_) {
    buffer_.erase(0, position_);
    position_ = 0;
    // Read into a block of its own, so that only the bytes that came are copied: growing the
    // buffer by a block would zero-fill 64 KB for a listing of 1 KB.
    if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
    const std::size_t got = read_(block_.get(), kBlockSize);
    buffer_.append(block_.get(), got);
    if (got == 0) dataEnded_ = true;
  }
  return buffer_.size() - position_ >= count;
}

// Looks only as far as the bytes match the mark, so a first line of one byte is not read past.
void LineReader::passByteOrderMark() {
  if (!atStart_) return;
  std::size_t matched = 0;
  while (matched < kByteOrderMark.size() && have(matched + 1) &&
         buffer_[position_ + matched] == kByteOrderMark[matched]) {
    ++matched;
  }
  atStart_ = false;
  if (matched == kByteOrderMark.size()) position_ += matched;
}

// A Ctrl-Z: it and everything after it are never delivered.
void LineReader::endData() {
  buffer_.clear();
  position_ = 0;
  dataEnded_ = true;
}

std::string_view LineReader::specials() const {
  switch (ends_) {
    case LineEnds::carriageReturn: return {kCarriageReturnSpecials, 3};
    case LineEnds::lineFeed: return {kLineFeedSpecials, 4};
    case LineEnds::undecided: break;
  }
  return {kUndecidedSpecials, 4};
}

bool LineReader::atEnd() {
  passByteOrderMark();
  if (!have(1)) return true;
  if (buffer_[position_] != kCtrlZ || ctrlZ_ != CtrlZ::endsTheData) return false;
  endData();
  return true;
}

Text LineReader::next() {
  passByteOrderMark();
  Text line;
  lineEnded_ = false;
  while (have(1)) {
    const char* from = buffer_.data() + position_;
    const std::size_t run = ordinaryRunLength(from, buffer_.size() - position_, specials());
    if (run > 0) {
      line.append(from, run);
      position_ += run;
      continue;
    }
    const char byte = *from;
    if (byte == kCtrlZ && ctrlZ_ == CtrlZ::endsTheData) {
      endData();
      break;
    }
    if (ends_ == LineEnds::undecided && byte != '\0' && byte != kCtrlZ) {
      ends_ = byte == '\n' ? LineEnds::lineFeed : LineEnds::carriageReturn;
    }
    if (byte == '\r' && ends_ == LineEnds::carriageReturn) {
      position_ += have(2) && buffer_[position_ + 1] == '\n' ? 2 : 1;
      lineEnded_ = true;
      break;
    }
    ++position_;
    // A NUL, a dropped Ctrl-Z, and a CR of an LF file, are dropped.
    if (byte == '\n') {
      lineEnded_ = true;
      break;
    }
    if (byte == kCtrlZ && ctrlZ_ == CtrlZ::kept) line += byte;
  }
  return line;
}
