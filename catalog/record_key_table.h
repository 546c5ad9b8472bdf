#pragma once
// A table from record keys to positions in a list of lines that its user keeps: open addressing
// with each key's hash stored beside its position, so growing the table moves no line and no key
// costs an allocation of its own. The user tells the table the key of a stored position
// (`keyAt`), since the table holds no key itself.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"

// The key of `line` (its first 49 characters, the whole line when shorter), without a copy.
inline std::string_view recordKeyView(const CatalogRecord& line) {
  return std::string_view(line).substr(0, kRecordKeyLength);
}

class RecordKeyTable {
 public:
  // Room for `count` keys without growing.
  void reserve(std::size_t count);

  // The position stored for `key` (it may be changed in place), or nullptr.
  template <class KeyAt>
  std::size_t* find(std::string_view key, const KeyAt& keyAt) {
    const std::size_t at = slotOf(key, keyAt);
    return at == kEmpty ? nullptr : &slots_[at].position;
  }
  template <class KeyAt>
  const std::size_t* find(std::string_view key, const KeyAt& keyAt) const {
    const std::size_t at = slotOf(key, keyAt);
    return at == kEmpty ? nullptr : &slots_[at].position;
  }

  // Stores `position` for `key` when the table does not hold the key yet, and returns nullptr;
  // otherwise the position stored for it (which may be changed in place).
  template <class KeyAt>
  std::size_t* insertOrFind(std::string_view key, std::size_t position, const KeyAt& keyAt) {
    if (count_ + 1 > slots_.size() / 4 * 3) reserve(count_ + 1);
    const std::uint64_t hash = hashOf(key);
    std::size_t at = hash & mask();
    for (; slots_[at].position != kEmpty; at = (at + 1) & mask()) {
      if (slots_[at].hash == hash && keyAt(slots_[at].position) == key) {
        return &slots_[at].position;
      }
    }
    slots_[at] = Slot{hash, position};
    ++count_;
    return nullptr;
  }

  // Removes `key` when the table holds it, and gives the position it had.
  template <class KeyAt>
  std::optional<std::size_t> erase(std::string_view key, const KeyAt& keyAt) {
    const std::size_t at = slotOf(key, keyAt);
    if (at == kEmpty) return std::nullopt;
    const std::size_t position = slots_[at].position;
    removeSlot(at);
    return position;
  }

  std::size_t size() const { return count_; }

 private:
  static constexpr std::size_t kEmpty = SIZE_MAX;
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t position = kEmpty;
  };

  static std::uint64_t hashOf(std::string_view key);
  std::size_t mask() const { return slots_.size() - 1; }
  // The slot that holds `key`, or kEmpty.
  template <class KeyAt>
  std::size_t slotOf(std::string_view key, const KeyAt& keyAt) const {
    if (slots_.empty()) return kEmpty;
    const std::uint64_t hash = hashOf(key);
    for (std::size_t at = hash & mask(); slots_[at].position != kEmpty; at = (at + 1) & mask()) {
      if (slots_[at].hash == hash && keyAt(slots_[at].position) == key) return at;
    }
    return kEmpty;
  }
  void place(Slot slot);
  void removeSlot(std::size_t at);

  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  std::size_t count_ = 0;
};
