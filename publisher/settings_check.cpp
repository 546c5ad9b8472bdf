/*
 * Judges the settings of VOSTRANE.PAR against what the disk holds and words each finding as a
 * message with a line number. Nothing is looked up here: namesToLookUp collects the names, the
 * caller has them looked up, and the facts come back as a DiskFacts map keyed by those same texts.
 * Listing, lookup and judgement all draw on listFiles and textFiles, so both have to build a name
 * the same way each time. refusedSettings gives findings that end a run before it writes, and
 * checkParameterLines merges them with its own into one sorted report.
 */
#include "publisher/settings_check.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/error_code.h"
#include "common/number.h"

namespace {

struct NamedFile {
  int parameter;  // 0: a fixed name
  Text name;
};

// The lists a run writes, each as the name it is opened by.
std::vector<NamedFile> listFiles(const ListSettings& values, bool newListWanted) {
  // Directory and file name are joined with no separator added, exactly as writeGreatList and
  // writeNewList join them. "LISTS\" and "ALL.TXT" give "LISTS\ALL.TXT", while "LISTS" would give
  // "LISTSALL.TXT".
  std::vector<NamedFile> lists = {{1, values.listDir + values.greatFileName}};
  if (newListWanted) lists.push_back({6, values.listDir + values.newFileName});
  return lists;
}

// The header and end texts a run reads.
std::vector<NamedFile> textFiles(const ListSettings& values, bool newListWanted) {
  std::vector<NamedFile> texts;
  // A "0" means "no such text" for the full list only. The two texts of the new-files list have no
  // such value, so a "0" there is taken as a file name, as writeNewList takes it.
  if (values.greatHeaderFile != "0") texts.push_back({2, values.greatHeaderFile});
  if (values.greatEndFile != "0") texts.push_back({3, values.greatEndFile});
  if (newListWanted) {
    texts.push_back({11, values.newHeaderFile});
    texts.push_back({12, values.newEndFile});
  }
  return texts;
}

// The files no list may overwrite: every file of the data directory (the parameter file and
// the catalogue that a run reads, and kolvar's own, which hold what the operator typed or keep
// its runs apart) and the header and end texts of the run.
std::vector<NamedFile> guardedFiles(const ListSettings& values, bool newListWanted) {
  std::vector<NamedFile> files;
  for (const char* name : kDataDirectoryFiles) files.push_back({0, name});
  for (NamedFile& text : textFiles(values, newListWanted)) files.push_back(std::move(text));
  return files;
}

FileFacts factsOf(const DiskFacts& disk, const Text& name) {
  // A name that was not looked up counts as missing, with an empty identity: it matches no other
  // file and its text is reported as not found. The map therefore has to cover the names of the
  // same newListWanted that the caller passes.
  auto found = disk.find(name);
  return found == disk.end() ? FileFacts{FileKind::missing, ""} : found->second;
}

const char* textKind(int parameter) {
  switch (parameter) {
    case 2: return "header text";
    case 3: return "end text";
    case 11: return "new-files header text";
    default: return "new-files end text";
  }
}

Text quoted(const Text& name) { return "'" + name + "'"; }

constexpr const char* kNotAList =
    " would replace a file that is not a list: its first 64 KiB hold no title block (a rule "
    "line, a line, a rule line); move the file away or name another list";

// The parameter that names the header text of list `listParameter`, and that name.
int headerParameter(int listParameter) { return listParameter == 1 ? 2 : 11; }
// Returns a reference into `values`, so the settings must outlive its use.
const Text& headerName(const ListSettings& values, int listParameter) {
  return listParameter == 1 ? values.greatHeaderFile : values.newHeaderFile;
}

// The line of VOSTRANE.PAR that holds parameter `parameter`, 0 when the file lacks it.
long parameterLineNumber(const ParameterLines& file, int parameter) {
  // Parameter 1 is index 0. Parameter 0, a fixed name, wraps round to the largest size_t, fails
  // the range test and so gives 0 as well.
  size_t index = static_cast<size_t>(parameter) - 1;
  return index < file.lines.size() ? file.lines[index].lineNumber : 0L;
}

// The shell command that makes the directories of the file `name` ("LISTS\\ALL.TXT" gives
// "mkdir LISTS"); the drive letter that names "/" goes.
Text makeDirectoryCommand(Text name) {
  // "C:\LISTS\ALL.TXT" becomes "/LISTS/ALL.TXT" and then "/LISTS".
  if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (size_t last = name.find_last_of('/'); last != Text::npos) name.erase(last);
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  // The search starts at the second character so that a leading "/" does not count as a further
  // level: "/LISTS" gets plain "mkdir", "A/B" gets "mkdir -p".
  return (name.find('/', 1) == Text::npos ? "mkdir " : "mkdir -p ") + name;
}

// What is wrong with a header or end text, or "" when nothing is.
Text textProblem(FileKind kind) {
  switch (kind) {
    case FileKind::notAName: return "is not a file name";
    case FileKind::missing: case FileKind::missingDirectory: return "not found";
    case FileKind::directory: return "is a directory";
    case FileKind::unreadable: return "cannot be read";
    case FileKind::device: return "is a device, not a file";
    case FileKind::empty: return "is empty";
    case FileKind::readable: break;
  }
  return "";
}

// The late title block of list `listParameter` under `values`, its header text as `disk`
// measured it; none while it ends within kListLookLimit.
std::optional<Problem> titleBlockBeyondLimit(const ParameterLines& file,
                                             const ListSettings& values, int listParameter,
                                             const DiskFacts& disk) {
  const Text& header = headerName(values, listParameter);
  const bool none = listParameter == 1 && header == "0";
  // A header text without facts counts as 0 bytes here, so the heading and title are still
  // measured; its absence is reported elsewhere.
  const std::size_t headerBytes = none ? 0 : factsOf(disk, header).bytesInList;
  Text title;
  try {
    // Every date has six digits.
    title = listParameter == 1 ? greatListTitle(values, "000000") : newListTitle(values);
  } catch (const RuntimeError&) {
    return std::nullopt;  // a title beyond the text limit, on which the run fails as it writes
  }
  // With no header text, a title of 20 bytes and a heading of 70, the end is 20 + 70 + 2 * 79 + 4
  // * 2 = 256. An end of exactly 65536 still passes.
  const std::size_t end = titleBlockEnd(headerBytes, title, values.headingLine);
  if (end <= kListLookLimit) return std::nullopt;
  return lateTitleBlock(file, listParameter, headerBytes, end);
}

// "1 byte", "3954 bytes".
Text byteCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

}  // namespace

