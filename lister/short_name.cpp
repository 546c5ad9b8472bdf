#include "lister/short_name.h"

#include <cstring>

namespace belkun {

namespace {

bool isShortNameCharacter(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

bool allShortNameCharacters(std::string_view text) {
  for (char c : text) {
    if (!isShortNameCharacter(c)) return false;
  }
  return true;
}

// The characters of `text` that 8.3 names allow, in capitals, at most `limit` of them.
std::string validCharacters(std::string_view text, std::size_t limit) {
  std::string kept;
  for (char c : text) {
    if (kept.size() == limit) break;
    if (isShortNameCharacter(c))
      kept += upperLetter(c);
  }
  return kept;
}

std::uint32_t hashOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash == 0 ? 1 : hash;
}

// Slot index for `hash` in a table of `size` slots (a power of two), linear probing.
std::size_t firstSlot(std::uint32_t hash, std::size_t size) { return hash & (size - 1); }

}  // namespace

bool isShortName(std::string_view hostName) {
  std::size_t dot = hostName.find('.');
  std::string_view base = hostName.substr(0, dot);
  if (base.empty() || base.size() > 8 || !allShortNameCharacters(base)) return false;
  if (dot == std::string_view::npos) return true;
  std::string_view extension = hostName.substr(dot + 1);
  return !extension.empty() && extension.size() <= 3 && allShortNameCharacters(extension);
}

void AliasBook::reserve(std::string_view shortName) { take(hashOf(upperCase(shortName))); }

std::string AliasBook::aliasFor(std::string_view hostName) {
  std::size_t lastDot = hostName.rfind('.');
  std::string_view baseText = hostName.substr(0, lastDot);
  std::string base = validCharacters(baseText, 6);
  std::string extension;
  if (lastDot != std::string_view::npos)
    extension = validCharacters(hostName.substr(lastDot + 1), 3);
  std::string suffix = extension.empty() ? "" : "." + extension;

  std::uint32_t& next = nextNumber(hashOf(base + suffix));
  for (std::uint32_t number = next == 0 ? 1 : next;; ++number) {
    std::string tail = "~" + std::to_string(number);
    std::string alias = base.substr(0, 8 - tail.size()) + tail + suffix;
    std::uint32_t hash = hashOf(alias);
    if (taken(hash)) continue;
    take(hash);
    next = number + 1;
    return alias;
  }
}

bool AliasBook::taken(std::uint32_t hash) const {
  if (takenSlots_.empty()) return false;
  for (std::size_t slot = firstSlot(hash, takenSlots_.size());;
       slot = (slot + 1) & (takenSlots_.size() - 1)) {
    if (takenSlots_[slot] == hash) return true;
    if (takenSlots_[slot] == 0) return false;
  }
}

void AliasBook::take(std::uint32_t hash) {
  if ((takenCount_ + 1) * 4 > takenSlots_.size() * 3) {
    std::vector<std::uint32_t> old = std::move(takenSlots_);
    takenSlots_.assign(old.empty() ? 64 : old.size() * 2, 0);
    takenCount_ = 0;
    for (std::uint32_t kept : old) {
      if (kept != 0) take(kept);
    }
  }
  std::size_t slot = firstSlot(hash, takenSlots_.size());
  while (takenSlots_[slot] != 0 && takenSlots_[slot] != hash)
    slot = (slot + 1) & (takenSlots_.size() - 1);
  if (takenSlots_[slot] == 0) ++takenCount_;
  takenSlots_[slot] = hash;
}

std::uint32_t& AliasBook::nextNumber(std::uint32_t hash) {
  if ((counterCount_ + 1) * 4 > counterSlots_.size() * 3) {
    std::vector<Counter> old = std::move(counterSlots_);
    counterSlots_.assign(old.empty() ? 64 : old.size() * 2, Counter{});
    counterCount_ = 0;
    for (const Counter& kept : old) {
      if (kept.hash != 0) nextNumber(kept.hash) = kept.next;
    }
  }
  std::size_t slot = firstSlot(hash, counterSlots_.size());
  while (counterSlots_[slot].hash != 0 && counterSlots_[slot].hash != hash) {
    slot = (slot + 1) & (counterSlots_.size() - 1);
  }
  if (counterSlots_[slot].hash == 0) {
    counterSlots_[slot].hash = hash;
    ++counterCount_;
  }
  return counterSlots_[slot].next;
}

}  // namespace belkun
