#pragma once
// Ordering of the entry table: a quicksort that moves references only.
#include "lister/list_entry.h"

namespace belkun {

// The three orders; each answers whether `a` goes before `b`.
bool byName(const ListEntry& a, const ListEntry& b);
bool bySize(const ListEntry& a, const ListEntry& b);
bool byTime(const ListEntry& a, const ListEntry& b);

// Sorts slots 0 to entryCount - 1 of entryTable; `sortOrder` none keeps the search order.
// Not stable: equal entries end where the partitioning leaves them.
void sortEntries(SortOrder sortOrder);

}  // namespace belkun
