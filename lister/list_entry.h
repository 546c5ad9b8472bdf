#pragma once
// The kept entries of one directory: the table that the search fills, the sort reorders and
// the listing writes.
#include <cstdint>
#include <memory>
#include <string>

namespace belkun {

// Date and time of a directory entry in the packed DOS layout: the date word (year - 1980,
// month, day) in the high 16 bits, the time word (hour, minute, seconds / 2) in the low 16.
using PackedDateTime = std::int32_t;

inline constexpr std::uint8_t directoryAttribute = 0x10;

struct ListEntry {
  std::uint8_t attr = 0;     // attribute byte; only 0x10 (directory) is set on this host
  PackedDateTime stamp = 0;  // last write
  std::int64_t size = 0;     // bytes, 0 for a directory; 64-bit so large files keep theirs
  std::string name;          // NAME.EXT as listed, at most 12 characters
};

enum class SortOrder { none, byName, bySize, byTime };

inline constexpr int entryTableSize = 512;
// Slots 0 to entryCount - 1 are in use; each entry is allocated on its own as it is read.
extern std::unique_ptr<ListEntry> entryTable[entryTableSize];
extern int entryCount;

}  // namespace belkun
