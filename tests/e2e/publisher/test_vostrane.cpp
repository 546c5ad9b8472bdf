// The built vostrane run in a fresh directory with VOSTRANE.PAR, header and end texts and a
// catalogue whose dates are counted back from today; both lists compared byte for byte, with
// the exit status and the cause lines on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "publisher/day_numbers.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::program;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

using Lines = std::vector<std::string>;

const Today kToday = computeToday(DateText());
const std::string kListDate = kToday.listDate;

std::string yymmdd(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", year % 100, month, day);
  return text;
}

// A YYMMDD whose age, as vostrane counts it, is exactly `days` (after today when negative):
// the first date of the years around today that the publisher's own day count places there.
std::string daysAgo(int days) {
  constexpr int kMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int thisYear = std::stoi(kListDate.substr(0, 2));
  for (int year = thisYear - 3; year <= thisYear + 1; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kMonthLengths[month - 1]; ++day) {
        std::string date = yymmdd((year + 100) % 100, month, day);
        Number number = dayNumber(date.substr(0, 2), date.substr(2, 2), date.substr(4, 2));
        if (double(number) == double(kToday.dayNumber) - days) return date;
      }
    }
  }
  ADD_FAILURE() << "no date " << days << " days ago";
  return "";
}

// One catalogue line: directory entry, name, size and date columns, and program information.
std::string record(const std::string& entry, const std::string& name, long size,
                   const std::string& date, const std::string& info = "") {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-12s%8ld  %s:", name.c_str(), size, date.c_str());
  return entry + std::string(20 - entry.size(), '.') + columns + info;
}

const std::string kRule(79, '\xC4');
// kolvar's record for a directory without matching files: no size, no date.
const std::string kNoMatch = "EMPTY\\..............No match.ingfile:";
const std::string kHeading = "-Directory----------Filename--------Byte-YYMMDD--Programinfo--";

Lines standardSettings() {
  return {"ALLFILES.TXT", "GHEAD.TXT", "GEND.TXT", " All files, list of", kHeading,
          "NEWFILES.TXT", "7", " New files of the last", "days", "spare",
          "NHEAD.TXT", "NEND.TXT", "LISTS\\"};
}

std::string parameterFile(const Lines& values) {
  Lines lines = {"# lists of the test board"};
  lines.insert(lines.end(), values.begin(), values.end());
  lines.push_back("# the last line is never used");
  return crlf(lines);
}

std::string totals(int files, const std::string& bytes) {
  return "          Total Files =  " + std::to_string(files) + "  Total Byte =  " + bytes +
         "  Date = " + kListDate;
}

// A directory with the standard texts, settings and catalogue; cases change what they need.
struct VostraneRun {
  int status = -1;
  std::string output;  // the screen log
  Lines causes;        // the lines on standard error
};

// A directory with the standard texts, settings and catalogue; cases change what they need.
struct Area {
  TempDir dir;
  Lines settings = standardSettings();
  Lines catalogue = {
      record("GAMES\\", "TETRIS  .EXE", 12345, daysAgo(0), "Falling blocks"),
      record("GAMES\\", "CHESS   .ZIP", 200, daysAgo(7)),
      kNoMatch,
      record("UTIL\\", "README  .   ", 1000, daysAgo(6), std::string(30, 'i')),
      record("UTIL\\", "FUTURE  .DOC", 5, daysAgo(-3)),
      record("UTIL\\", "OLD     .TXT", 77, daysAgo(400)),
      "",
  };

  Area() {
    testing_support::makeDirs(dir / "LISTS");
    writeFile(dir / "GHEAD.TXT", crlf({"Great header 1", "Great header 2"}));
    writeFile(dir / "GEND.TXT", crlf({"Great end"}));
    writeFile(dir / "NHEAD.TXT", crlf({"New header"}));
    writeFile(dir / "NEND.TXT", crlf({"New end 1", "New end 2"}));
  }

  // The parameter file's bytes when not made from `settings`.
  std::optional<std::string> parameterText;
  // The catalogue's bytes when not made from `catalogue`.
  std::optional<std::string> catalogueText;
  bool parameterFileMissing = false;
  bool catalogMissing = false;
  // A full disk: no file grows past this many 512-byte blocks (0: no limit).
  int fileBlocks = 0;

