/*
 * Answers the command words for help, version and check, each by writing to the operator and
 * returning an exit status. The check reads ZORB.CNF, lets checkConfiguration test its entries
 * against the host's directories and the old catalogue, and puts the problems of kolvar's own text
 * files in front. A RuntimeError or a lack of memory on the way ends the check with one cause line
 * in place of a report.
 */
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
#include "catalog/own_text_files.h"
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

// An error raised without a cause of its own is told as one of ZORB.CNF, with the message of its
// code.
std::string causeOf(const RuntimeError& error) {
  return error.cause.empty() ? "ZORB.CNF: " + std::string(ErrorMessage(error.code))
                             : error.cause;
}

// Only ENOENT counts as missing; any other error of the name leaves the catalogue to the checks
// and the reading that follow.
bool catalogueMissing() { return ResolveName(kCatalogFile).error == ENOENT; }

// The records of ZORB#.DAT, read as a run reads the old catalogue; none without one, or with
// one that a run refuses (ownTextFileProblems names it).
long oldCatalogRecords() {
  // The refusal covers both own files, so an archive that is a FIFO also makes the count 0, even
  // beside a readable catalogue.
  if (catalogueMissing() || !ownTextFileRefusal().empty()) return 0;
  return catalogRecordCount(readCatalogueLines(kCatalogChannel).lines());
}

// What a run would find wrong with the catalogue and the archive themselves: one that is no
// file, or each text of ZORB#.DAT that holds a Ctrl-Z.
std::vector<ConfigurationProblem> ownTextFileProblems() {
  if (const std::string refusal = ownTextFileRefusal(); !refusal.empty()) {
    return {{0, refusal + ": a run does nothing until it is a regular file or a link to one"}};
  }
  if (catalogueMissing()) return {};
  const LineBlock lines = readCatalogueLines(kCatalogChannel);
  std::vector<ConfigurationProblem> problems;
  for (std::size_t at : linesWithCtrlZ(lines)) {
    problems.push_back({0, ctrlZCause(at + 1, lines[at]) + ": a run writes a blank there"});
  }
  return problems;
}

int checkDirectoryList() {
  ConfigurationReport report;
  try {
    const std::vector<DirectoryEntry> entries = directoryEntries(readDirectoryListFile());
    // Entry 1 is the path prefix; a list too short to have one gives an empty prefix.
    const FileArea area(entries.size() > 1 ? entries[1].text : Text());
    report = checkConfiguration(
        entries, [&area](const Text& path) { return hostDirectoryFacts(area, path); },
        oldCatalogRecords);
    const std::vector<ConfigurationProblem> ownFiles = ownTextFileProblems();
    report.problems.insert(report.problems.begin(), ownFiles.begin(), ownFiles.end());
  } catch (const RuntimeError& error) {
    // An exception can leave a channel open in the middle of a read, so the files are closed
    // before the cause is written.
    CloseFilesQuietly();
    return failWith(causeOf(error));
  } catch (const std::bad_alloc&) {
    CloseFilesQuietly();
    return failWith(SystemCause("ZORB.CNF", ENOMEM));
  }
  std::string output;
  for (const Text& line : reportLines(report)) {
    // Problems quote catalogue lines with their raw Ctrl-Z; each line is escaped before its line
    // end is added, so the line end itself stays.
    output += dos_names::escapeControlBytes(line) + "\n";
  }
  int status = WriteAnswer("kolvar", output);
  // One problem makes the status a failure even when the report was written; without one the
  // status of the writing stands.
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
