/*
 * Counts old catalogue records per directory and words the causes reported when directories, or
 * the whole list of them, come up empty. Records are matched by their leading directory columns,
 * so entries and old lines meet only through that fixed-width text. The counting functions feed
 * the message builders, which only format what they are given.
 */
#include "catalog/emptied_directories.h"

#include <algorithm>
#include <map>

#include "catalog/catalog_record.h"
#include "common/data_files.h"

std::vector<EmptiedDirectory> emptiedDirectories(const std::vector<std::string_view>& oldLines,
                                                 const std::vector<DirectoryEntry>& emptyEntries) {
  // The records of each empty entry's directory columns, "" for a text too long to have any.
  std::vector<Text> fields;
  std::map<std::string, long, std::less<>> records;
  for (const DirectoryEntry& entry : emptyEntries) {
    fields.push_back(directoryColumns(entry.catalogText));
    // An entry without columns gets no key, so the lookup below finds nothing for it; entries with
    // equal columns share one counter.
    if (!fields.back().empty()) records.emplace(fields.back(), 0);
  }
  for (std::string_view line : oldLines) {
    if (static_cast<long>(line.size()) < kRecordKeyLength) continue;
    auto found = records.find(line.substr(0, kDirectoryColumns));
    if (found != records.end()) ++found->second;
  }
  std::vector<EmptiedDirectory> emptied;
  // Walking the entries, not the sorted map, keeps their given order.
  for (std::size_t i = 0; i < emptyEntries.size(); ++i) {
    const DirectoryEntry& entry = emptyEntries[i];
    auto found = records.find(fields[i]);
    if (found != records.end() && found->second > 0) emptied.push_back({entry, found->second});
  }
  return emptied;
}

std::string emptiedDirectoryCause(const EmptiedDirectory& emptied) {
  return "ZORB.CNF line " + std::to_string(emptied.entry.lineNumber) + ": \"" +
         emptied.entry.text + "\" is empty now; it held " + std::to_string(emptied.oldRecords) +
         (emptied.oldRecords == 1 ? " file" : " files") + " (not mounted?)";
}

// Lines too short for a record key count here, though emptiedDirectories skips them.
long catalogRecordCount(const std::vector<std::string_view>& oldLines) {
  return static_cast<long>(std::count_if(oldLines.begin(), oldLines.end(),
                                         [](std::string_view line) { return !line.empty(); }));
}

std::string noDirectoryCause(long oldRecords) {
  return "ZORB.CNF names no directory, but ZORB#.DAT holds " + std::to_string(oldRecords) +
         (oldRecords == 1 ? " record" : " records") +
         " (cut short?): ZORB#.DAT stays as it is until ZORB.CNF names directories again";
}

std::string noDirectoryNote() { return "ZORB.CNF names no directory: the catalogue is made empty"; }
