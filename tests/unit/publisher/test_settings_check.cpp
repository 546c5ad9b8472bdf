// The check of the settings over facts given as a table: which lines it reports and how.
#include <gtest/gtest.h>

#include <vector>

#include "publisher/settings_check.h"

namespace {

using Lines = std::vector<Text>;

const Lines kValues = {"ALLFILES.TXT", "GHEAD.TXT", "GEND.TXT", " Title", "HEADING",
                       "NEWFILES.TXT", "7",         "before",   "after",  "spare",
                       "NHEAD.TXT",    "NEND.TXT",  "LISTS\\"};

// VOSTRANE.PAR with a comment on line 1, the values on lines 2 to 14 and a last line 15.
ParameterLines fileOf(const Lines& values) {
  ParameterLines file{{}, static_cast<long>(values.size()) + 2};
  for (size_t index = 0; index < values.size(); ++index) {
    file.lines.push_back({values[index], static_cast<long>(index) + 2});
  }
  return file;
}

// The refusal of a list name at which something else than a list stands, behind the name.
const Text kNotAList =
    " would replace a file that is not a list: its first 64 KiB hold no title block (a rule "
    "line, a line, a rule line); move the file away or name another list";

// Every name readable, a file of its own and one that a list may replace (an old list at a
// list's name), unless a case says otherwise.
struct Disk {
  DiskFacts facts;
  // The names are worked out from the case's own values, so a changed list name or text name gets
  // its facts here without further setup. The argument true asks for the names of the new-files
  // list too, even where a case switches that list off.
  explicit Disk(const Lines& values) {
    ListSettings settings = settingsFrom(fileOf(values).lines);
    const NamesToLookUp names = namesToLookUp(settings, true);
    for (const std::vector<Text>* group : {&names.lists, &names.headers, &names.guarded}) {
      // The identity is built from the name, so no two names lead to the same file until a case
      // gives one the identity of another.
      for (const Text& name : *group) facts[name] = {FileKind::readable, "id " + name, true};
    }
    // These two entries hold the list names of kValues, as lists not made yet. A case that changes
    // a list name or the directory looks under another key, where the loop above has put a
    // readable, replaceable file.
    facts["LISTS\\ALLFILES.TXT"] = {FileKind::missing, "id LISTS/ALLFILES.TXT"};
    facts["LISTS\\NEWFILES.TXT"] = {FileKind::missing, "id LISTS/NEWFILES.TXT"};
  }
};

// Runs the check on the values after `change`, if there is one, has edited the facts, and returns
// the problems as printed lines. Their order is kept, so the expected lines test the order of the
// reports as well as their wording.
Lines check(const Lines& values, void (*change)(DiskFacts&)) {
  Disk disk(values);
  if (change != nullptr) change(disk.facts);
  Lines shown;
  for (const Problem& problem : checkParameterLines(fileOf(values), disk.facts)) {
    shown.push_back(problemLine(problem));
  }
  return shown;
}

Lines with(int parameter, const Text& value) {
  Lines values = kValues;
  values[static_cast<size_t>(parameter) - 1] = value;
  return values;
}

TEST(SettingsCheck, ReportsEachProblemWithItsLine) {
  struct {
    const char* name;
    Lines values;
    void (*change)(DiskFacts&);
    Lines expected;
  } cases[] = {
      {"all fine", kValues, nullptr, {}},
      {"missing end text", kValues,
       [](DiskFacts& d) { d["GEND.TXT"].kind = FileKind::missing; },
       {"VOSTRANE.PAR line 4: end text 'GEND.TXT' not found"}},
      {"empty, device and unreadable texts, in line order", kValues,
       [](DiskFacts& d) {
         // The kinds are set out of line order on purpose: the expected reports run 3, 4, 12, 13
         // all the same.
         d["NEND.TXT"].kind = FileKind::unreadable;
         d["GHEAD.TXT"].kind = FileKind::empty;
         d["NHEAD.TXT"].kind = FileKind::directory;
         d["GEND.TXT"].kind = FileKind::device;
       },
       {"VOSTRANE.PAR line 3: header text 'GHEAD.TXT' is empty",
        "VOSTRANE.PAR line 4: end text 'GEND.TXT' is a device, not a file",
        "VOSTRANE.PAR line 12: new-files header text 'NHEAD.TXT' is a directory",
        "VOSTRANE.PAR line 13: new-files end text 'NEND.TXT' cannot be read"}},
      {"\"0\" means no text for the full list only", with(3, "0"),
       [](DiskFacts& d) { d["0"] = {FileKind::missing, "id 0"}; }, {}},
      {"no new-files list: its texts are not looked at", with(7, "0"),
       [](DiskFacts& d) { d["NHEAD.TXT"].kind = FileKind::missing; }, {}},
      {"a days value that is no number", with(7, "seven"),
       [](DiskFacts& d) { d["NHEAD.TXT"].kind = FileKind::missing; },
       {"VOSTRANE.PAR line 8: days value 'seven' is not a number: no new-files list is made"}},
      {"a days value beyond any number", with(7, "1E999"), nullptr,
       {"VOSTRANE.PAR line 8: days value '1E999' is too large"}},
      {"list directory missing", kValues,
       [](DiskFacts& d) {
         d["LISTS\\ALLFILES.TXT"] = {FileKind::missingDirectory, ""};
         d["LISTS\\NEWFILES.TXT"] = {FileKind::missingDirectory, ""};
       },
       {"VOSTRANE.PAR line 14: the directory of full list 'LISTS\\ALLFILES.TXT' not found: "
        "create it: mkdir LISTS",
        "VOSTRANE.PAR line 14: the directory of new-files list 'LISTS\\NEWFILES.TXT' not found: "
        "create it: mkdir LISTS"}},
      {"a list directory two levels down, after a drive letter",
       with(13, "C:\\bbs\\lists\\"),
       [](DiskFacts& d) {
         // Only the full list lacks its directory here, so one report is expected. The command in
         // it drops the drive letter, turns the backslashes round and has -p because two levels
         // are to be made; the single level LISTS above does without.
         d["C:\\bbs\\lists\\ALLFILES.TXT"] = {FileKind::missingDirectory, ""};
         d["C:\\bbs\\lists\\NEWFILES.TXT"] = {FileKind::missing, "id new"};
       },
       {"VOSTRANE.PAR line 14: the directory of full list 'C:\\bbs\\lists\\ALLFILES.TXT' not "
        "found: create it: mkdir -p /bbs/lists"}},
      {"no catalogue yet", kValues,
       [](DiskFacts& d) { d["ZORB#.DAT"] = {FileKind::missing, "id ZORB#.DAT"}; },
       {"ZORB#.DAT not found: run kolvar first"}},
      {"a list name that is no file name", with(13, ""),
       [](DiskFacts& d) { d["ALLFILES.TXT"] = {FileKind::notAName, ""}; },
       {"VOSTRANE.PAR line 2: full list 'ALLFILES.TXT' is not a file name"}},
      {"lists over the catalogue and over a header text", kValues,
       [](DiskFacts& d) {
         // A shared identity is what makes two names one file, however different they look. The
         // reports name the line of the list name, 2 or 7, and the file that would be lost.
         d["LISTS\\ALLFILES.TXT"].identity = d["ZORB#.DAT"].identity;
         d["LISTS\\NEWFILES.TXT"].identity = d["NHEAD.TXT"].identity;
       },
       {"VOSTRANE.PAR line 2: full list 'LISTS\\ALLFILES.TXT' would overwrite 'ZORB#.DAT'",
        "VOSTRANE.PAR line 7: new-files list 'LISTS\\NEWFILES.TXT' would overwrite "
        "'NHEAD.TXT'"}},
      {"both lists under one name are no problem", with(6, "ALLFILES.TXT"), nullptr, {}},
      // A list replaces only a list (a file with a list's title block) or an empty file.
      {"an old list is replaced", kValues,
       [](DiskFacts& d) { d["LISTS\\ALLFILES.TXT"] = {FileKind::readable, "id old", true}; },
       {}},
      {"an upload of the file area", with(1, "FILES\\GAMES\\chess.zip"),
       [](DiskFacts& d) {
         // The key is the directory value followed by the list name, "LISTS\" and
         // "FILES\GAMES\chess.zip", just as the report shows it. The false makes the file one that
         // no list may replace.
         d["LISTS\\FILES\\GAMES\\chess.zip"] = {FileKind::readable, "id upload", false};
       },
       {"VOSTRANE.PAR line 2: full list 'LISTS\\FILES\\GAMES\\chess.zip'" + kNotAList}},
      {"a file outside the data directory; an empty file is replaced",
       with(6, "..\\..\\outside.txt"),
       [](DiskFacts& d) {
         d["LISTS\\..\\..\\outside.txt"] = {FileKind::readable, "id outside", false};
         // The full list meets an empty file that may be replaced and adds no report, so the one
         // expected line belongs to the new-files list.
         d["LISTS\\ALLFILES.TXT"] = {FileKind::empty, "id empty", true};
       },
       {"VOSTRANE.PAR line 7: new-files list 'LISTS\\..\\..\\outside.txt'" + kNotAList}},
      {"a directory, a device", kValues,
       [](DiskFacts& d) {
         // A directory has a wording of its own, while a device gets the general refusal of
         // something that is not a list.
         d["LISTS\\ALLFILES.TXT"] = {FileKind::directory, "id dir"};
         d["LISTS\\NEWFILES.TXT"] = {FileKind::device, "id device"};
       },
       {"VOSTRANE.PAR line 2: full list 'LISTS\\ALLFILES.TXT' is a directory",
        "VOSTRANE.PAR line 7: new-files list 'LISTS\\NEWFILES.TXT'" + kNotAList}},
      {"a list over the catalogue is said once", kValues,
       [](DiskFacts& d) { d["LISTS\\ALLFILES.TXT"] = d["ZORB#.DAT"]; },
       {"VOSTRANE.PAR line 2: full list 'LISTS\\ALLFILES.TXT' would overwrite 'ZORB#.DAT'"}},
      // A header text as the list holds it: the title block below it must end within the
      // 64 KiB that tell a list, or the next run refuses the list it made. The title, heading,
      // rules and line ends take 186 bytes of the full list, 187 of the new-files list.
      {"header texts up to the limit and one byte beyond it", kValues,
       [](DiskFacts& d) {
         // 65350 + 186 = 65536 bytes, exactly the limit, so the full list passes without a report.
         d["GHEAD.TXT"].bytesInList = 65350;
         // 65350 + 187 = 65537 bytes, one too many, hence "at least 1 byte". The heading case
         // below follows the same sums: without its 7-character heading the full list's block
         // takes 179 bytes, and 70000 + 179 - 65536 = 4643.
         d["NHEAD.TXT"].bytesInList = 65350;
       },
       {"VOSTRANE.PAR line 12: new-files header text 'NHEAD.TXT' takes 65350 bytes of the "
        "new-files list, which puts its title block beyond the first 64 KiB (65536 bytes), where "
        "the next run looks for it to know the list: shorten the new-files header text by at "
        "least 1 byte"}},
      {"no header text for the full list", with(2, "0"),
       [](DiskFacts& d) { d["0"] = {FileKind::readable, "id 0", false, 70000}; }, {}},
      {"a heading that alone puts the title blocks beyond the limit",
       with(5, std::string(70000, 'h')), nullptr,
       {"VOSTRANE.PAR line 6: the heading puts the title block of the full list beyond the first "
        "64 KiB (65536 bytes), where the next run looks for it to know the list: shorten the "
        "heading by at least 4643 bytes",
        "VOSTRANE.PAR line 6: the heading puts the title block of the new-files list beyond the "
        "first 64 KiB (65536 bytes), where the next run looks for it to know the list: shorten "
        "the heading by at least 4644 bytes"}},
      {"the twelfth value as the last line",
       Lines(kValues.begin(), kValues.begin() + 11), nullptr,
       {"VOSTRANE.PAR line 13: only 11 parameter lines before this last line, which is never "
        "read; 13 needed"}},
  };
  for (const auto& c : cases) {
    // The trace puts the case's name into a failure, which would otherwise show only two sets of
    // lines.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c.values, c.change), c.expected);
  }
}

TEST(SettingsCheck, OverwritesOnlyOfFilesTheRunReads) {
  ListSettings values = settingsFrom(fileOf(kValues).lines);
  Disk disk(kValues);
  // Each list is made to lead to a file the run itself uses, by copying that file's identity.
  disk.facts["LISTS\\ALLFILES.TXT"].identity = disk.facts["VOSTRANE.PAR"].identity;
  disk.facts["LISTS\\NEWFILES.TXT"].identity = disk.facts["ZORB#.TMP"].identity;
  std::vector<Overwrite> found = listOverwrites(values, true, disk.facts);
  // This has to stop the test on failure, because the lines below index both entries.
  ASSERT_EQ(found.size(), 2u);
  // The full list comes first and the new-files list second; the loop below relies on that when it
  // looks at the second entry only.
  EXPECT_EQ(found[0].listName, "LISTS\\ALLFILES.TXT");
  EXPECT_EQ(found[0].fileName, "VOSTRANE.PAR");
  EXPECT_EQ(found[1].fileName, "ZORB#.TMP");
  // kolvar's other files hold what the operator typed (its directory list, the archive of
  // texts, the journal of typed texts, the listing it reads) or keep its runs apart (the lock).
  for (const char* kolvarFile :
       {"ZORB.CNF", "ZORB#.OLD", "ZORB#.JNL", "BBSZORB.QAL", "ZORB#.LCK"}) {
    // Only the new-files list moves from file to file. The full list still leads to VOSTRANE.PAR,
    // so two overwrites are found each time.
    disk.facts["LISTS\\NEWFILES.TXT"].identity = disk.facts[kolvarFile].identity;
    found = listOverwrites(values, true, disk.facts);
    ASSERT_EQ(found.size(), 2u) << kolvarFile;
    EXPECT_EQ(found[1].fileName, kolvarFile);
  }
  // The new-files list gets back the identity it had at the start, so that the full list alone
  // shares a file in the last check.
  disk.facts["LISTS\\NEWFILES.TXT"].identity = "id LISTS/NEWFILES.TXT";
  // Without a new-files list its name writes nothing, and its texts are not read.
  disk.facts["LISTS\\ALLFILES.TXT"].identity = disk.facts["NHEAD.TXT"].identity;
  // The false stands for a run without the new-files list. NHEAD.TXT is a text of that list only,
  // so the full list leading to it counts as no overwrite.
  EXPECT_TRUE(listOverwrites(values, false, disk.facts).empty());
}

TEST(SettingsCheck, Summary) {
  EXPECT_EQ(checkSummary(0), "VOSTRANE.PAR is fine");
  EXPECT_EQ(checkSummary(1), "VOSTRANE.PAR: 1 problem");
  EXPECT_EQ(checkSummary(3), "VOSTRANE.PAR: 3 problems");
  EXPECT_EQ(problemLine({0, "No such file or directory"}),
            "VOSTRANE.PAR: No such file or directory");
}

TEST(SettingsCheck, StartsWithNumber) {
  // Leading blanks and tabs, one sign and a bare decimal point are accepted, and whatever follows
  // the number is ignored, as in "7 days".
  for (const char* text : {"7", " 7", "7 days", "-3", "+2", ".5", "0", "\t12"}) {
    EXPECT_TRUE(startsWithNumber(text)) << text;
  }
  // A sign or a point needs a digit after it, and a second sign spoils the number. Empty and blank
  // texts are no numbers either, not zeros.
  for (const char* text : {"", "  ", "seven", "-", ".", "x7", "+-1"}) {
    EXPECT_FALSE(startsWithNumber(text)) << text;
  }
}

}  // namespace
