/*
 * Packs copies of lines end to end into chunks that are never resized, so earlier views stay valid
 * as lines are added.
 */
#include "common/line_block.h"

#include <algorithm>
#include <cstring>


namespace {

// Lines never straddle two chunks; a longer line has a chunk of its own.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

}  // namespace

void LineBlock::append(std::string_view line) {
  if (line.size() > roomLeft_) {
    // The unused tail of the previous chunk is given up.
    const std::size_t size = std::max(kChunkSize, line.size());
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = chunks_.back().get();
    roomLeft_ = size;
  }
  // An empty first line finds free_ still null, which memcpy may not be given even for zero bytes.
  if (!line.empty()) std::memcpy(free_, line.data(), line.size());
  lines_.emplace_back(free_, line.size());
  free_ += line.size();
  roomLeft_ -= line.size();
}

LineBlock ReadLineBlock(const Text& name, Channel channel, FileMode mode) {
  OpenFile(name, channel, mode);
  LineBlock block;
  while (!AtEndOfFile(channel)) block.append(ReadLine(channel));
  CloseFiles({channel});
  return block;
}
