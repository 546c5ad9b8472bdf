#include "catalog/directory_list.h"

#include "common/data_files.h"
#include "common/files.h"

namespace {

constexpr Channel kListChannel{1};

}  // namespace

std::vector<DirectoryEntry> directoryEntries(const std::vector<Text>& fileLines) {
  std::vector<DirectoryEntry> entries;
  long lineNumber = 0;
  for (const Text& line : fileLines) {
    ++lineNumber;
    if (LeftPart(line, 1) == "#") continue;
    entries.push_back({line, lineNumber});
  }
  return entries;
}

std::vector<Text> readDirectoryListFile() { return ReadAllLines(kDirectoryListFile, kListChannel); }

void findDirectoryListFile() {
  OpenFile(kDirectoryListFile, kListChannel, FileMode::input);
  CloseFiles({kListChannel});
}
