/*
 * Defines the shared entry table, whose slots start null, and its count.
 */
#include "lister/list_entry.h"

namespace belkun {

std::unique_ptr<ListEntry> entryTable[entryTableSize];
int entryCount = 0;

}  // namespace belkun
