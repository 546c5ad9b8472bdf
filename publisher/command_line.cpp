/*
 * Chooses between the publishing run and the answers written to standard output, and carries out
 * the check of the settings. The check turns the parameter lines into settings, looks up the files
 * these name, and gives lines and disk facts to two checkers, whose problems are then sorted,
 * written and counted. A RuntimeError on that path becomes one more problem, so the summary is
 * still written.
 */
#include "publisher/command_line.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/error_code.h"
#include "common/files.h"
#include "names/control_escape.h"
#include "publisher/settings_check.h"
#include "publisher/text_glyphs.h"
#include "publisher/vostrane.h"

namespace {

constexpr const char* kUsage =
    "Usage: vostrane            publish the file lists\n"
    "       vostrane --check    check VOSTRANE.PAR and its files; writes nothing\n"
    "       vostrane --help     this text (also -h or /?)\n"
    "       vostrane --version  the version\n"
    "\n"
    "Run in the data directory, vostrane reads VOSTRANE.PAR, the header and end\n"
    "texts it names, and the catalogue ZORB#.DAT that kolvar writes; it writes the\n"
    "full list and the list of the files newer than the days VOSTRANE.PAR gives.\n"
    "Each list replaces the old one only when it is complete, and only an empty\n"
    "file or a list: one whose first 64 KiB hold the title block of a list (a rule\n"
    "line, a line, a rule line), whatever its heading. Exit status 0 when both lists\n"
    "were made, 1 after an error screen, 2 after the fatal error report.\n"
    "See vostrane(1).\n";

constexpr const char* kVersion = "vostrane 1.0\n";

// The cause of a failure to read VOSTRANE.PAR, which the problem line names already.
Text causeWithoutFileName(const RuntimeError& error) {
  if (error.cause.empty()) return ErrorMessage(error.code);
  const Text prefix = Text(kParameterFile) + ": ";
  // rfind from position 0 matches at the very start only, so the file name further inside a cause
  // stays.
  return error.cause.rfind(prefix, 0) == 0 ? error.cause.substr(prefix.size()) : error.cause;
}

}  // namespace

int checkParameterFile() {
  std::vector<Problem> problems;
  try {
    ParameterLines file = parameterLines(readParameterFile());
    // The names of the new-files list too: the checker leaves them alone when it is not made.
    const ListSettings values = settingsFrom(file.lines);
    DiskFacts disk = lookUpFiles(namesToLookUp(values, true));
    problems = checkParameterLines(file, disk);
    for (Problem& unshown : unshownInTexts(file, disk)) problems.push_back(std::move(unshown));
    // Both checkers can report the same line; the stable sort keeps the problems of
    // checkParameterLines first there.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
      return a.lineNumber < b.lineNumber;
    });
  } catch (const RuntimeError& error) {
    CloseFilesQuietly();
    // Problems found before the throw stay, and this one follows them unsorted, under line number
    // 0.
    problems.push_back({0, causeWithoutFileName(error)});
  }
  Text output;
  for (const Problem& problem : problems) {
    // The line end is added after the escaping, so it goes out as it is.
    output += dos_names::escapeControlBytes(problemLine(problem)) + "\n";
  }
  output += checkSummary(problems.size()) + "\n";
  const int status = WriteAnswer("vostrane", output);
  // A problem gives 1 whatever became of the writing; the status of WriteAnswer counts only when
  // there is none.
  return problems.empty() ? status : 1;
}

int runCommandLine(int argc, const char* const argv[]) {
  switch (CommandWordOf(argc, argv)) {
    case CommandWord::help: return WriteAnswer("vostrane", kUsage);
    case CommandWord::version: return WriteAnswer("vostrane", kVersion);
    case CommandWord::check: return checkParameterFile();
    case CommandWord::none: break;
  }
  return runVostrane();
}
