#include "catalog/directory_list.h"

#include "common/files.h"

namespace {

constexpr Channel kListChannel{1};

}  // namespace

std::vector<DirectoryEntry> directoryEntries(const std::vector<Text>& fileLines) {
  std::vector<DirectoryEntry> entries;
  long lineNumber = 0;
  for (const Text& fileLine : fileLines) {
    for (const Text& line : SplitAtLineFeeds(fileLine)) {
      ++lineNumber;
      if (LeftPart(line, 1) == "#") continue;
      entries.push_back({line, lineNumber});
    }
  }
  return entries;
}

std::vector<Text> readDirectoryListFile() {
  std::vector<Text> lines;
  OpenFile("ZORB.CNF", kListChannel, FileMode::input);
  while (!AtEndOfFile(kListChannel)) lines.push_back(ReadLine(kListChannel));
  CloseFiles({kListChannel});
  return lines;
}
