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
inline std::string_view recordKeyView(std::string_view line) {
  return line.substr(0, kRecordKeyLength);
}

// What storing a key that the table holds already does to its position.
enum class StoredKey { keepsPosition, takesNewPosition };

class RecordKeyTable {
 public:
  // Room for `count` keys without growing.
  void reserve(std::size_t count);

  // The position stored for `key`, if any.
  template <class KeyAt>
  std::optional<std::size_t> find(std::string_view key, const KeyAt& keyAt) const {
    return find(key, hashOf(key), keyAt);
  }
  // The same with `hash`, which must be hashOf(key).
  template <class KeyAt>
  std::optional<std::size_t> find(std::string_view key, std::uint32_t hash,
                                  const KeyAt& keyAt) const {
    const std::size_t at = slotOf(key, hash, keyAt);
    if (at == kEmpty) return std::nullopt;
    return slots_[at].position;
  }

  // Stores `position` for `key`; a key already held keeps its position or takes the new one, as
  // `stored` says. Returns the position the key had before, if it was held.
  template <class KeyAt>
  std::optional<std::size_t> store(std::string_view key, std::size_t position, StoredKey stored,
                                   const KeyAt& keyAt) {
    return store(key, hashOf(key), position, stored, keyAt);
  }
  // The same with `hash`, which must be hashOf(key): a user that holds the hash of a key already
  // does not compute it again.
  template <class KeyAt>
  std::optional<std::size_t> store(std::string_view key, std::uint32_t hash, std::size_t position,
                                   StoredKey stored, const KeyAt& keyAt) {
    if (count_ + 1 > slots_.size() / 4 * 3) reserve(count_ + 1);
    std::size_t at = hash & mask();
    for (; slots_[at].position != kNoPosition; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (slot.hash == hash && keyAt(slot.position) == key) {
        const std::size_t before = slot.position;
        if (stored == StoredKey::takesNewPosition) slot.position = narrowed(position);
        return before;
      }
    }
    slots_[at] = Slot{hash, narrowed(position)};
    ++count_;
    return std::nullopt;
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

  // The hash the table keeps of `key`.
  static std::uint32_t hashOf(std::string_view key);

 private:
  static constexpr std::size_t kEmpty = SIZE_MAX;
  // Eight bytes a slot keep the table small: the low half of the key's hash, and a position
  // below 2^32 - 1 (beyond that the table gives up with bad_alloc, long after memory would).
  static constexpr std::uint32_t kNoPosition = UINT32_MAX;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kNoPosition;
  };

  static std::uint32_t narrowed(std::size_t position);
  std::size_t mask() const { return slots_.size() - 1; }
  // The slot that holds `key`, or kEmpty.
  template <class KeyAt>
  std::size_t slotOf(std::string_view key, const KeyAt& keyAt) const {
    return slotOf(key, hashOf(key), keyAt);
  }
  template <class KeyAt>
  std::size_t slotOf(std::string_view key, std::uint32_t hash, const KeyAt& keyAt) const {
    if (slots_.empty()) return kEmpty;
    for (std::size_t at = hash & mask(); slots_[at].position != kNoPosition;
         at = (at + 1) & mask()) {
      if (slots_[at].hash == hash && keyAt(slots_[at].position) == key) return at;
    }
    return kEmpty;
  }
  void place(Slot slot);
  void removeSlot(std::size_t at);

  std::vector<Slot> slots_;  // a power of two of them, at most three quarters used
  std::size_t count_ = 0;
};
