// Nothing the operator typed or published is lost: a small file area with program information,
// one fault per row, a kolvar or vostrane run, and then what ZORB#.DAT, ZORB#.OLD and the full
// list hold and the exit status. Where the fault takes a directory away, the texts wait in
// ZORB#.OLD and the next correct run brings every one of them back. (Kills and full disks at
// every moment of the runs have tables of their own: tests/e2e/catalog/test_crash_points.cpp,
// test_run_faults.cpp, test_kill_during_merge.cpp and tests/e2e/publisher/test_list_faults.cpp;
// texts typed in a terminal that closes or gets a signal: typed_texts_survive_tmux.sh beside
// this table.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf;
using testing_support::program;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

const std::vector<std::string> kTexts = {"Alpha", "Bravo", "Charlie"};

// The data directory (`home`, below a test directory) with AREA/GAMES/A.ZIP and B.ZIP and
// AREA/UTIL/LONGNAME-B.ZIP, named in ZORB.CNF with the relative prefix AREA/, and a catalogue
// in which every record has a text.
class Area {
 public:
  explicit Area(const std::string& subdirectory = "") : home(dir.path() + subdirectory) {
    file("GAMES/A.ZIP", 100);
    file("GAMES/B.ZIP", 200);
    file("UTIL/longname-b.zip", 300);
    directoryList({"reserved", "AREA/", "GAMES/", "UTIL/"});
    std::string keys;
    for (const std::string& text : kTexts) keys += text + "\n";
    status = run({"/N"}, keys);
    withTexts = readFile(home + "/ZORB#.DAT");
  }

  void file(const std::string& path, long size) const {
    writeFile(home + "/AREA/" + path, std::string(static_cast<size_t>(size), 'x'));
    testing_support::setLocalTime(home + "/AREA/" + path, 1996, 5, 17);
  }
  void directoryList(const std::vector<std::string>& lines) const {
    writeFile(home + "/ZORB.CNF", crlf(lines));
  }
  // kolvar (or `kolvar`, a copy) through the shell, so a row can close its standard output.
  int run(const std::vector<std::string>& args, const std::string& keys = "",
          const std::string& redirection = "", const std::string& kolvar = program("kolvar"),
          const std::vector<std::string>& environment = {}) const {
    std::vector<std::string> shellArgs{"-c", "exec \"$0\" \"$@\" 2>/dev/null " + redirection,
                                       kolvar};
    shellArgs.insert(shellArgs.end(), args.begin(), args.end());
    return testing_support::runProgram("/bin/sh", shellArgs, home, keys, environment).status;
  }
  // VOSTRANE.PAR naming the full list `listName` in LISTS\ (no header or end text, no new-files
  // list), then vostrane; `published` is the list it made.
  int publish(const std::string& listName = "ALLFILES.TXT") {
    fs::create_directories(home + "/LISTS");
    writeFile(home + "/VOSTRANE.PAR", crlf({listName, "0", "0", "All files", "-Heading-",
                                            "NEWFILES.TXT", "0", "", "", "", "", "",
                                            "LISTS\\", "# the last line is never used"}));
    int status = vostrane();
    if (fs::exists(home + "/LISTS/ALLFILES.TXT")) published = list();
    return status;
  }
  int vostrane(const std::string& redirection = ">/dev/null") const {
    return testing_support::runProgram("/bin/sh",
                                       {"-c", "exec \"$0\" 2>/dev/null " + redirection,
                                        program("vostrane")},
                                       home)
        .status;
  }
  std::string list() const { return readFile(home + "/LISTS/ALLFILES.TXT"); }
  std::string catalogue() const { return readFile(home + "/ZORB#.DAT"); }
  std::string archive() const {
    return fs::exists(home + "/ZORB#.OLD") ? readFile(home + "/ZORB#.OLD") : "";
  }
  // A copy of kolvar in bin/ with `belkun` (a script around the real lister) beside it, or none.
  std::string kolvarWithLister(const std::string& belkunScript) const {
    fs::create_directories(dir / "bin");
    fs::copy_file(program("kolvar"), dir / "bin/kolvar", fs::copy_options::overwrite_existing);
    if (!belkunScript.empty()) {
      writeFile(dir / "bin/belkun",
                "#!/bin/sh\n\"" + program("belkun") + "\" \"$@\"" + belkunScript);
      fs::permissions(dir / "bin/belkun", fs::perms::owner_all);
    }
    return dir / "bin/kolvar";
  }

