/*
 * Builds ListEntry values and puts them straight into the global entry table, so that sorting and
 * listing can be tested without a directory on disk; tableNames reads the table back as one line
 * of names.
 */
#pragma once
// Filling the entry table by hand for the sort and listing tests.
#include <initializer_list>
#include <memory>
#include <string>

#include "lister/list_entry.h"
#include "lister/packed_date_time.h"

namespace belkun_test {

inline belkun::ListEntry fileEntry(const std::string& name, std::int64_t size,
                                   belkun::PackedDateTime stamp = 0) {
  return belkun::ListEntry{0x20, stamp, size, name};
}

inline belkun::ListEntry directoryEntry(const std::string& name, belkun::PackedDateTime stamp = 0) {
  return belkun::ListEntry{belkun::directoryAttribute, stamp, 0, name};
}

inline void fillTable(std::initializer_list<belkun::ListEntry> entries) {
  // Slots past the new count keep their old entries, so readers must stop at entryCount.
  belkun::entryCount = 0;
  for (const belkun::ListEntry& entry : entries) {
    belkun::entryTable[belkun::entryCount++] = std::make_unique<belkun::ListEntry>(entry);
  }
}

inline std::string tableNames() {
  std::string names;
  for (int i = 0; i < belkun::entryCount; ++i)
    names += (i ? " " : "") + belkun::entryTable[i]->name;
  return names;
}

}  // namespace belkun_test
