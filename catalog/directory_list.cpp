#include "catalog/directory_list.h"

#include "common/cp437_text.h"
#include "common/data_files.h"
#include "common/files.h"

namespace {

constexpr Channel kListChannel{1};

}  // namespace

std::vector<DirectoryEntry> directoryEntries(const std::vector<Text>& fileLines) {
  std::vector<DirectoryEntry> entries;
  const std::vector<Text> catalogLines = LinesAsCp437(fileLines).lines;
  for (size_t at = 0; at < fileLines.size(); ++at) {
    const Text& line = fileLines[at];
    if (LeftPart(line, 1) == "#") continue;
    entries.push_back({line, static_cast<long>(at) + 1, catalogLines[at]});
  }
  return entries;
}

std::vector<Text> readDirectoryListFile() { return ReadAllLines(kDirectoryListFile, kListChannel); }

void findDirectoryListFile() {
  OpenFile(kDirectoryListFile, kListChannel, FileMode::input);
  CloseFiles({kListChannel});
}
