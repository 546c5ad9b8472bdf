#include "publisher/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/error_code.h"
#include "common/files.h"
#include "publisher/settings_check.h"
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
    "Each list replaces the old one only when it is complete. Exit status 0 when\n"
    "both lists were made, 1 after an error screen, 2 after the fatal error report.\n"
    "See vostrane(1).\n";

constexpr const char* kVersion = "vostrane 1.0\n";

void printLine(const Text& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// The cause of a failure to read VOSTRANE.PAR, which the problem line names already.
Text causeWithoutFileName(const RuntimeError& error) {
  if (error.cause.empty()) return ErrorMessage(error.code);
  const Text prefix = Text(kParameterFile) + ": ";
  return error.cause.rfind(prefix, 0) == 0 ? error.cause.substr(prefix.size()) : error.cause;
}

}  // namespace

CommandWord commandWord(int argc, const char* const argv[]) {
  if (argc != 2) return CommandWord::none;
  const std::string word = argv[1];
  if (word == "--help" || word == "-h" || word == "/?") return CommandWord::help;
  if (word == "--version") return CommandWord::version;
  if (word == "--check") return CommandWord::check;
  return CommandWord::none;
}

int checkParameterFile() {
  std::vector<Problem> problems;
  try {
    ParameterLines file = parameterLines(readParameterFile());
    // The names of the new-files list too: the checker leaves them alone when it is not made.
    DiskFacts disk = lookUpFiles(namesToLookUp(settingsFrom(file.lines), true));
    problems = checkParameterLines(file, disk);
  } catch (const RuntimeError& error) {
    CloseFilesQuietly();
    problems.push_back({0, causeWithoutFileName(error)});
  }
  for (const Problem& problem : problems) printLine(problemLine(problem));
  printLine(checkSummary(problems.size()));
  std::fflush(stdout);
  return problems.empty() ? 0 : 1;
}

int runCommandLine(int argc, const char* const argv[]) {
  switch (commandWord(argc, argv)) {
    case CommandWord::help: std::fputs(kUsage, stdout); return 0;
    case CommandWord::version: std::fputs(kVersion, stdout); return 0;
    case CommandWord::check: return checkParameterFile();
    case CommandWord::none: break;
  }
  return runVostrane();
}
