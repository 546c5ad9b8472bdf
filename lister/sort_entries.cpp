#include "lister/sort_entries.h"

#include <algorithm>
#include <utility>

namespace belkun {

bool byName(const ListEntry& a, const ListEntry& b) {
  return std::lexicographical_compare(
      a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
      [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

bool bySize(const ListEntry& a, const ListEntry& b) { return a.size < b.size; }

bool byTime(const ListEntry& a, const ListEntry& b) { return a.stamp > b.stamp; }

namespace {

using Before = bool (*)(const ListEntry&, const ListEntry&);

void sortRange(Before before, int left, int right) {
  int i = left;
  int j = right;
  // The pivot is the entry, not the slot: it stays the pivot when its reference moves.
  const ListEntry& pivot = *entryTable[(left + right) / 2];
  do {
    while (before(*entryTable[i], pivot)) ++i;
    while (before(pivot, *entryTable[j])) --j;
    if (i <= j) {
      std::swap(entryTable[i], entryTable[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (left < j) sortRange(before, left, j);
  if (i < right) sortRange(before, i, right);
}

}  // namespace

void sortEntries(SortOrder sortOrder) {
  if (entryCount == 0 || sortOrder == SortOrder::none) return;
  Before before = sortOrder == SortOrder::byName   ? byName
                  : sortOrder == SortOrder::bySize ? bySize
                                                   : byTime;
  sortRange(before, 0, entryCount - 1);
}

}  // namespace belkun
