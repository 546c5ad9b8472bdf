// The catalogue merge, running the built kolvar over a small file area: the copy fallback,
// the carry-over by key, the questions of /N, the editing of /E, and the cases where an old
// catalogue must survive untouched.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::program;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

std::string record(const std::string& base, long size, const std::string& info = "",
                   const std::string& yymmdd = "950914") {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-8s.%-3s%8ld  %s:", base.c_str(), "ZIP", size,
                yymmdd.c_str());
  return std::string("GAMES/") + std::string(14, '.') + columns + info;
}

// The catalogue as the merge writes it: the records, then the empty line.
std::string catalogue(const std::vector<std::string>& records) { return crlf(records) + "\r\n"; }

// A file area AREA/GAMES with A.ZIP to D.ZIP (sizes 100 to 400, 14 September 1995).
class Merge : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D"}) makeFile(name, 100 * (name[0] - 'A' + 1));
    writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "GAMES/"}));
  }
  void makeFile(const std::string& base, long size, int day = 14) {
    std::string path = dir / ("AREA/GAMES/" + base + ".ZIP");
    writeFile(path, std::string(static_cast<size_t>(size), 'x'));
    testing_support::setLocalTime(path, 1995, 9, day);
  }
  std::string run(const std::string& mode, const std::string& keys = "", int status = 0) {
    std::vector<std::string> args;
    if (!mode.empty()) args.push_back(mode);
    testing_support::RunResult result = runProgram(program("kolvar"), args, dir.path(), keys);
    EXPECT_EQ(result.status, status) << result.output;
    return result.output;
  }
  std::string catalogueBytes() { return readFile(dir / "ZORB#.DAT"); }

  TempDir dir;
};

struct FirstRunCase {
  const char* name;
  const char* mode;
  std::string keys;
  std::vector<std::string> records;
};
void PrintTo(const FirstRunCase& c, std::ostream* out) { *out << c.name; }


class FirstRun : public Merge, public testing::WithParamInterface<FirstRunCase> {};

// Without a catalogue, the copy of the scan meets every record with no information: only /N
// asks, once per record.
TEST_P(FirstRun, MakesTheCatalogueFromTheScan) {
  const FirstRunCase& c = GetParam();
  run(c.mode, c.keys);
  EXPECT_EQ(catalogueBytes(), catalogue(c.records));
  EXPECT_FALSE(std::filesystem::exists(dir / "ZORB#.TMP"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FirstRun,
    testing::Values(
        FirstRunCase{"Plain", "", "",
                     {record("A", 100), record("B", 200), record("C", 300), record("D", 400)}},
        FirstRunCase{"EditExistingAsksNothing", "/E", "typed\n",
                     {record("A", 100), record("B", 200), record("C", 300), record("D", 400)}},
        FirstRunCase{"AskNewAsksEveryRecord", "/N", "one\n\nthree\n",
                     {record("A", 100, "one"), record("B", 200), record("C", 300, "three"),
                      record("D", 400)}}),
    [](const testing::TestParamInfo<FirstRunCase>& info) { return info.param.name; });

TEST_F(Merge, CarriesOverOnlyUnchangedFilesAndTheLastMatchingText) {
  makeFile("B", 250);      // size changed
  makeFile("C", 300, 15);  // date changed
  std::string stale = record("GONE", 5, "no longer there");
  writeFile(dir / "ZORB#.DAT",
            catalogue({record("A", 100, "Alpha"), record("B", 200, "Bravo"),
                       record("C", 300, "Charlie"), stale, record("D", 400, "first"),
                       record("D", 400, "second"), record("D", 400)}));
  std::string screen = run("");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "Alpha"), record("B", 250),
                                         record("C", 300, "", "950915"),
                                         record("D", 400, "second")}));
  // Loading shows the old records with information; writing shows every new record and then
  // the empty last line. Each part stands under a heading of its own.
  const std::string heading =
      "-Directory----------Filename--------Byte-YYMMDD--Programinformation------------\n";
  size_t loading = screen.find(heading);
  size_t writing = screen.find(heading, loading + 1);
  ASSERT_NE(writing, std::string::npos) << screen;
  auto partAfter = [&](size_t at) {
    size_t start = screen.find('\n', at + heading.size()) + 1;  // past the rule
    return screen.substr(start, screen.find("\n\n", start) + 2 - start);
  };
  auto logLines = [](const std::vector<std::string>& lines) {
    std::string log;
    for (const std::string& line : lines) log += line + "\n";
    return log + "\n";
  };
  EXPECT_EQ(partAfter(loading),
            logLines({record("A", 100, "Alpha"), record("B", 200, "Bravo"),
                      record("C", 300, "Charlie"), stale, record("D", 400, "first"),
                      record("D", 400, "second")}));
  EXPECT_EQ(partAfter(writing),
            logLines({record("A", 100, "Alpha"), record("B", 250), record("C", 300, "", "950915"),
                      record("D", 400, "second")}));
}

