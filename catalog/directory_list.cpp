/*
 * Reads ZORB.CNF and turns its lines into numbered entries, each kept in the host's bytes and in
 * the catalogue's spelling.
 */
#include "catalog/directory_list.h"

#include <utility>

#include "common/data_files.h"
#include "common/files.h"

namespace {

constexpr Channel kListChannel{1};

}  // namespace

std::vector<DirectoryEntry> directoryEntries(const std::vector<Text>& fileLines) {
  std::vector<DirectoryEntry> entries;
  // All lines are converted together, comments included, so the same index serves both lists.
  const Cp437Lines catalogLines = LinesAsCp437(fileLines);
  for (size_t at = 0; at < fileLines.size(); ++at) {
    const Text& line = fileLines[at];
    if (LeftPart(line, 1) == "#") continue;
    const long lineNumber = static_cast<long>(at) + 1;
    DirectoryEntry entry{line, lineNumber, catalogLines.lines[at], {}};
    // Unshown characters are matched by line number counted from 1, hence lineNumber rather than
    // at.
    for (const UnshownCharacter& unshown : catalogLines.unshown) {
      if (unshown.line == lineNumber) entry.unshown.push_back(unshown);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<Text> readDirectoryListFile() { return ReadAllLines(kDirectoryListFile, kListChannel); }

void findDirectoryListFile() {
  OpenFile(kDirectoryListFile, kListChannel, FileMode::input);
  CloseFiles({kListChannel});
}