// Also called by writeTitleBlock, with the sizes it has really read, so that a failing run and the
// check use the same words.
Problem lateTitleBlock(const ParameterLines& file, int listParameter, std::size_t headerBytes,
                       std::size_t end) {
  const Text where = " beyond the first 64 KiB (" + std::to_string(kListLookLimit) +
                     " bytes), where the next run looks for it to know the list: shorten the ";
  // `end - headerBytes` is the size of the title block alone. When that exceeds the limit, no
  // shorter header text can help, so the heading is blamed: 100 header bytes and an end of 66000
  // leave 65900, which is 364 too many.
  if (end - headerBytes > kListLookLimit) {
    return {parameterLineNumber(file, 5),
            "the heading puts the title block of the " + listKind(listParameter) + where +
                "heading by at least " + byteCount(end - headerBytes - kListLookLimit)};
  }
  const int header = headerParameter(listParameter);
  const Text kind = textKind(header);
  // The settings made here live until the end of this statement, long enough for quoted() to copy
  // the name. A header of 65000 bytes with an end of 65600 has to lose at least 64.
  return {parameterLineNumber(file, header),
          kind + " " + quoted(headerName(settingsFrom(file.lines), listParameter)) + " takes " +
              byteCount(headerBytes) + " of the " + listKind(listParameter) +
              ", which puts its title block" + where + kind + " by at least " +
              byteCount(end - kListLookLimit)};
}