// ZORB.CNF in UTF-8 names Übungen/: the catalogue spells it in code page 437 (Ü is 0x9A), the
// lister still finds the directory by its host name, and the texts of the old catalogue and the
// archive, whose lines hold the entry's UTF-8 bytes, stay with their files.
TEST_F(Merge, AnEntryWrittenInUtf8KeepsItsTextsInCodePage437) {
  const std::string utf8 = "\xC3\x9C" "bungen/";
  const std::string cp437 = "\x9A" "bungen/";
  for (const char* name : {"E.ZIP", "F.ZIP"}) {
    const std::string path = dir / ("AREA/" + utf8 + name);
    writeFile(path, "x");
    testing_support::setLocalTime(path, 1995, 9, 14);
  }
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "GAMES/", utf8}));
  const auto line = [](const std::string& entry, const std::string& base,
                       const std::string& info) {
    return entry + std::string(20 - entry.size(), '.') + base +
           "       .ZIP       1  950914:" + info;
  };
  writeFile(dir / "ZORB#.DAT",
            catalogue({record("A", 100, "Alpha"), line(utf8, "E", "Exercises")}));
  writeFile(dir / "ZORB#.OLD", crlf({line(utf8, "F", "Further exercises")}));
  run("");
  EXPECT_EQ(catalogueBytes(),
            catalogue({record("A", 100, "Alpha"), record("B", 200), record("C", 300),
                       record("D", 400), line(cp437, "E", "Exercises"),
                       line(cp437, "F", "Further exercises")}));
  // The text that came back stays archived, spelled as the catalogue spells it now, until a
  // catalogue that holds it is in place.
  EXPECT_EQ(readFile(dir / "ZORB#.OLD"), crlf({line(cp437, "F", "Further exercises")}));
}

TEST_F(Merge, AskNewTakesTypedAnswersUntilEsc) {
  makeFile("E", 500);
  writeFile(dir / "ZORB#.DAT", catalogue({record("B", 200, "Known"), record("E", 500, "Echo")}));
  // A: typed with an accented letter; B: carried over, not asked; C: Esc after typing; then
  // no more questions, and E still gets its text.
  run("/N", "Caf\xC3\xA9\nxy\x1b" "more\n");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "Caf\x82"), record("B", 200, "Known"),
                                         record("C", 300), record("D", 400),
                                         record("E", 500, "Echo")}));
}

// The log of an unattended run says once where the keys ran out; an Esc typed is no such end.
// An answers file written in code page 437: "M\x81ller" is Müller, byte for byte.
TEST_F(Merge, AnswersInCodePage437KeepTheirLetters) {
  // The euro sign, which it cannot show, is refused.
  run("/N", "M\x81ller\n\xe2\x82\xac" "5\n");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "M\x81ller"), record("B", 200, "5"),
                                         record("C", 300), record("D", 400)}));
}

TEST_F(Merge, TheLogSaysWhereTheInputEnded) {
  const std::string note = " Input ended: no more questions are asked in this run\n";
  std::string log = run("/N", "one\n");
  size_t at = log.find(note);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_EQ(log.find(note, at + 1), std::string::npos) << log;
  // The record whose question the end of input answered is logged once, without its field.
  EXPECT_EQ(log.find("____"), std::string::npos) << log;
  writeFile(dir / "ZORB#.DAT", catalogue({record("A", 100, "Alpha")}));
  EXPECT_EQ(run("/E", "\x1b" "more keys").find(note), std::string::npos);
}

