#pragma once
// The check of the settings against the disk, without touching it: which list names would
// overwrite a file the run reads, and every problem a run of these settings would meet, each
// with the line of VOSTRANE.PAR that causes it.
#include <cstddef>
#include <vector>

#include "common/text.h"
#include "publisher/disk_facts.h"
#include "publisher/parameter_file.h"
#include "publisher/vostrane.h"

// A list name (parameter 1 or 6, joined to `listDir`) that names a file no list may
// overwrite: a file of the data directory (common/data_files.h, parameter 0) or a header or end
// text.
struct Overwrite {
  int listParameter;
  Text listName;
  int fileParameter;
  Text fileName;
};

// The names whose facts the two checks below need.
NamesToLookUp namesToLookUp(const ListSettings& values, bool newListWanted);

std::vector<Overwrite> listOverwrites(const ListSettings& values, bool newListWanted,
                                      const DiskFacts& disk);

// "full list" or "new-files list", after the list's parameter number.
Text listKind(int listParameter);

// A header or end text that a run of `file` reads (the new-files texts when `newListWanted`):
// its name, "header text" and the like, and the line of VOSTRANE.PAR that names it.
struct TextFile {
  Text name;
  const char* kind;
  long lineNumber;
};
std::vector<TextFile> textFilesOf(const ParameterLines& file, bool newListWanted);

struct Problem {
  long lineNumber;  // 0: VOSTRANE.PAR as a whole, or a parameter line the file lacks
  Text text;
};
// The line number of a problem of another file than VOSTRANE.PAR (no catalogue yet).
inline constexpr long kNotOfParameterFile = -1;

// The problems for which a run writes nothing: a last line that would be one of the thirteen
// parameter lines (it is never read, so the list directory would be lost), and a list name at
// which something else than a list or an empty file stands (a directory, an upload, a file of
// the system, a device, a link to one of them; FileFacts::replaceableByList), and a header
// text that would put the list's title block beyond kListLookLimit (lateTitleBlock). A list
// over a file the run reads is an `Overwrite` instead.
std::vector<Problem> refusedSettings(const ParameterLines& file, bool newListWanted,
                                     const DiskFacts& disk);

// The problem of list `listParameter` (1 or 6) whose title block would end at byte `end`, below
// a header text that takes `headerBytes` of it, beyond kListLookLimit: on the line of the header
// text, or of the heading when that alone puts it there.
Problem lateTitleBlock(const ParameterLines& file, int listParameter, std::size_t headerBytes,
                       std::size_t end);

// Every problem of the parameter file `file` with the disk as `disk` says, in line order.
std::vector<Problem> checkParameterLines(const ParameterLines& file, const DiskFacts& disk);

// "VOSTRANE.PAR line 3: end text 'GEND.TXT' not found".
Text problemLine(const Problem& problem);
// The last line of a check: "VOSTRANE.PAR is fine" or "VOSTRANE.PAR: 2 problems".
Text checkSummary(size_t problemCount);

// The screen for list names that `listOverwrites` found, with a cause for each
// (error_screens.cpp).
void overwriteScreen(const std::vector<Overwrite>& overwrites);
// The screen for the problems that `refusedSettings` found, each line with its cause.
void refusalScreen(const std::vector<Problem>& refused);

// Whether `daysText` starts with a number, after blanks: a sign, digits, a point.
bool startsWithNumber(const Text& daysText);
