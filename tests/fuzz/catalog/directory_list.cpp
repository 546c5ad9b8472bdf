// Any bytes as ZORB.CNF, read as a run reads it and checked as --check checks it: the reader
// ends, its entries keep their line order and hold no comment, and the check reports every
// problem on an entry's line, in line order, with one summary line after them; an entry that
// holds a control character is refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog/configuration_check.h"
#include "catalog/directory_list.h"
#include "catalog/directory_scan.h"
#include "common/files.h"

namespace {

// A made-up disk that answers from the path alone, so that every branch of the check is met.
DirectoryFacts madeUpFacts(const Text& path) {
  std::size_t hash = std::hash<Text>{}(path);
  if (hash % 4 == 0) return {DirectoryPresence::missing, 0, 0};
  long listed = static_cast<long>(hash % 700);
  return {DirectoryPresence::present, listed, std::min(listed, kListerTableSize) / 2 * 5};
}

void writeDirectoryList(const uint8_t* data, size_t size) {
  FILE* file = std::fopen("ZORB.CNF", "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

const std::string workDirectory = "/tmp/fuzz-directory-list-" + std::to_string(getpid());

void removeWorkDirectory() {
  unlink((workDirectory + "/ZORB.CNF").c_str());
  rmdir(workDirectory.c_str());
}

// The reader takes ZORB.CNF from the current directory: here a directory of this process's
// own, entered only while it reads, so the fuzzer's own relative paths keep their meaning.
std::vector<Text> readFrom(const uint8_t* data, size_t size) {
  static const int fuzzerDirectory = [] {
    mkdir(workDirectory.c_str(), 0700);
    std::atexit(removeWorkDirectory);
    return open(".", O_RDONLY | O_DIRECTORY);
  }();
  if (fuzzerDirectory < 0 || chdir(workDirectory.c_str()) != 0) std::abort();
  writeDirectoryList(data, size);
  std::vector<Text> lines = readDirectoryListFile();
  if (fchdir(fuzzerDirectory) != 0) std::abort();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<DirectoryEntry> entries = directoryEntries(readFrom(data, size));

  long lastLine = 0;
  for (const DirectoryEntry& entry : entries) {
    if (entry.lineNumber <= lastLine) std::abort();
    if (entry.text.rfind("#", 0) == 0) std::abort();
    lastLine = entry.lineNumber;
  }

  // With no record in the old catalogue, no problem stands on a line of no entry.
  ConfigurationReport report = checkConfiguration(entries, madeUpFacts, [] { return 0L; });
  long directories = entries.size() > 2 ? static_cast<long>(entries.size()) - 2 : 0;
  if (report.directories != directories || report.files < 0) std::abort();
  long problemLine = 0;
  for (const ConfigurationProblem& problem : report.problems) {
    if (problem.lineNumber < problemLine) std::abort();
    bool onAnEntry = std::any_of(entries.begin(), entries.end(), [&](const DirectoryEntry& e) {
      return e.lineNumber == problem.lineNumber;
    });
    if (!onAnEntry) std::abort();
    problemLine = problem.lineNumber;
  }
  if (reportLines(report).size() != report.problems.size() + report.notes.size() + 1) {
    std::abort();
  }
  // A directory entry that would part the lister's command (an LF is data in a file of CR LF
  // lines) is refused on its line.
  for (size_t i = 2; i < entries.size(); ++i) {
    if (!commandCharacterIn(entries[i].text)) continue;
    bool refused = std::any_of(report.problems.begin(), report.problems.end(),
                               [&](const ConfigurationProblem& problem) {
                                 return problem.lineNumber == entries[i].lineNumber;
                               });
    if (!refused) std::abort();
  }
  return 0;
}