std::vector<TextFile> textFilesOf(const ParameterLines& file, bool newListWanted) {
  std::vector<TextFile> texts;
  for (const NamedFile& text : textFiles(settingsFrom(file.lines), newListWanted)) {
    texts.push_back({text.name, textKind(text.parameter), parameterLineNumber(file, text.parameter)});
  }
  return texts;
}

// Header texts are kept apart from the other guarded files because their length in the list is
// needed by titleBlockBeyondLimit.
NamesToLookUp namesToLookUp(const ListSettings& values, bool newListWanted) {
  NamesToLookUp names;
  for (const NamedFile& file : listFiles(values, newListWanted)) names.lists.push_back(file.name);
  for (const NamedFile& file : guardedFiles(values, newListWanted)) {
    const bool header =
        file.parameter == headerParameter(1) || file.parameter == headerParameter(6);
    (header ? names.headers : names.guarded).push_back(file.name);
  }
  return names;
}

std::vector<Overwrite> listOverwrites(const ListSettings& values, bool newListWanted,
                                      const DiskFacts& disk) {
  std::vector<Overwrite> overwrites;
  for (const NamedFile& list : listFiles(values, newListWanted)) {
    std::string listIdentity = factsOf(disk, list.name).identity;
    // An empty identity means the name leads nowhere. Without this step two such names would
    // compare equal and be reported as an overwrite.
    if (listIdentity.empty()) continue;
    for (const NamedFile& file : guardedFiles(values, newListWanted)) {
      if (factsOf(disk, file.name).identity != listIdentity) continue;
      // The search goes on after a match: a header and an end text that are the same file give two
      // entries for one list.
      overwrites.push_back({list.parameter, list.name, file.parameter, file.name});
    }
  }
  return overwrites;
}

Text listKind(int listParameter) {
  return listParameter == 1 ? "full list" : "new-files list";
}

// Accepts blanks, one sign, one point and then a digit; what follows the digit is not looked at.
// "14 days" and " -.5" pass, "-" and ".x" do not. The size is tested again after each step that
// may reach the end.
bool startsWithNumber(const Text& daysText) {
  size_t at = daysText.find_first_not_of(" \t");
  if (at == Text::npos) return false;
  if (daysText[at] == '+' || daysText[at] == '-') ++at;
  if (at < daysText.size() && daysText[at] == '.') ++at;
  return at < daysText.size() && daysText[at] >= '0' && daysText[at] <= '9';
}

std::vector<Problem> refusedSettings(const ParameterLines& file, bool newListWanted,
                                     const DiskFacts& disk) {
  std::vector<Problem> refused;
  // The checks go on after this finding, with the missing settings empty, so that one report
  // covers the other problems too.
  if (file.lines.size() < kParameterCount) {
    refused.push_back({file.lastLineNumber,
                       "only " + std::to_string(file.lines.size()) +
                           " parameter lines before this last line, which is never read; " +
                           std::to_string(kParameterCount) + " needed"});
  }
  const ListSettings values = settingsFrom(file.lines);
  const std::vector<Overwrite> overwrites = listOverwrites(values, newListWanted, disk);
  for (const NamedFile& list : listFiles(values, newListWanted)) {
    const long line = parameterLineNumber(file, list.parameter);
    const Text what = listKind(list.parameter) + " " + quoted(list.name);
    const FileFacts facts = factsOf(disk, list.name);
    // The callers report overwrites separately through listOverwrites, so the same list is not
    // also refused as "not a list".
    const bool overwriteSaid =
        std::any_of(overwrites.begin(), overwrites.end(),
                    [&list](const Overwrite& overwrite) { return overwrite.listName == list.name; });
    if (std::optional<Problem> late = titleBlockBeyondLimit(file, values, list.parameter, disk)) {
      refused.push_back(std::move(*late));
    }
    switch (facts.kind) {
      // A missing list is the normal case of a first run. The other two are reported by
      // checkParameterLines, not refused here.
      case FileKind::missing: case FileKind::missingDirectory: case FileKind::notAName:
        break;
      case FileKind::directory:
        refused.push_back({line, what + " is a directory"});
        break;
      default:
        // The kind alone cannot decide: a file of kind `empty` may still hold bytes, such as a
        // Ctrl-Z, and only replaceableByList tells whether a list may take its place.
        if (!facts.replaceableByList && !overwriteSaid) refused.push_back({line, what + kNotAList});
    }
  }
  return refused;
}

