#include "catalog/record_key_table.h"

#include <cstring>
#include <new>

namespace {

constexpr std::size_t kFirstSize = 16;

std::uint64_t mix(std::uint64_t value) {
  value ^= value >> 32;
  value *= 0xD6E8FEB86659FD93ULL;
  value ^= value >> 32;
  return value;
}

}  // namespace

std::uint32_t RecordKeyTable::hashOf(std::string_view key) {
  // One multiplication a word: keys that share most of their bytes (a directory's entries)
  // still spread, and the final mix brings the high bits down to the slot index.
  std::uint64_t hash = 0x9E3779B97F4A7C15ULL ^ key.size();
  std::size_t at = 0;
  for (; at + 8 <= key.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, key.data() + at, 8);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
  }
  std::uint64_t tail = 0;
  if (at < key.size()) std::memcpy(&tail, key.data() + at, key.size() - at);
  return static_cast<std::uint32_t>(mix(hash ^ tail));
}

std::uint32_t RecordKeyTable::narrowed(std::size_t position) {
  if (position >= kNoPosition) throw std::bad_alloc();
  return static_cast<std::uint32_t>(position);
}

void RecordKeyTable::reserve(std::size_t count) {
  if (count >= kNoPosition) throw std::bad_alloc();
  std::size_t size = kFirstSize;
  while (size / 4 * 3 < count) size *= 2;
  if (size <= slots_.size()) return;
  std::vector<Slot> old(size);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.position != kNoPosition) place(slot);
  }
}

void RecordKeyTable::place(Slot slot) {
  std::size_t at = slot.hash & mask();
  while (slots_[at].position != kNoPosition) at = (at + 1) & mask();
  slots_[at] = slot;
}

// Linear probing without tombstones: the slots after the freed one that could sit in it move up.
void RecordKeyTable::removeSlot(std::size_t at) {
  --count_;
  std::size_t next = at;
  for (;;) {
    next = (next + 1) & mask();
    if (slots_[next].position == kNoPosition) break;
    const std::size_t home = slots_[next].hash & mask();
    // The slot stays when its home lies after the freed slot, up to where it is now.
    const bool stays = at <= next ? (at < home && home <= next) : (at < home || home <= next);
    if (stays) continue;
    slots_[at] = slots_[next];
    at = next;
  }
  slots_[at] = Slot{};
}