  VostraneRun run(const std::vector<std::string>& args = {"ignored", "/X"}) {
    if (!parameterFileMissing) {
      writeFile(dir / "VOSTRANE.PAR", parameterText.value_or(parameterFile(settings)));
    }
    if (!catalogMissing) writeFile(dir / "ZORB#.DAT", catalogueText.value_or(crlf(catalogue)));
    // Standard error into a file, read and removed again below.
    std::string limit;
    if (fileBlocks != 0) limit = "trap '' XFSZ; ulimit -f " + std::to_string(fileBlocks) + "; ";
    std::vector<std::string> shellArgs = {"-c", limit + "exec \"$0\" \"$@\" 2>vostrane.err",
                                          program("vostrane")};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    testing_support::RunResult result =
        testing_support::runProgram("/bin/sh", shellArgs, dir.path());
    VostraneRun run{result.status, result.output, {}};
    std::string errors = readFile(dir / "vostrane.err");
    for (size_t start = 0; start < errors.size();) {
      size_t end = errors.find('\n', start);
      run.causes.push_back(errors.substr(start, end - start));
      start = end == std::string::npos ? errors.size() : end + 1;
    }
    std::filesystem::remove(dir / "vostrane.err");
    return run;
  }

  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string list(const std::string& name) const { return readFile(dir / name); }
  // The names in the directory and in LISTS, for the temporary files a run might leave.
  Lines names() const {
    Lines found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      found.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

// The lists of an earlier run, which a failing run must leave as they are; each holds a title
// block, as every list does, under the heading of that day.
const std::string kOldGreatList =
    crlf({" All files, list of 261231", kRule, "the heading of yesterday", kRule});
const std::string kOldNewList =
    crlf({" New files of the last 7 days", kRule, "the heading of yesterday", kRule});

void writeOldLists(const Area& area, const std::string& where = "LISTS/") {
  writeFile(area.dir / (where + "ALLFILES.TXT"), kOldGreatList);
  writeFile(area.dir / (where + "NEWFILES.TXT"), kOldNewList);
}

std::string greatList(const Area& area) {
  const Lines& c = area.catalogue;
  return crlf({"Great header 1", "Great header 2", " All files, list of " + kListDate, kRule,
               kHeading, kRule, c[0], c[1], c[2], c[3], c[4], c[5], kRule,
               totals(6, "13627"), "Great end"});
}

TEST(Vostrane, WritesBothListsFromTheCatalogue) {
  Area area;
  auto result = area.run();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(area.list("LISTS/ALLFILES.TXT"), greatList(area));
  const Lines& c = area.catalogue;
  EXPECT_EQ(area.list("LISTS/NEWFILES.TXT"),
            crlf({"New header", " New files of the last 7 days", kRule, kHeading, kRule, c[0],
                  c[3], c[4], kRule, totals(3, "13350"), "New end 1", "New end 2"}));
  EXPECT_NE(result.output.find(" Cmd> Put list in DIR.  = LISTS\\"), std::string::npos);
}

// VOSTRANE.PAR, the four texts and the catalogue written with LF line ends, as vi or nano
// write them, give the same lists byte for byte; every list line still ends with CR LF.
TEST(Vostrane, LineFeedFilesGiveTheSameLists) {
  Area crlfArea;
  EXPECT_EQ(crlfArea.run().status, 0);
  Area lfArea;
  auto lf = [](const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    return bytes;
  };
  Lines parameterLines = {"# lists of the test board"};
  parameterLines.insert(parameterLines.end(), lfArea.settings.begin(), lfArea.settings.end());
  parameterLines.push_back("# the last line is never used");
  lfArea.parameterText = lf(parameterLines);
  writeFile(lfArea.dir / "GHEAD.TXT", lf({"Great header 1", "Great header 2"}));
  writeFile(lfArea.dir / "GEND.TXT", lf({"Great end"}));
  writeFile(lfArea.dir / "NHEAD.TXT", "New header");  // no line end at all
  writeFile(lfArea.dir / "NEND.TXT", lf({"New end 1", "New end 2"}));
  lfArea.catalogueText = lf(lfArea.catalogue);
  EXPECT_EQ(lfArea.run().status, 0);
  for (const char* name : {"LISTS/ALLFILES.TXT", "LISTS/NEWFILES.TXT"}) {
    EXPECT_EQ(lfArea.list(name), crlfArea.list(name)) << name;
  }
  EXPECT_EQ(lfArea.list("LISTS/ALLFILES.TXT"), greatList(lfArea));
}

// Cases that differ only in their data: what changes, and the full list it gives.
struct GreatCase {
  const char* name;
  void (*change)(Area&);
  Lines expected;  // the full list's lines; "TOTALS n b" stands for the totals line
};

TEST(Vostrane, FullListEdgeCases) {
  std::vector<GreatCase> cases = {
      {"no header, no end text, no new-files list",
       [](Area& a) {
         a.settings[1] = "0";
         a.settings[2] = "0";
         a.settings[6] = "0";
         a.catalogue = {kNoMatch, ""};
       },
       {" All files, list of " + kListDate, kRule, kHeading, kRule, kNoMatch, kRule, "TOTALS 1 0"}},
      {"catalogue of its empty end line only",
       [](Area& a) {
         a.settings[2] = "0";
         a.settings[6] = "";
         a.catalogue = {""};
       },
       {"Great header 1", "Great header 2", " All files, list of " + kListDate, kRule, kHeading,
        kRule, kRule, "TOTALS 0 0"}},
      {"catalogue without its empty end line: the last record counts only in the sum",
       [](Area& a) {
         a.settings[2] = "0";
         a.settings[6] = "word";
         a.catalogue = {record("A\\", "ONE     .TXT", 10, "950101"),
                        record("A\\", "TWO     .TXT", 20, "950101")};
       },
       {"Great header 1", "Great header 2", " All files, list of " + kListDate, kRule, kHeading,
        kRule, record("A\\", "ONE     .TXT", 10, "950101"), kRule, "TOTALS 1 30"}},
      {"single-precision byte sum past 2^24",
       [](Area& a) {
         a.settings[1] = "0";
         a.settings[2] = "0";
         a.settings[6] = "-1";
         a.catalogue = {record("A\\", "BIG     .DAT", 16777216, "950101"),
                        record("A\\", "ONE     .DAT", 1, "950101"),
                        record("A\\", "THREE   .DAT", 3, "950101"), ""};
       },
       {" All files, list of " + kListDate, kRule, kHeading, kRule,
        record("A\\", "BIG     .DAT", 16777216, "950101"),
        record("A\\", "ONE     .DAT", 1, "950101"),
        record("A\\", "THREE   .DAT", 3, "950101"), kRule, "TOTALS 3 1.677722E+07"}},
      {"header text without a line end after its last line, names in lower case",
       [](Area& a) {
         writeFile(a.dir / "lower.txt", "first\r\nlast without end");
         a.settings[0] = "allfiles.txt";
         a.settings[1] = "lower.txt";
         a.settings[2] = "0";
         a.settings[6] = "0";
         a.settings[12] = "";
         a.catalogue = {""};
       },
       {"first", "last without end", " All files, list of " + kListDate, kRule, kHeading, kRule,
        kRule, "TOTALS 0 0"}},
  };
  for (const GreatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Area area;
    c.change(area);
    area.run();
    Lines expected = c.expected;
    for (std::string& line : expected) {
      if (line.rfind("TOTALS ", 0) != 0) continue;
      size_t gap = line.find(' ', 7);
      line = totals(std::stoi(line.substr(7, gap - 7)), line.substr(gap + 1));
    }
    std::string where = area.settings[12].empty() ? "" : "LISTS/";
    EXPECT_EQ(area.list(where + area.settings[0]), crlf(expected));
    EXPECT_FALSE(area.exists(where + "NEWFILES.TXT"));
  }
}

TEST(Vostrane, ListDirIsJoinedAsItStands) {
  Area area;
  area.settings[12] = "LISTS";
  area.settings[5] = "ALLFILES.TXT";  // both lists under one name: the new one wins
  area.run();
  EXPECT_FALSE(area.exists("LISTS/ALLFILES.TXT"));
  ASSERT_TRUE(area.exists("LISTSALLFILES.TXT"));
  EXPECT_EQ(area.list("LISTSALLFILES.TXT").substr(0, 12), "New header\r\n");
}

// The old full list is not replaced by one without its end; the new-files list still follows.
TEST(Vostrane, MissingGreatEndTextKeepsTheOldFullList) {
  Area area;
  writeOldLists(area);
  std::filesystem::remove(area.dir / "GEND.TXT");
  auto result = area.run();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.causes.size(), 1u);
  EXPECT_EQ(area.list("LISTS/ALLFILES.TXT"), kOldGreatList);
  EXPECT_NE(result.output.find(" Can't find file GEND.TXT"), std::string::npos);
  EXPECT_EQ(area.list("LISTS/NEWFILES.TXT").substr(0, 12), "New header\r\n");
}

// The title is built from the days text as written; no line is new, yet totals and end text
// follow.
TEST(Vostrane, NewListWithoutNewLines) {
  Area area;
  area.settings[6] = " 1";
  area.catalogue = {record("A\\", "ONE     .TXT", 10, daysAgo(1)), ""};
  area.run();
  EXPECT_EQ(area.list("LISTS/NEWFILES.TXT"),
            crlf({"New header", " New files of the last  1 days", kRule, kHeading, kRule, kRule,
                  totals(0, "0"), "New end 1", "New end 2"}));
}

TEST(Vostrane, MissingCatalogueKeepsTheOldLists) {
  Area area;
  writeOldLists(area);
  area.catalogMissing = true;
  auto result = area.run();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(area.list("LISTS/ALLFILES.TXT"), kOldGreatList);
  EXPECT_EQ(area.list("LISTS/NEWFILES.TXT"), kOldNewList);
  EXPECT_NE(result.output.find(" Can't find file 'ZORB#.DAT'\n\n Run KOLVAR  program first!"),
            std::string::npos);
}

// Failures that end the run before a list is complete: what is shown and said, and that the
// lists of the run before stay as they were, in LISTS and in the current directory, with no
// temporary file left beside them.
struct FailureCase {
  const char* name;
  void (*change)(Area&);
  const char* message;
  const char* newGreatListAt;  // where a complete full list replaced the old one, or nullptr
  const char* cause = nullptr;  // the exact cause line where this program words it itself
};

void runFailureCases(const std::vector<FailureCase>& cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Area area;
    writeOldLists(area);
    writeOldLists(area, "");
    c.change(area);
    auto result = area.run();
    const bool fatalReport = std::string(c.message) == "File not found";
    EXPECT_EQ(result.status, fatalReport ? 2 : 1);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    ASSERT_EQ(result.causes.size(), fatalReport ? 2u : 1u);
    for (const std::string& cause : result.causes) EXPECT_EQ(cause.substr(0, 10), "vostrane: ");
    if (c.cause != nullptr) {
      EXPECT_EQ(result.causes[0], c.cause);
    }
    for (const char* place : {"LISTS/ALLFILES.TXT", "ALLFILES.TXT"}) {
      bool replaced = c.newGreatListAt != nullptr && std::string(c.newGreatListAt) == place;
      EXPECT_EQ(area.list(place), replaced ? greatList(area) : kOldGreatList) << place;
    }
    EXPECT_EQ(area.list("LISTS/NEWFILES.TXT"), kOldNewList);
    EXPECT_EQ(area.list("NEWFILES.TXT"), kOldNewList);
    for (const std::string& name : area.names()) {
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
  }
}

TEST(Vostrane, ParameterFileFailures) {
  runFailureCases({
      {"missing parameter file", [](Area& a) { a.parameterFileMissing = true; },
       " Can't find file 'VOSTRANE.PAR'\n\n", nullptr},
      {"empty parameter file", [](Area& a) { a.parameterText = ""; },
       " Can't find file 'VOSTRANE.PAR'\n\n", nullptr, "vostrane: VOSTRANE.PAR: empty file"},
      // Its last line is never read: refused before anything is written.
      {"one-line parameter file",
       [](Area& a) { a.parameterText = crlf({"ALLFILES.TXT"}); },
       " VOSTRANE.PAR line 1: only 0 parameter lines before this last line", nullptr,
       "vostrane: VOSTRANE.PAR line 1: only 0 parameter lines before this last line, which is "
       "never read; 13 needed"},
      {"thirteen lines: the list directory is the last line, never read",
       [](Area& a) { a.parameterText = crlf(standardSettings()); },
       " VOSTRANE.PAR line 13: only 12 parameter lines before this last line", nullptr,
       "vostrane: VOSTRANE.PAR line 13: only 12 parameter lines before this last line, which "
       "is never read; 13 needed"},
  });
}

TEST(Vostrane, FullListFailures) {
  runFailureCases({
      {"header file is a directory", [](Area& a) { a.settings[1] = "LISTS"; },
       " Can't find file LISTS\n", nullptr},
      {"only \"0\" means no header: \"0 \" is a file name", [](Area& a) { a.settings[1] = "0 "; },
       " Can't find file 0\n", nullptr},
      {"only \"0\" means no header: \"00\" is a file name", [](Area& a) { a.settings[1] = "00"; },
       " Can't find file 00\n", nullptr},
      {"list directory missing", [](Area& a) { a.settings[12] = "NOWHERE\\"; },
       " Disk write ERROR !!", nullptr},
      {"empty header file", [](Area& a) { writeFile(a.dir / "GHEAD.TXT", ""); },
       " Disk write ERROR !!", nullptr, "vostrane: GHEAD.TXT: empty file"},
      {"empty catalogue: not even its end line can be read",
       [](Area& a) { a.catalogue = {}; }, " Can't find file 'ZORB#.DAT'\n", nullptr},
      {"full disk under the full list: its last bytes fail as it is closed",
       [](Area& a) {
         a.fileBlocks = 1;
         a.settings[2] = "0";
         a.settings[6] = "0";
       },
       " Can't find file 'ZORB#.DAT'\n", nullptr,
       "vostrane: LISTS\\ALLFILES.TXT: File too large"},
      {"full disk under a full list of more than one write buffer",
       [](Area& a) {
         a.fileBlocks = 64;
         std::string line = record("A\\", "ONE     .TXT", 10, "950101", std::string(30, 'i'));
         a.catalogue = Lines(2000, line);
         a.catalogue.push_back("");
       },
       " Can't find file 'ZORB#.DAT'\n", nullptr,
       "vostrane: LISTS\\ALLFILES.TXT: File too large"},
  });
}

TEST(Vostrane, NewListFailures) {
  runFailureCases({
      {"full disk under the new-files list, with a long header: it fails at the end of the run",
       [](Area& a) {
         a.fileBlocks = 8;
         writeFile(a.dir / "NHEAD.TXT", crlf(Lines(200, std::string(40, 'h'))));
       },
       " Can't find file NEND.TXT\n", "LISTS/ALLFILES.TXT",
       "vostrane: LISTS\\NEWFILES.TXT: File too large"},
      {"missing new header", [](Area& a) { std::filesystem::remove(a.dir / "NHEAD.TXT"); },
       " Can't find file NHEAD.TXT\n", "LISTS/ALLFILES.TXT"},
      {"missing new end text", [](Area& a) { std::filesystem::remove(a.dir / "NEND.TXT"); },
       " Can't find file NEND.TXT\n", "LISTS/ALLFILES.TXT"},
      {"empty new end text", [](Area& a) { writeFile(a.dir / "NEND.TXT", "\x1a"); },
       " Can't find file NEND.TXT\n", "LISTS/ALLFILES.TXT", "vostrane: NEND.TXT: empty file"},
      {"missing great end text, then missing new header: fatal report",
       [](Area& a) {
         std::filesystem::remove(a.dir / "GEND.TXT");
         std::filesystem::remove(a.dir / "NHEAD.TXT");
       },
       "File not found", nullptr},
  });
}

}  // namespace