  TempDir dir;
  std::string home;
  int status = -1;
  std::string withTexts;
  std::string published;
};

// The catalogue's record lines, without the empty last line.
std::vector<std::string> textLines(const std::string& catalogue) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < catalogue.size();) {
    size_t end = catalogue.find("\r\n", start);
    if (end == std::string::npos) end = catalogue.size();
    if (end > start + 49) lines.push_back(catalogue.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

enum class Outcome {
  unchanged,   // ZORB#.DAT byte for byte as before, no ZORB#.OLD
  textsKept,   // every line with a text still in ZORB#.DAT (new files came), no ZORB#.OLD
  archived,    // the lost texts in ZORB#.OLD; after `restore`, the next run has them all back
  listKept,    // ZORB#.DAT as before, and the full list whole, as the first vostrane run made it
  rowChecks,   // the row checks the files itself
};

struct Row {
  const char* name;
  std::function<int(Area&)> faultAndRun;  // the fault, then the run; returns its exit status
  int status;
  Outcome outcome;
  std::function<void(Area&)> restore = nullptr;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class NothingTypedIsLost : public testing::TestWithParam<Row> {};

TEST_P(NothingTypedIsLost, AfterTheFault) {
  const Row& row = GetParam();
  std::string subdirectory;
  if (std::string(row.name) == "LongWorkingDirectory") {
    for (int i = 0; i < 4; ++i) subdirectory += "/" + std::string(60, static_cast<char>('a' + i));
  }
  Area area(subdirectory);
  ASSERT_EQ(area.status, 0);
  ASSERT_EQ(textLines(area.withTexts).size(), kTexts.size()) << area.withTexts;

  const int status = row.faultAndRun(area);
  EXPECT_EQ(status, row.status);
  switch (row.outcome) {
    case Outcome::unchanged:
      EXPECT_EQ(area.catalogue(), area.withTexts);
      EXPECT_EQ(area.archive(), "");
      break;
    case Outcome::textsKept: {
      std::string catalogue = area.catalogue();
      for (const std::string& line : textLines(area.withTexts)) {
        EXPECT_NE(catalogue.find(line + "\r\n"), std::string::npos) << line << "\n" << catalogue;
      }
      EXPECT_EQ(area.archive(), "");
      break;
    }
    case Outcome::listKept:
      EXPECT_EQ(area.catalogue(), area.withTexts);
      EXPECT_FALSE(area.published.empty());
      EXPECT_EQ(area.list(), area.published);
      break;
    case Outcome::rowChecks:
      break;
    case Outcome::archived: {
      // What left the catalogue waits in the archive, with CR LF line ends.
      std::vector<std::string> left;
      for (const std::string& line : textLines(area.withTexts)) {
        if (area.catalogue().find(line) == std::string::npos) left.push_back(line);
      }
      EXPECT_FALSE(left.empty());
      EXPECT_EQ(area.archive(), crlf(left));
      row.restore(area);
      EXPECT_EQ(area.run({}), 0);
      EXPECT_EQ(area.catalogue(), area.withTexts);
      // They leave the archive in the run after, whose old catalogue holds them.
      EXPECT_EQ(area.archive(), crlf(left));
      EXPECT_EQ(area.run({}), 0);
      EXPECT_EQ(area.archive(), "");
      break;
    }
  }
  // The error screen leaves the scan file; a complete run deletes it.
  if (row.status == 0) {
    EXPECT_FALSE(fs::exists(area.home + "/ZORB#.TMP"));
  }
}

// The run lock held by someone else, as a second kolvar run finds it.
int runWhileLocked(Area& area) {
  int fd = open((area.home + "/ZORB#.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  flock(fd, LOCK_EX);
  int status = area.run({"/N"}, "never typed\n");
  close(fd);
  return status;
}

// The catalogue line of `text`'s record in `catalogue`.
std::string lineWith(const std::string& catalogue, const std::string& text) {
  for (const std::string& line : textLines(catalogue)) {
    if (line.ends_with(":" + text)) return line;
  }
  return "";
}

// A plain run over the journal of a killed run: its texts first, one of a file that is gone
// into the archive, its cut last line passed over, lines that no field could have typed
// skipped; the log says what came back and what was skipped.
int runOverAJournal(Area& a) {
  const std::string bravo = lineWith(a.withTexts, "Bravo");
  const std::string typedLater = bravo.substr(0, 49) + "Bravo typed later";
  const std::string gone = bravo.substr(0, 20) + "GONE    .ZIP       9  960517:typed, file gone";
  const std::string tooLong = bravo.substr(0, 49) + std::string(200, 'x');
  const std::string title = bravo.substr(0, 49) + "\x1b]2;owned\x07";
  const std::string lineFeedInKey = bravo.substr(0, 5) + "\n" + gone.substr(6, 43) + "lone LF";
  writeFile(a.home + "/ZORB#.JNL", crlf({typedLater, tooLong, title, lineFeedInKey, gone}) +
                                       bravo.substr(0, 52));
  const testing_support::CapturedRun run =
      testing_support::runCapturingError(program("kolvar"), {}, a.home);
  EXPECT_NE(run.output.find("\n 2 typed texts taken back from ZORB#.JNL\n"
                            " 3 lines of ZORB#.JNL skipped: no typed text\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.error, "kolvar: warning: 3 lines of ZORB#.JNL skipped: no typed text\n");
  std::string expected = a.withTexts;
  expected.replace(expected.find(bravo), bravo.size(), typedLater);
  EXPECT_EQ(a.catalogue(), expected);
  EXPECT_EQ(a.archive(), crlf({gone}));
  EXPECT_FALSE(fs::exists(a.home + "/ZORB#.JNL"));
  return run.status;
}

// Lines of ZORB#.OLD behind a Ctrl-Z and beside bytes that are no record still come back.
int runOverOddBytesInTheArchive(Area& a) {
  std::string catalogue = a.withTexts;
  std::string archive = "\x1a\x01\xfe\r\n";
  for (const char* text : {"Bravo", "Charlie"}) {
    const std::string line = lineWith(catalogue, text);
    catalogue.replace(catalogue.find(line), line.size(), line.substr(0, 49));
    archive += line + "\x1a\r\nno record at all\r\n";
  }
  writeFile(a.home + "/ZORB#.DAT", catalogue);
  writeFile(a.home + "/ZORB#.OLD", archive);
  const int status = a.run({});
  EXPECT_EQ(a.catalogue(), a.withTexts);
  return status;
}

// A catalogue at the null device swallowed the typed texts with the journal: the run now does
// nothing, so nothing is asked, and the catalogue put back has every text.
int runOverACatalogueAtTheNullDevice(Area& a) {
  fs::rename(a.home + "/ZORB#.DAT", a.dir / "ZORB#.DAT-elsewhere");
  fs::create_symlink("/dev/null", a.home + "/ZORB#.DAT");
  a.file("GAMES/C.ZIP", 400);
  const int status = a.run({"/N"}, "Precious one\n");
  EXPECT_FALSE(fs::exists(a.home + "/ZORB#.JNL"));
  EXPECT_TRUE(fs::is_symlink(a.home + "/ZORB#.DAT"));
  fs::remove(a.home + "/ZORB#.DAT");
  fs::rename(a.dir / "ZORB#.DAT-elsewhere", a.home + "/ZORB#.DAT");
  EXPECT_EQ(a.run({"/N"}, "Precious one\n"), 0);
  EXPECT_EQ(textLines(a.catalogue()).size(), kTexts.size() + 1) << a.catalogue();
  EXPECT_NE(lineWith(a.catalogue(), "Precious one"), "");
  return status;
}

// An old text with a Ctrl-Z, where vostrane and ZORB stop reading: every record keeps its text,
// the Ctrl-Z a blank, and the list counts them all.
int runOverACtrlZInAnOldText(Area& a) {
  const std::string alpha = ":Alpha\r\n";
  std::string catalogue = a.withTexts;
  catalogue.replace(catalogue.find(alpha), alpha.size(), ":Al\x1apha\r\n");
  writeFile(a.home + "/ZORB#.DAT", catalogue);
  const int status = a.run({});
  std::string expected = a.withTexts;
  expected.replace(expected.find(alpha), alpha.size(), ":Al pha\r\n");
  EXPECT_EQ(a.catalogue(), expected);
  EXPECT_EQ(a.archive(), "");
  EXPECT_EQ(a.publish(), 0);
  EXPECT_NE(a.published.find("Total Files =  3 "), std::string::npos) << a.published;
  return status;
}

std::string withLineFeeds(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NothingTypedIsLost,
    testing::Values(
        Row{"LongWorkingDirectory", [](Area& a) { return a.run({"/N"}); }, 0,
            Outcome::unchanged},
        Row{"NewUploadRenamesNoAlias",
            [](Area& a) {
              a.file("UTIL/longname-a.zip", 400);
              return a.run({});
            },
            0, Outcome::textsKept},
        // longn-872.zip wants LONGN~E2.ZIP, the alias of longname-b.zip, and sorts first; the
        // old file keeps it, so its key and text stay.
        Row{"UploadWantingAnOldAlias",
            [](Area& a) {
              a.file("UTIL/longn-872.zip", 300);
              return a.run({});
            },
            0, Outcome::textsKept},
        Row{"ListerMissing",
            [](Area& a) {
              return a.run({}, "", "", a.kolvarWithLister(""), {"PATH=" + a.dir.path()});
            },
            1, Outcome::unchanged},
        Row{"ListerKilled",
            [](Area& a) {
              return a.run({}, "", "", a.kolvarWithLister("\nkill -9 $$\n"),
                           {"PATH=" + a.dir.path()});
            },
            1, Outcome::unchanged},
        Row{"ListingCutShort",
            [](Area& a) {
              return a.run({}, "", "",
                           a.kolvarWithLister(" | { read -r line; echo \"$line\"; }\nexit 2\n"),
                           {"PATH=" + a.dir.path()});
            },
            1, Outcome::unchanged},
        // Read as no file at all, its lines would have sent every text to the archive.
        Row{"ListerWritesFourDigitYears",
            [](Area& a) {
              return a.run({"/N"}, "never typed\n", "",
                           a.kolvarWithLister(" | /bin/sed 's/-\\([0-9][0-9]\\)  /-19\\1  /'\n"),
                           {"PATH=" + a.dir.path()});
            },
            1, Outcome::unchanged},
        Row{"TwoRunsAtOnce", runWhileLocked, 1, Outcome::unchanged},
        Row{"CatalogueWithLineFeeds",
            [](Area& a) {
              writeFile(a.home + "/ZORB#.DAT", withLineFeeds(a.withTexts));
              return a.run({"/N"});
            },
            0, Outcome::unchanged},
        Row{"LoneLineFeedInAText",
            [](Area& a) {
              // A text edited in with an LF inside: in a CR LF catalogue the LF is data, so
              // the list counts the record once and the run keeps the whole text.
              const std::string bravo = ":Bravo\r\n";
              a.withTexts.replace(a.withTexts.find(bravo), bravo.size(),
                                  ":Chess\nfirst please\r\n");
              writeFile(a.home + "/ZORB#.DAT", a.withTexts);
              EXPECT_EQ(a.publish(), 0);
              EXPECT_NE(a.published.find(":Chess\nfirst please\r\n"), std::string::npos)
                  << a.published;
              EXPECT_NE(a.published.find("Total Files =  3 "), std::string::npos)
                  << a.published;
              return a.run({"/N"});
            },
            0, Outcome::unchanged},
        Row{"StandardOutputClosed", [](Area& a) { return a.run({"/N"}, "", ">&-"); }, 0,
            Outcome::unchanged},
        Row{"EditThenEsc", [](Area& a) { return a.run({"/E"}, "typed over\x1b"); }, 0,
            Outcome::unchanged},
        Row{"CatalogueASymbolicLink",
            [](Area& a) {
              fs::create_directories(a.home + "/real");
              fs::rename(a.home + "/ZORB#.DAT", a.home + "/real/CATALOG.DAT");
              fs::create_symlink("real/CATALOG.DAT", a.home + "/ZORB#.DAT");
              int status = a.run({});
              // The link replaced by a file is the failure of this row.
              return fs::is_symlink(a.home + "/ZORB#.DAT") ? status : -1;
            },
            0, Outcome::unchanged},
        Row{"Leftovers",
            [](Area& a) {
              writeFile(a.home + "/ZORB#.DAT.tmp-999999-0", "half a catalogue");
              writeFile(a.home + "/ZORB#.OLD.tmp-999999-1", "half an archive");
              int status = a.run({});
              EXPECT_FALSE(fs::exists(a.home + "/ZORB#.DAT.tmp-999999-0"));
              EXPECT_FALSE(fs::exists(a.home + "/ZORB#.OLD.tmp-999999-1"));
              return status;
            },
            0, Outcome::unchanged},
        Row{"AreaUnmounted",
            [](Area& a) {
              fs::rename(a.home + "/AREA/UTIL", a.dir / "UTIL-elsewhere");
              return a.run({"/N"});
            },
            1, Outcome::archived,
            [](Area& a) { fs::rename(a.dir / "UTIL-elsewhere", a.home + "/AREA/UTIL"); }},
        // A real unmount leaves the mount point, empty.
        Row{"AreaEmptyNow",
            [](Area& a) {
              fs::rename(a.home + "/AREA/UTIL", a.dir / "UTIL-elsewhere");
              fs::create_directory(a.home + "/AREA/UTIL");
              return a.run({"/N"});
            },
            1, Outcome::archived,
            [](Area& a) {
              fs::remove(a.home + "/AREA/UTIL");
              fs::rename(a.dir / "UTIL-elsewhere", a.home + "/AREA/UTIL");
            }},
        Row{"DirectoryRenamedInTheList",
            [](Area& a) {
              a.directoryList({"reserved", "AREA/", "GAMES/", "UTILS/"});
              return a.run({"/E"});
            },
            1, Outcome::archived,
            [](Area& a) { a.directoryList({"reserved", "AREA/", "GAMES/", "UTIL/"}); }},
        Row{"ListsWithoutTheCatalogue",
            [](Area& a) {
              a.publish();
              fs::rename(a.home + "/ZORB#.DAT", a.dir / "ZORB#.DAT-elsewhere");
              int status = a.vostrane();
              fs::rename(a.dir / "ZORB#.DAT-elsewhere", a.home + "/ZORB#.DAT");
              return status;
            },
            1, Outcome::listKept},
        Row{"ListsWithStandardOutputClosed",
            [](Area& a) {
              a.publish();
              fs::remove(a.home + "/LISTS/ALLFILES.TXT");
              return a.vostrane(">&-");
            },
            0, Outcome::listKept},
        Row{"ListASymbolicLink",
            [](Area& a) {
              a.publish();
              fs::create_directories(a.home + "/www");
              fs::rename(a.home + "/LISTS/ALLFILES.TXT", a.home + "/www/files.txt");
              const std::string rule(79, '\xC4');
              writeFile(a.home + "/www/files.txt",
                        crlf({"All files 270102", rule, "-Heading-", rule}));
              fs::create_symlink("../www/files.txt", a.home + "/LISTS/ALLFILES.TXT");
              int status = a.vostrane();
              // The link replaced by a file is the failure of this row.
              return fs::is_symlink(a.home + "/LISTS/ALLFILES.TXT") ? status : -1;
            },
            0, Outcome::listKept},
        Row{"ListNamedLikeTheCatalogue",
            [](Area& a) { return a.publish("..\\zorb#.dat"); }, 1, Outcome::unchanged},
        Row{"TextsWaitingInTheJournal", runOverAJournal, 0, Outcome::rowChecks},
        Row{"OddBytesInTheArchive", runOverOddBytesInTheArchive, 0, Outcome::rowChecks},
        Row{"CatalogueAtTheNullDevice", runOverACatalogueAtTheNullDevice, 1,
            Outcome::rowChecks},
        // A file of the catalogue went away: its text would have left into the device.
        Row{"ArchiveAtTheNullDevice",
            [](Area& a) {
              fs::create_symlink("/dev/null", a.home + "/ZORB#.OLD");
              fs::remove(a.home + "/AREA/GAMES/A.ZIP");
              return a.run({});
            },
            1, Outcome::unchanged},
        Row{"CtrlZInAnOldText", runOverACtrlZInAnOldText, 0, Outcome::rowChecks},
        // Cut to its title and prefix: the run fails and the texts stay in the catalogue.
        Row{"ListWithTwoEntries",
            [](Area& a) {
              a.directoryList({"reserved", "AREA/"});
              return a.run({});
            },
            1, Outcome::unchanged}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
