#include "catalog/emptied_directories.h"

#include <unordered_map>

#include "common/data_files.h"

namespace {

// A record's first 20 columns: its directory entry padded with ".", as the scan makes it; ""
// for an entry too long to have records.
std::string directoryField(const DirectoryEntry& entry) {
  const Text& text = entry.catalogText;
  if (static_cast<long>(text.size()) > kDirectoryColumns) return "";
  return text + std::string(kDirectoryColumns - text.size(), '.');
}

}  // namespace

std::vector<EmptiedDirectory> emptiedDirectories(const std::vector<std::string_view>& oldLines,
                                                 const std::vector<DirectoryEntry>& emptyEntries) {
  std::unordered_map<std::string, long> records;
  for (const DirectoryEntry& entry : emptyEntries) {
    if (std::string field = directoryField(entry); !field.empty()) records.emplace(field, 0);
  }
  for (std::string_view line : oldLines) {
    if (static_cast<long>(line.size()) < kRecordKeyLength) continue;
    auto found = records.find(std::string(line.substr(0, kDirectoryColumns)));
    if (found != records.end()) ++found->second;
  }
  std::vector<EmptiedDirectory> emptied;
  for (const DirectoryEntry& entry : emptyEntries) {
    auto found = records.find(directoryField(entry));
    if (found != records.end() && found->second > 0) emptied.push_back({entry, found->second});
  }
  return emptied;
}

std::string emptiedDirectoryCause(const EmptiedDirectory& emptied) {
  return "ZORB.CNF line " + std::to_string(emptied.entry.lineNumber) + ": \"" +
         emptied.entry.text + "\" is empty now; it held " + std::to_string(emptied.oldRecords) +
         (emptied.oldRecords == 1 ? " file" : " files") + " (not mounted?)";
}