TEST_F(Merge, EditExistingKeepsAndReplacesTextsAndEscKeepsTheOldOne) {
  writeFile(dir / "ZORB#.DAT",
            catalogue({record("A", 100, "keep me"), record("B", 200, "replace me"),
                       record("C", 300, "typed over"), record("D", 400, "after Esc")}));
  // A: Enter on the untouched field; B: typed; C: typed and Esc, which drops what was typed
  // and ends the editing.
  run("/E", "\nnew text\nx\x1b" "ignored\n");
  EXPECT_EQ(catalogueBytes(),
            catalogue({record("A", 100, "keep me"), record("B", 200, "new text"),
                       record("C", 300, "typed over"), record("D", 400, "after Esc")}));
}

// Two matching old lines with information: each is offered; a typed text goes behind the
// record alone, so the line never grows past its 79 columns.
TEST_F(Merge, EditExistingOffersEveryMatchingText) {
  writeFile(dir / "ZORB#.DAT",
            catalogue({record("A", 100, "first"), record("A", 100, "second")}));
  run("/E", "one\ntwo\n");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "two"), record("B", 200),
                                         record("C", 300), record("D", 400)}));

  writeFile(dir / "ZORB#.DAT",
            catalogue({record("A", 100, "first"), record("A", 100, "second")}));
  run("/E", "one\n\n");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "second"), record("B", 200),
                                         record("C", 300), record("D", 400)}));
}

// A text that left the catalogue waits in ZORB#.OLD until its file is back: then it is taken
// like a carried text (not asked for in /N, offered in /E), and it leaves the archive in the
// next run, whose old catalogue holds it; an old catalogue line with a text of the same key wins
// over the archive's.
TEST_F(Merge, ArchivedTextsComeBack) {
  writeFile(dir / "ZORB#.DAT", catalogue({record("A", 100, "Alpha"), record("GONE", 5, "gone")}));
  writeFile(dir / "ZORB#.OLD", crlf({record("A", 100, "older Alpha"), record("B", 200, "Bravo"),
                                     record("C", 300, "Charlie"), record("E", 500, "Echo")}));
  run("/N", "Delta\n");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "Alpha"), record("B", 200, "Bravo"),
                                         record("C", 300, "Charlie"), record("D", 400, "Delta")}));
  EXPECT_EQ(readFile(dir / "ZORB#.OLD"),
            crlf({record("B", 200, "Bravo"), record("C", 300, "Charlie"), record("E", 500, "Echo"),
                  record("GONE", 5, "gone")}));
  run("");
  EXPECT_EQ(readFile(dir / "ZORB#.OLD"),
            crlf({record("E", 500, "Echo"), record("GONE", 5, "gone")}));

  writeFile(dir / "ZORB#.DAT", catalogue({record("A", 100, "Alpha")}));
  writeFile(dir / "ZORB#.OLD", crlf({record("B", 200, "Bravo"), record("C", 300, "Charlie")}));
  // A: kept; B: replaced; C: typed over, then Esc keeps it.
  run("/E", "\nBravo two\nx\x1b");
  EXPECT_EQ(catalogueBytes(),
            catalogue({record("A", 100, "Alpha"), record("B", 200, "Bravo two"),
                       record("C", 300, "Charlie"), record("D", 400)}));
  run("");
  EXPECT_EQ(readFile(dir / "ZORB#.OLD"), "");
}

