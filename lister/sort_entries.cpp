#include "lister/sort_entries.h"

#include <utility>

namespace belkun {

// Strings compare their bytes as unsigned values, the shorter first on a common beginning.
bool byName(const ListEntry& a, const ListEntry& b) { return a.name < b.name; }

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