namespace {

TEST(Vostrane, CommandWordsTouchNoFile) {
  struct {
    std::vector<std::string> args;
    const char* output;  // the start of standard output
  } cases[] = {
      {{"--help"}, "Usage: vostrane "}, {{"-h"}, "Usage: vostrane "}, {{"/?"}, "Usage: vostrane "},
      {{"--version"}, "vostrane 1.0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    Area area;
    auto result = area.run(c.args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output.rfind(c.output, 0), 0u) << result.output;
    for (size_t start = 0, end; (end = result.output.find('\n', start)) != std::string::npos;
         start = end + 1) {
      EXPECT_LE(end - start, 79u) << "fits an 80-column terminal: "
                                  << result.output.substr(start, end - start);
    }
    EXPECT_TRUE(result.causes.empty());
    EXPECT_FALSE(area.exists("LISTS/ALLFILES.TXT"));
  }
  // Anything else is ignored, as every other command line is.
  Area area;
  EXPECT_EQ(area.run({"--help", "x"}).status, 0);
  EXPECT_EQ(area.list("LISTS/ALLFILES.TXT"), greatList(area));
}

TEST(Vostrane, CheckReportsProblemsWritingNothing) {
  Area fine;
  auto result = fine.run({"--check"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "VOSTRANE.PAR is fine\n");
  EXPECT_FALSE(fine.exists("LISTS/ALLFILES.TXT"));

  Area broken;
  broken.settings[2] = "GONE.TXT";
  broken.settings[5] = "zorb#.tmp";
  broken.settings[12] = "";
  writeFile(broken.dir / "ZORB#.TMP", "the scan\r\n");
  writeFile(broken.dir / "NEND.TXT", "");
  result = broken.run({"--check"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output,
            "VOSTRANE.PAR line 4: end text 'GONE.TXT' not found\n"
            "VOSTRANE.PAR line 7: new-files list 'zorb#.tmp' would overwrite 'ZORB#.TMP'\n"
            "VOSTRANE.PAR line 13: new-files end text 'NEND.TXT' is empty\n"
            "VOSTRANE.PAR: 3 problems\n");
  EXPECT_EQ(broken.list("ZORB#.TMP"), "the scan\r\n");

  Area missing;
  missing.parameterFileMissing = true;
  result = missing.run({"--check"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output.substr(0, 14), "VOSTRANE.PAR: ");
  EXPECT_NE(result.output.find("\nVOSTRANE.PAR: 1 problem\n"), std::string::npos);
}

// The control bytes of a list name reach the terminal escaped, in the check and in the cause
// line of the run: these would set its title.
TEST(Vostrane, ControlBytesOfAListNameAreShownEscaped) {
  Area area;
  area.settings[0] = "GAMES\x1b]2;PWNED\a.TXT";
  auto check = area.run({"--check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.output,
            "VOSTRANE.PAR line 2: full list 'LISTS\\GAMES\\x1b]2;PWNED\\x07.TXT' is not a file "
            "name\nVOSTRANE.PAR: 1 problem\n");
  auto run = area.run();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.causes,
            Lines{"vostrane: LISTS\\GAMES\\x1b]2;PWNED\\x07.TXT: not a valid file name"});
}

// Texts written on Linux in UTF-8 reach the lists in code page 437 (ö is 0x94, Ü 0x9A), a
// character without a glyph there as "?", which the check names; a text that is no UTF-8 is
// copied byte for byte.
TEST(Vostrane, Utf8TextsAreListedInCodePage437) {
  Area area;
  writeFile(area.dir / "GHEAD.TXT", crlf({"J\xC3\xB6rg's board", "\xE2\x82\xAC 0"}));
  writeFile(area.dir / "GEND.TXT", crlf({"J\x94rg"}));
  area.settings[3] = " \xC3\x9C" "bersicht, list of";
  area.settings[6] = "0";
  const Lines& c = area.catalogue;
  EXPECT_EQ(area.run().status, 0);
  EXPECT_EQ(area.list("LISTS/ALLFILES.TXT"),
            crlf({"J\x94rg's board", "? 0", " \x9A" "bersicht, list of " + kListDate, kRule,
                  kHeading, kRule, c[0], c[1], c[2], c[3], c[4], c[5], kRule,
                  totals(6, "13627"), "J\x94rg"}));
  area.settings[3] = " \xC3\x9C" "bersicht \xE2\x86\x92 list of";
  auto check = area.run({"--check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.output,
            "VOSTRANE.PAR line 3: header text 'GHEAD.TXT' line 2: character 1 (U+20AC) has no "
            "glyph in code page 437 and becomes \"?\"\n"
            "VOSTRANE.PAR line 5: label: character 12 (U+2192) has no glyph in code page 437 and "
            "becomes \"?\"\n"
            "VOSTRANE.PAR: 2 problems\n");
}

// A list name that names a file the run reads or one of kolvar's, found as the run would open
// it: refused on the settings screen, and not a byte of any file changes.
TEST(Vostrane, ListOverAFileTheRunReadsIsRefused) {
  struct {
    const char* name;
    void (*change)(Area&);
    const char* screenLine;
    const char* cause;
  } cases[] = {
      {"the catalogue in another letter case",
       [](Area& a) { a.settings[0] = "zorb#.dat"; a.settings[12] = ""; },
       " Can't write list 'zorb#.dat' over 'ZORB#.DAT'\n",
       "vostrane: zorb#.dat: the full list would overwrite ZORB#.DAT; nothing written"},
      {"the parameter file through the list directory",
       [](Area& a) { a.settings[5] = "..\\vostrane.par"; },
       " Can't write list 'LISTS\\..\\vostrane.par' over 'VOSTRANE.PAR'\n",
       "vostrane: LISTS\\..\\vostrane.par: the new-files list would overwrite VOSTRANE.PAR; "
       "nothing written"},
      {"kolvar's scan file, not there yet",
       [](Area& a) { a.settings[0] = "ZORB#.TMP"; a.settings[12] = ""; },
       " Can't write list 'ZORB#.TMP' over 'ZORB#.TMP'\n", nullptr},
      {"a header text through a link",
       [](Area& a) {
         std::filesystem::create_symlink("../NHEAD.TXT", a.dir / "LISTS/ALLFILES.TXT");
       },
       " Can't write list 'LISTS\\ALLFILES.TXT' over 'NHEAD.TXT'\n", nullptr},
      {"kolvar's archive of texts",
       [](Area& a) {
         testing_support::writeFile(a.dir / "ZORB#.OLD", "GAMES\\ archived text\r\n");
         a.settings[5] = "..\\zorb#.old";
       },
       " Can't write list 'LISTS\\..\\zorb#.old' over 'ZORB#.OLD'\n", nullptr},
      {"kolvar's directory list",
       [](Area& a) {
         testing_support::writeFile(a.dir / "ZORB.CNF", "reserved\r\nAREA\\\r\n");
         a.settings[0] = "ZORB.CNF";
         a.settings[12] = "";
       },
       " Can't write list 'ZORB.CNF' over 'ZORB.CNF'\n", nullptr},
      {"kolvar's lock file",
       [](Area& a) {
         testing_support::writeFile(a.dir / "ZORB#.LCK", "");
         a.settings[5] = "..\\ZORB#.LCK";
       },
       " Can't write list 'LISTS\\..\\ZORB#.LCK' over 'ZORB#.LCK'\n", nullptr},
      // A list of an earlier run at the journal's name was replaced with the texts typed since.
      {"kolvar's journal, holding a list's title block, in another letter case",
       [](Area& a) {
         testing_support::writeFile(a.dir / "ZORB#.JNL", kOldGreatList + "GAMES\\ typed\r\n");
         a.settings[0] = "zorb#.jnl";
         a.settings[12] = "";
       },
       " Can't write list 'zorb#.jnl' over 'ZORB#.JNL'\n",
       "vostrane: zorb#.jnl: the full list would overwrite ZORB#.JNL; nothing written"},
      {"kolvar's listing file, not there yet",
       [](Area& a) { a.settings[5] = "..\\BBSZORB.QAL"; },
       " Can't write list 'LISTS\\..\\BBSZORB.QAL' over 'BBSZORB.QAL'\n", nullptr},
      {"kolvar's journal, not there yet, through a dangling link",
       [](Area& a) {
         std::filesystem::create_symlink("../zorb#.jnl", a.dir / "LISTS/NEWFILES.TXT");
       },
       " Can't write list 'LISTS\\NEWFILES.TXT' over 'ZORB#.JNL'\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Area area;
    c.change(area);
    area.run({"--version"});  // writes the parameter file and the catalogue
    Lines before = area.names();
    std::vector<std::string> contents;
    for (const std::string& name : before) {
      if (std::filesystem::is_regular_file(area.dir / name)) contents.push_back(area.list(name));
    }
    auto result = area.run();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find(c.screenLine), std::string::npos) << result.output;
    ASSERT_EQ(result.causes.size(), 1u);
    if (c.cause != nullptr) {
      EXPECT_EQ(result.causes[0], c.cause);
    }
    auto check = area.run({"--check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(" would overwrite '"), std::string::npos) << check.output;
    EXPECT_EQ(area.names(), before);
    std::vector<std::string> after;
    for (const std::string& name : before) {
      if (std::filesystem::is_regular_file(area.dir / name)) after.push_back(area.list(name));
    }
    EXPECT_TRUE(after == contents);
  }
}

}  // namespace