// A.ZIP's text archived under another name (its key of the old system): /N and /E fill the
// field with it and Enter takes it, and its line leaves the archive; a run without questions
// and Esc leave it where it is.
TEST_F(Merge, ATextThatLostItsKeyIsOfferedBack) {
  const std::string archived = record("A~1", 100, "Alpha");
  const std::string other = record("OTHER", 999, "Other");
  for (const char* mode : {"/N", "/E"}) {
    writeFile(dir / "ZORB#.DAT", catalogue({}));
    writeFile(dir / "ZORB#.OLD", crlf({archived, other}));
    run(mode, "\n");
    EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100, "Alpha"), record("B", 200),
                                           record("C", 300), record("D", 400)}))
        << mode;
    EXPECT_EQ(readFile(dir / "ZORB#.OLD"), crlf({other})) << mode;
  }
  for (const char* mode : {"", "/N"}) {
    writeFile(dir / "ZORB#.DAT", catalogue({}));
    writeFile(dir / "ZORB#.OLD", crlf({archived, other}));
    run(mode, "\x1b");
    EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100), record("B", 200), record("C", 300),
                                           record("D", 400)}))
        << mode;
    EXPECT_EQ(readFile(dir / "ZORB#.OLD"), crlf({archived, other})) << mode;
  }
}

// The one directory is empty and never held a file: no record, and no question in /N.
TEST_F(Merge, EmptyScanLeavesTheEmptyLineAlone) {
  std::filesystem::create_directories(dir / "AREA/EMPTY");
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "EMPTY/"}));
  writeFile(dir / "ZORB#.DAT", catalogue({record("A", 100, "Alpha")}));
  run("/N", "never asked\n");
  EXPECT_EQ(catalogueBytes(), "\r\n");
}

// More old lines than a scan can make: still read whole, not replaced by a copy of the scan.
TEST_F(Merge, ReadsAnOldCatalogueOfAnyLength) {
  std::vector<std::string> old;
  for (int i = 0; i < 3000; ++i) old.push_back(record("X" + std::to_string(i), i, "old"));
  old.push_back(record("C", 300, "found at the end"));
  writeFile(dir / "ZORB#.DAT", catalogue(old));
  run("");
  EXPECT_EQ(catalogueBytes(), catalogue({record("A", 100), record("B", 200),
                                         record("C", 300, "found at the end"), record("D", 400)}));
}

// A catalogue that exists but cannot be read (here a loop of links; a directory of that name
// is refused before the scan) ends the run on the error screen; the copy of the scan is only
// for a catalogue that does not exist.
TEST_F(Merge, LeavesAnUnreadableCatalogueUntouched) {
  std::filesystem::create_symlink("ZORB#.DAT", dir / "ZORB#.DAT");
  std::string screen = run("", "", 1);
  EXPECT_NE(screen.find(" File not found !!"), std::string::npos) << screen;
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "ZORB#.DAT"));
  EXPECT_EQ(std::filesystem::read_symlink(dir / "ZORB#.DAT"), "ZORB#.DAT");
  EXPECT_TRUE(std::filesystem::exists(dir / "ZORB#.TMP"));
}

// Files that kolvar writes may grow to `bytes` only; beyond that a write fails (the signal
// that would end the program instead is ignored, and the child inherits both).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  struct rlimit saved_ {};
  void (*previous_)(int) = nullptr;
};

// 1000 records: the scan file (51 KB) still fits under the limit, the new catalogue (81 KB)
// does not, and its write fails in the middle of the records.
TEST_F(Merge, AFailedWriteLeavesTheOldCatalogue) {
  std::vector<std::string> config{"reserved", dir.path() + "/AREA/"};
  std::string old;
  for (int d = 0; d < 2; ++d) {
    std::string entry = "BIG" + std::to_string(d) + "/";
    config.push_back(entry);
    for (int f = 0; f < 500; ++f) {
      char base[16];
      std::snprintf(base, sizeof base, "F%04d", f);
      std::string path = dir / ("AREA/" + entry + base + ".ZIP");
      writeFile(path, "x");
      testing_support::setLocalTime(path, 1995, 9, 14);
      std::string line = record(base, 1, std::string(30, 't'));
      old += entry + std::string(20 - entry.size(), '.') + line.substr(20) + "\r\n";
    }
  }
  old += "\r\n";
  writeFile(dir / "ZORB.CNF", crlf(config));
  writeFile(dir / "ZORB#.DAT", old);
  std::string screen;
  {
    FileSizeLimit limit(60 * 1024);
    screen = run("", "", 1);
  }
  EXPECT_NE(screen.find(" File not found !!"), std::string::npos);
  EXPECT_TRUE(catalogueBytes() == old) << "the old catalogue was replaced";
}

}  // namespace