std::vector<Problem> checkParameterLines(const ParameterLines& file, const DiskFacts& disk) {
  const ListSettings values = settingsFrom(file.lines);
  auto lineOf = [&file](int parameter) { return parameterLineNumber(file, parameter); };
  std::vector<Problem> problems;

  // Stays false when the days value is unusable, which leaves the names of the new-files list out
  // of all the checks below.
  bool newListWanted = false;
  if (!startsWithNumber(values.daysText)) {
    problems.push_back({lineOf(7), "days value " + quoted(values.daysText) +
                                       " is not a number: no new-files list is made"});
  } else {
    try {
      newListWanted = wantsNewList(values.daysText);
    } catch (const RuntimeError&) {
      problems.push_back({lineOf(7), "days value " + quoted(values.daysText) + " is too large"});
    }
  }

  for (const NamedFile& text : textFiles(values, newListWanted)) {
    Text problem = textProblem(factsOf(disk, text.name).kind);
    if (problem.empty()) continue;
    problems.push_back(
        {lineOf(text.parameter), Text(textKind(text.parameter)) + " " + quoted(text.name) + " " +
                                     problem});
  }

  for (const NamedFile& list : listFiles(values, newListWanted)) {
    Text what = listKind(list.parameter) + " " + quoted(list.name);
    switch (factsOf(disk, list.name).kind) {
      case FileKind::missingDirectory:
        // With no list directory set, the directory can only come from the file name's own
        // parameter, so that line is named instead of parameter 13.
        problems.push_back({values.listDir.empty() ? lineOf(list.parameter) : lineOf(13),
                            "the directory of " + what + " not found: create it: " +
                                makeDirectoryCommand(list.name)});
        break;
      case FileKind::notAName:
        problems.push_back({lineOf(list.parameter), what + " is not a file name"});
        break;
      default:
        break;
    }
  }
  for (Problem& refused : refusedSettings(file, newListWanted, disk)) {
    problems.push_back(std::move(refused));
  }

  if (factsOf(disk, kCatalogFile).kind == FileKind::missing) {
    problems.push_back({kNotOfParameterFile, Text(kCatalogFile) + " not found: run kolvar first"});
  }

  // Needed beside refusedSettings, which leaves these lists out of its "not a list" findings.
  for (const Overwrite& overwrite : listOverwrites(values, newListWanted, disk)) {
    problems.push_back({lineOf(overwrite.listParameter),
                        listKind(overwrite.listParameter) + " " +
                            quoted(overwrite.listName) + " would overwrite " +
                            quoted(overwrite.fileName)});
  }

  for (const UnshownCharacter& unshown : file.unshownInLabels) {
    problems.push_back({unshown.line, "label: " + DescribeUnshown(unshown)});
  }

  // The findings were gathered by subject, not by line. The stable sort keeps those of one line in
  // the order in which they were added.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    return a.lineNumber < b.lineNumber;
  });
  return problems;
}

Text problemLine(const Problem& problem) {
  if (problem.lineNumber == kNotOfParameterFile) return problem.text;
  Text where = kParameterFile;
  if (problem.lineNumber > 0) where += " line " + std::to_string(problem.lineNumber);
  return where + ": " + problem.text;
}

Text checkSummary(size_t problemCount) {
  if (problemCount == 0) return Text(kParameterFile) + " is fine";
  return Text(kParameterFile) + ": " + std::to_string(problemCount) +
         (problemCount == 1 ? " problem" : " problems");
}
