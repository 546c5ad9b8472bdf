// The check of ZORB.CNF over a made-up disk: the lines of the file, the directories the disk
// holds, and the report, line by line.
#include "catalog/configuration_check.h"

#include "catalog/file_id_diz.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Disk = std::map<Text, DirectoryFacts>;

// Facts of a directory that can be reached. The two counts differ because listedEntries also takes
// in "." and ".." and subdirectories: ten files alone give present(12, 10). The description counts
// keep their defaults, so such a directory adds no descriptions line to the report.
DirectoryFacts present(long listedEntries, long catalogFiles) {
  return {DirectoryPresence::present, listedEntries, catalogFiles};
}

struct CheckCase {
  const char* name;
  std::vector<Text> fileLines;
  Disk disk;
  std::vector<Text> report;
  long oldRecords = 0;  // in ZORB#.DAT
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase. With it a failing case is shown by its name instead of a dump of its contents.
void PrintTo(const CheckCase& check, std::ostream* out) { *out << check.name; }

std::vector<Text> checked(const CheckCase& check) {
  DirectoryLookup lookup = [&check](const Text& path) {
    auto found = check.disk.find(path);
    return found == check.disk.end() ? DirectoryFacts{DirectoryPresence::missing, 0, 0}
                                     : found->second;
  };
  return reportLines(checkConfiguration(directoryEntries(check.fileLines), lookup,
                                        [&check] { return check.oldRecords; }));
}

// `count` directories D0/ .. under /f/, each with `files` files, on `disk`.
std::vector<Text> directories(long count, long files, Disk& disk) {
  std::vector<Text> lines;
  // The prefix directory lists "." and ".." and its subdirectories but gives no files of its own,
  // so the totals of a case come from the D directories alone. A second call on the same disk
  // overwrites this count.
  disk["/f/"] = present(2 + count, 0);
  for (long number = 0; number < count; ++number) {
    Text entry = "D" + std::to_string(number) + "/";
    lines.push_back(entry);
    // Two more entries than files, for "." and "..".
    disk["/f/" + entry] = present(files + 2, files);
  }
  return lines;
}

std::vector<Text> withHead(std::vector<Text> lines) {
  lines.insert(lines.begin(), {"reserved", "/f/"});
  return lines;
}

std::vector<CheckCase> checkCases() {
  std::vector<CheckCase> cases = {
      {"GoodFile",
       {"# the BBS", "reserved", "/f/", "GAMES/", "UTIL\\", ""},
       {{"/f/", present(4, 1)}, {"/f/GAMES/", present(12, 10)}, {"/f/UTIL\\", present(5, 3)}},
       {"ZORB.CNF: 3 directories, 14 files: fine"}},
      // In UTF-8: Übungen/ (9 bytes) is 8 characters of code page 437 and fits; the euro sign
      // has no glyph there.
      {"EntriesInUtf8",
       {"reserved", "/f/", "\xC3\x9C" "bungen" "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4" "12345/",
        "Preise\xE2\x82\xAC/"},
       {{"/f/", present(4, 0)},
        {"/f/\xC3\x9C" "bungen" "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4" "12345/", present(3, 1)},
        {"/f/Preise\xE2\x82\xAC/", present(3, 1)}},
       {"ZORB.CNF line 4: directory entry \"Preise\xE2\x82\xAC/\": character 7 (U+20AC) has no "
        "glyph in code page 437 and becomes \"?\"",
        "ZORB.CNF: 1 problem"}},
      {"OneOfEach",
       {"reserved", "/f/", "GAMES/"},
       {{"/f/", present(2, 0)}, {"/f/GAMES/", present(3, 1)}},
       {"ZORB.CNF: 1 directory, 1 file: fine"}},
      // Descriptions are no problem: said per directory before the summary.
      {"DescriptionsPerDirectory",
       {"reserved", "/f/", "GAMES/", "UTIL/"},
       {{"/f/", present(4, 0)},
        {"/f/GAMES/", {DirectoryPresence::present, 6, 4, {1, 2, 1}}},
        {"/f/UTIL/", present(3, 1)}},
       {readsArchives()
            ? "ZORB.CNF line 3: \"/f/GAMES/\": descriptions for 4 files: 1 DESCRIPT.ION, "
              "2 FILES.BBS, 1 FILE_ID.DIZ"
            : "ZORB.CNF line 3: \"/f/GAMES/\": descriptions for 4 files: 1 DESCRIPT.ION, "
              "2 FILES.BBS, FILE_ID.DIZ not read",
        "ZORB.CNF: 2 directories, 5 files: fine"}},
      // Listed, but the files lie outside the file area: said so, with what to do.
      {"LinksOutOfTheFileArea",
       {"reserved", "/f/", "GAMES/", "UTIL\\"},
       {{"/f/", present(4, 0)},
        {"/f/GAMES/", {DirectoryPresence::present, 5, 3, {}, {"MACHINE", "FILES.BBS"}}},
        {"/f/UTIL\\", {DirectoryPresence::present, 3, 1, {}, {"DESCRIPT.ION"}}}},
       {"ZORB.CNF line 3: \"/f/GAMES/MACHINE\" is a link that leads out of the file area, so no "
        "description is read from it: copy the file into the area or remove the link",
        "ZORB.CNF line 3: \"/f/GAMES/FILES.BBS\" is a link that leads out of the file area, so "
        "no description is read from it: copy the file into the area or remove the link",
        "ZORB.CNF line 4: \"/f/UTIL\\DESCRIPT.ION\" is a link that leads out of the file area, "
        "so no description is read from it: copy the file into the area or remove the link",
        "ZORB.CNF: 3 problems"}},
      // Too large for the size columns: a problem, named by its host name, and not counted.
      {"FileTooLargeForTheCatalogue",
       {"reserved", "/f/", "ISO/"},
       {{"/f/", present(3, 0)},
        {"/f/ISO/", {DirectoryPresence::present, 4, 1, {}, {}, {"debian-12.5.0-amd64.iso"}}}},
       {"ZORB.CNF line 3: \"/f/ISO/debian-12.5.0-amd64.iso\" is left out: a size of 100,000,000 "
        "bytes or more does not fit the catalogue's 8 columns",
        "ZORB.CNF: 1 problem"}},
      {"NoDirectories",
       {"# only comments", "reserved"},
       {},
       {"ZORB.CNF names no directory: the catalogue is made empty",
        "ZORB.CNF: 0 directories, 0 files: fine"}},
      // Cut to its title and prefix, by a full disk or a wrong copy: the run would fail.
      {"NoDirectoriesForACatalogueWithRecords",
       {"reserved", "/f/"},
       {{"/f/", present(2, 0)}},
       {"ZORB.CNF names no directory, but ZORB#.DAT holds 212 records (cut short?): ZORB#.DAT "
        "stays as it is until ZORB.CNF names directories again",
        "ZORB.CNF: 1 problem"},
       212},
      // Comments count as lines.
      {"EveryProblemOfAnEntryOnItsLine",
       {"reserved", "/f/", "# the directories", "VERYLONGDIRECTORYNAME\\", "MY GAMES/",
        "UP>LOAD/", "GONE/", "GAMES", "HUGE/", "ABCDEFGHIJKLMNOPQRS/"},
       {{"/f/", present(2, 0)},
        {"/f/HUGE/", present(600, 510)},
        {"/f/ABCDEFGHIJKLMNOPQRS/", present(3, 1)}},
       {"ZORB.CNF line 4: directory entry \"VERYLONGDIRECTORYNAME\\\" is longer than 20 characters",
        "ZORB.CNF line 4: directory \"/f/VERYLONGDIRECTORYNAME\\\" does not exist",
        "ZORB.CNF line 5: directory entry \"MY GAMES/\" holds a blank",
        "ZORB.CNF line 5: directory \"/f/MY GAMES/\" does not exist",
        "ZORB.CNF line 6: directory entry \"UP>LOAD/\" holds \">\"",
        "ZORB.CNF line 6: directory \"/f/UP>LOAD/\" does not exist",
        "ZORB.CNF line 7: directory \"/f/GONE/\" does not exist",
        "ZORB.CNF line 8: directory \"/f/GAMES\" does not end with / or \\",
        "ZORB.CNF line 9: directory \"/f/HUGE/\" holds 600 entries: the lister lists the 512 that "
        "came first (\".\" and \"..\" included), the rest are left out",
        "ZORB.CNF: 9 problems"}},
      // A directory without its separator is given the fix; a path that names none is taken
      // for a pattern, of which the lister lists the names that begin with its last component.
      {"DirectoriesWithoutTheirSeparators",
       {"reserved", "/f/", "UTIL", "GAMES/CH"},
       {{"/f/", present(4, 0)},
        {"/f/UTIL/", present(3, 1)},
        {"/f/GAMES/", present(3, 1)}},
       {"ZORB.CNF line 3: directory \"/f/UTIL\" does not end with / or \\: add the final / to "
        "the directory entry on line 3",
        "ZORB.CNF line 4: directory \"/f/GAMES/CH\" does not end with / or \\",
        "ZORB.CNF: 2 problems"}},
      // A link planted to a file this account may not reach: the lister passes it over.
      {"LinkWhoseTargetMayNotBeExamined",
       {"reserved", "/f/", "GAMES/"},
       {{"/f/", present(3, 0)},
        {"/f/GAMES/", {DirectoryPresence::present, 3, 1, {}, {}, {}, {"evil.txt"}}}},
       {"ZORB.CNF line 3: \"/f/GAMES/evil.txt\" is a link whose target may not be examined "
        "(Permission denied), so it is not listed: remove the link, or let this account reach "
        "its target",
        "ZORB.CNF: 1 problem"}},
      // A lone LF is data in a file of CR LF lines; the lister's command would part at it.
      {"EntryWithALineFeed",
       {"reserved", "/f/", "GAMES\n/"},
       {{"/f/", present(2, 0)}, {"/f/GAMES\n/", present(3, 1)}},
       {"ZORB.CNF line 3: directory entry \"GAMES\n/\" holds the control character \n",
        "ZORB.CNF: 1 problem"}},
      // DEL parts no command, but no DOS name holds it: the run would find no directory.
      {"EntryWithADelete",
       {"reserved", "/f/", "GAMES\x7f/"},
       {{"/f/", present(2, 0)}, {"/f/GAMES\x7f/", present(3, 1)}},
       {"ZORB.CNF line 3: directory entry \"GAMES\x7f/\" holds the control character \x7f",
        "ZORB.CNF: 1 problem"}},
      // Said once, not once for every directory below it.
      {"MissingPrefixWithABlank",
       {"reserved", "/srv/my files/", "GAMES/", "UTIL/"},
       {},
       {"ZORB.CNF line 2: path prefix \"/srv/my files/\" holds a blank",
        "ZORB.CNF line 2: path prefix \"/srv/my files/\" does not exist", "ZORB.CNF: 2 problems"}},
      // The prefix where the title belongs, and a comment taken for the title.
      {"PrefixAsTheFirstEntry",
       {"/srv/bbs/files/", "GAMES/", "UTIL/"},
       {{"/srv/bbs/files/", present(4, 0)}},
       {"ZORB.CNF line 2: path prefix \"GAMES/\" does not exist: the first entry is a title and "
        "is not used; the path prefix is the second entry",
        "ZORB.CNF: 1 problem"}},
      {"CommentTakenForTheTitle",
       {"# BBS file area", "/srv/bbs/files/", "GAMES/", "UTIL/"},
       {{"/srv/bbs/files/", present(4, 0)}},
       {"ZORB.CNF line 3: path prefix \"GAMES/\" does not exist: the first entry is a title and "
        "is not used; the path prefix is the second entry (a \"#\" line is a comment, not the "
        "title)",
        "ZORB.CNF: 1 problem"}},
      // Blamed on its own line once, not on every directory below it.
      {"PrefixWithoutItsSeparator",
       {"reserved", "/srv/bbs/files", "GAMES/", "UTIL/"},
       {{"/srv/bbs/files/", present(4, 0)}, {"/srv/bbs/files/GAMES/", present(3, 1)}},
       {"ZORB.CNF line 2: path prefix \"/srv/bbs/files\" does not end with / or \\: add the "
        "final / to the path prefix on line 2",
        "ZORB.CNF: 1 problem"}},
      {"DosPrefixWithoutItsSeparator",
       {"reserved", "C:\\BBS\\FILES", "GAMES\\"},
       {{"C:\\BBS\\FILES\\", present(3, 0)}},
       {"ZORB.CNF line 2: path prefix \"C:\\BBS\\FILES\" does not end with / or \\: add the "
        "final \\ to the path prefix on line 2",
        "ZORB.CNF: 1 problem"}},
      // Closed to this account: said once for the prefix, not for every directory below it.
      {"DeniedPrefixAndDirectory",
       {"reserved", "/f/", "GAMES/", "PRIVATE/"},
       {{"/f/", present(4, 0)},
        {"/f/GAMES/", present(3, 1)},
        {"/f/PRIVATE/", {DirectoryPresence::denied, 0, 0}}},
       {"ZORB.CNF line 4: directory \"/f/PRIVATE/\" cannot be reached: Permission denied",
        "ZORB.CNF: 1 problem"}},
      {"DeniedPrefix",
       {"reserved", "/f/", "GAMES/", "UTIL/"},
       {{"/f/", {DirectoryPresence::denied, 0, 0}}},
       {"ZORB.CNF line 2: path prefix \"/f/\" cannot be reached: Permission denied",
        "ZORB.CNF: 1 problem"}},
      {"PrefixThatBeginsAName",
       {"reserved", "/f/G", "AMES/"},
       {{"/f/GAMES/", present(3, 1)}},
       {"ZORB.CNF: 1 directory, 1 file: fine"}},
  };

  Disk limitDisk;
  std::vector<Text> limit = directories(5, 500, limitDisk);
  cases.push_back({"ExactlyTheFileLimit", withHead(limit), limitDisk,
                   {"ZORB.CNF: 5 directories, 2500 files: fine"}});
  std::vector<Text> beyond = limit;
  beyond.push_back("ONE/");
  beyond.push_back("MORE/");
  limitDisk["/f/ONE/"] = present(3, 1);
  limitDisk["/f/MORE/"] = present(12, 10);
  cases.push_back({"AboveTheFileLimitOnTheLineThatPassesIt", withHead(beyond), limitDisk,
                   {"ZORB.CNF line 8: with this directory the files number 2501, more than the "
                    "2500 a run takes",
                    "ZORB.CNF: 1 problem"}});

  Disk fullDisk;
  cases.push_back({"RoomFor104Directories", withHead(directories(104, 1, fullDisk)), fullDisk,
                   {"ZORB.CNF: 104 directories, 104 files: fine"}});
  cases.push_back({"TheEntryBeyondTheRoom", withHead(directories(106, 1, fullDisk)), fullDisk,
                   {"ZORB.CNF line 107: 108 entries, room for 106 (reserved entry, path prefix, "
                    "104 directories): from this one on they do not fit",
                    "ZORB.CNF: 1 problem"}});
  return cases;
}

// TEST_P needs a fixture type that carries the parameter; there is no other state to share between
// the cases.
class ConfigurationCheckCases : public testing::TestWithParam<CheckCase> {};

// Compares the complete list, so an extra, missing or misplaced line fails the case just as a
// wrong text does.
TEST_P(ConfigurationCheckCases, Report) { EXPECT_EQ(checked(GetParam()), GetParam().report); }

// The cases are built once for the suite, and each becomes a test of its own that can be run by
// name.
INSTANTIATE_TEST_SUITE_P(ConfigurationCheck, ConfigurationCheckCases,
                         testing::ValuesIn(checkCases()),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                           // GoogleTest takes only letters, digits and underscores here and wants
                           // each name once, so a new case needs a unique name without blanks.
                           return std::string(info.param.name);
                         });

}  // namespace
