#include "catalog/operator_requests.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "catalog/configuration_check.h"
#include "catalog/directory_list.h"
#include "catalog/emptied_directories.h"
#include "catalog/host_directory_facts.h"
#include "common/data_files.h"
#include "common/error_code.h"
#include "common/file_names.h"
#include "common/files.h"
#include "common/line_block.h"
#include "common/program_frame.h"
#include "names/control_escape.h"

namespace {

constexpr Channel kCatalogChannel{1};

const char* const kUsage =
    "Usage: kolvar [/N | /E | /I | /K]\n"
    "       kolvar --check | --help | --version\n"
    "Builds the catalogue ZORB#.DAT of the BBS file area from the directories\n"
    "named in ZORB.CNF; its data files lie in the current directory.\n"
    "  (none)     the plain mode: scan and merge without questions\n"
    "  /N         ask for the program information of every file that has none\n"
    "  /E         offer the program information of every file for editing\n"
    "  /I         show the help screen\n"
    "  /K         delete ZORB#.DAT with all program information, after confirmation\n"
    "  --check    report every problem of ZORB.CNF with its line; writes no file\n"
    "Files: ZORB.CNF directory list, ZORB#.DAT catalogue, ZORB#.TMP scan file,\n"
    "BBSZORB.QAL listing of one directory, ZORB#.OLD archive of texts,\n"
    "ZORB#.LCK lock file.\n"
    "See the manual page kolvar(1).\n";

int failWith(const std::string& cause) {
  WriteCauseLine("kolvar", cause);
  return EXIT_FAILURE;
}

std::string causeOf(const RuntimeError& error) {
  return error.cause.empty() ? "ZORB.CNF: " + std::string(ErrorMessage(error.code))
                             : error.cause;
}

// The records of ZORB#.DAT, read as a run reads the old catalogue; none without one.
long oldCatalogRecords() {
  if (ResolveName(kCatalogFile).error == ENOENT) return 0;
  return catalogRecordCount(ReadLineBlock(kCatalogFile, kCatalogChannel).lines());
}

int checkDirectoryList() {
  ConfigurationReport report;
  try {
    const std::vector<DirectoryEntry> entries = directoryEntries(readDirectoryListFile());
    const Text prefix = entries.size() > 1 ? entries[1].text : Text();
    report = checkConfiguration(
        entries, [&prefix](const Text& path) { return hostDirectoryFacts(prefix, path); },
        oldCatalogRecords);
  } catch (const RuntimeError& error) {
    CloseFilesQuietly();
    return failWith(causeOf(error));
  } catch (const std::bad_alloc&) {
    CloseFilesQuietly();
    return failWith(SystemCause("ZORB.CNF", ENOMEM));
  }
  std::string output;
  for (const Text& line : reportLines(report)) {
    output += dos_names::escapeControlBytes(line) + "\n";
  }
  int status = WriteAnswer("kolvar", output);
  return report.problems.empty() ? status : EXIT_FAILURE;
}

}  // namespace

int answerCommandWord(CommandWord word) {
  switch (word) {
    case CommandWord::help:
      return WriteAnswer("kolvar", kUsage);
    case CommandWord::version:
      return WriteAnswer("kolvar", "kolvar " BBS_VERSION "\n");
    case CommandWord::check:
      return checkDirectoryList();
    case CommandWord::none:
      break;
  }
  return EXIT_FAILURE;
}
