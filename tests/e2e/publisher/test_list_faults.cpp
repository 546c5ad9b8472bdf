// vostrane stopped or starved while it writes its lists: killed at any moment, ended by a
// caught signal, or out of disk space. Each list is afterwards the old one byte for byte or
// the whole new one; and a run beside kolvar rewriting the catalogue reads one whole catalogue.
// A list name at which something else than a list stands is refused, and that file stays, also
// when it is swapped there while the run goes on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::program;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// How a child program runs: its standard input (/dev/zero ends vostrane's pause at once, as a
// key would), a limit on the size of every file it writes (0: none), and where its standard
// error goes.
struct Start {
  const char* input = "/dev/zero";
  rlim_t fileSizeLimit = 0;
  std::string errorFile = "/dev/null";
};

pid_t startProgram(const std::string& path, const std::string& directory, Start how = {}) {
  pid_t child = fork();
  if (child != 0) return child;
  int in = open(how.input, O_RDONLY);
  int out = open("/dev/null", O_WRONLY);
  int error = open(how.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || error < 0 || chdir(directory.c_str()) != 0) _exit(125);
  dup2(in, 0);
  dup2(out, 1);
  dup2(error, 2);
  if (how.fileSizeLimit != 0) {
    // A full disk: writes beyond the limit fail with EFBIG instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {how.fileSizeLimit, how.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// The exit status, or 128 + the signal that ended the program.
int waitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

std::string record(int index, const char* date) {
  char line[128];
  std::snprintf(line, sizeof line, "DIR%02d\\..............FILE%04d.ZIP%8d  %s:Program information %d",
                index % 40, index, index * 997, date, index);
  return line;
}

// Lists of an earlier run, each with the title block that every list holds.
const std::string kRule(79, '\xC4');
const std::string kOldGreat = crlf({"the full list of yesterday", kRule, "HEADING", kRule});
const std::string kOldNew = crlf({"the new files of yesterday", kRule, "HEADING", kRule});

// A board with a catalogue big enough that writing the lists takes a while; every tenth
// record is new (dated far ahead). The lists of a whole run are kept to compare with.
class ListFaults : public testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir / "VOSTRANE.PAR",
              crlf({"ALLFILES.TXT", "GHEAD.TXT", "GEND.TXT", " All files", "HEADING",
                    "NEWFILES.TXT", "7", " New files of the last", "days", "", "NHEAD.TXT",
                    "NEND.TXT", "LISTS\\", "#"}));
    for (const char* name : {"GHEAD.TXT", "GEND.TXT", "NHEAD.TXT", "NEND.TXT"}) {
      writeFile(dir / name, crlf({std::string(name) + " text"}));
    }
    Lines catalogue;
    for (int index = 0; index < kRecords; ++index) {
      catalogue.push_back(record(index, index % 10 == 0 ? "491231" : "950101"));
    }
    catalogue.push_back("");
    writeFile(dir / "ZORB#.DAT", crlf(catalogue));
    testing_support::makeDirs(dir / "LISTS");
    auto started = Clock::now();
    ASSERT_EQ(waitFor(startProgram(program("vostrane"), dir.path())), 0);
    runTime = Clock::now() - started;
    newGreat = readFile(dir / "LISTS/ALLFILES.TXT");
    newNew = readFile(dir / "LISTS/NEWFILES.TXT");
    ASSERT_GT(newGreat.size(), 1000000u);
  }

  void writeOldLists() {
    writeFile(dir / "LISTS/ALLFILES.TXT", kOldGreat);
    writeFile(dir / "LISTS/NEWFILES.TXT", kOldNew);
  }

  // Each list is the old one or the whole new one, and the new-files list is never newer than
  // the full list, which is finished first.
  void expectWholeLists(const std::string& when) {
    std::string great = readFile(dir / "LISTS/ALLFILES.TXT");
    std::string fresh = readFile(dir / "LISTS/NEWFILES.TXT");
    EXPECT_TRUE(great == kOldGreat || great == newGreat) << when << ": " << great.size();
    EXPECT_TRUE(fresh == kOldNew || fresh == newNew) << when << ": " << fresh.size();
    if (fresh == newNew) {
      EXPECT_EQ(great, newGreat) << when;
    }
  }

  // The temporary files left in LISTS (removed, so the next trial starts clean).
  int temporaryFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "LISTS")) {
      std::string name = entry.path().filename().string();
      if (name == "ALLFILES.TXT" || name == "NEWFILES.TXT") continue;
      ++count;
      std::filesystem::remove(entry.path());
    }
    return count;
  }

  static constexpr int kRecords = 20000;
  TempDir dir;
  Clock::duration runTime{};
  std::string newGreat;
  std::string newNew;
};

TEST_F(ListFaults, KilledAtAnyMomentLeavesWholeLists) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count() * 12 / 10);
  for (int trial = 0; trial < 40; ++trial) {
    writeOldLists();
    long delay = moment(random);
    pid_t child = startProgram(program("vostrane"), dir.path());
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(child, SIGKILL);
    waitFor(child);
    expectWholeLists("SIGKILL after " + std::to_string(delay) + " us");
    temporaryFiles();  // a killed run cannot remove its own
  }
}

TEST_F(ListFaults, CaughtSignalLeavesWholeListsAndNoTemporaryFile) {
  std::mt19937 random(1224);
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  for (int signalNumber : {SIGTERM, SIGTERM, SIGTERM, SIGTERM, SIGTERM, SIGINT, SIGHUP}) {
    writeOldLists();
    long delay = moment(random);
    pid_t child = startProgram(program("vostrane"), dir.path());
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    kill(child, signalNumber);
    int status = waitFor(child);
    std::string when = "signal " + std::to_string(signalNumber) + " after " +
                       std::to_string(delay) + " us";
    EXPECT_TRUE(status == 0 || status == 128 + signalNumber) << when << ": " << status;
    expectWholeLists(when);
    EXPECT_EQ(temporaryFiles(), 0) << when;
  }
}

TEST_F(ListFaults, FullDiskLeavesTheOldLists) {
  struct {
    const char* name;
    rlim_t limit;
    bool fullListMade;
  } cases[] = {
      {"the full list does not fit", 100000, false},
      {"the full list fits, the new-files list with its long end text does not",
       newGreat.size() + 1000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A header text this long would put the title block beyond what tells a list.
    writeFile(dir / "NEND.TXT", crlf(Lines(60000, std::string(40, 'e'))));
    writeOldLists();
    int status = waitFor(startProgram(program("vostrane"), dir.path(), {"/dev/zero", c.limit}));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(readFile(dir / "LISTS/ALLFILES.TXT") == (c.fullListMade ? newGreat : kOldGreat));
    EXPECT_TRUE(readFile(dir / "LISTS/NEWFILES.TXT") == kOldNew);
    EXPECT_EQ(temporaryFiles(), 0);
  }
}

// The temporary lists that killed runs left, in view of the board's users, go with the next
// run; two runs at once (vostrane holds no lock) each keep their own and end with whole lists.
TEST_F(ListFaults, LeftoversOfKilledRunsGoAndARunAtWorkKeepsItsOwn) {
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitFor(gone);
  const std::string killedRun = std::to_string(gone);
  const std::string runAtWork = std::to_string(getpid());
  const Lines leftovers = {"LISTS/ALLFILES.TXT.tmp-" + killedRun + "-1",
                           "LISTS/newfiles.txt.tmp-" + killedRun + "-2"};
  const std::string atWork = "LISTS/NEWFILES.TXT.tmp-" + runAtWork + "-1";
  for (const std::string& name : leftovers) writeFile(dir / name, "half a list");
  writeFile(dir / atWork, "a list being written");
  EXPECT_EQ(waitFor(startProgram(program("vostrane"), dir.path())), 0);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir / name));
  EXPECT_EQ(readFile(dir / atWork), "a list being written");
  EXPECT_EQ(temporaryFiles(), 1);

  for (int trial = 0; trial < 10; ++trial) {
    writeOldLists();
    pid_t first = startProgram(program("vostrane"), dir.path());
    pid_t second = startProgram(program("vostrane"), dir.path());
    EXPECT_EQ(waitFor(first), 0) << trial;
    EXPECT_EQ(waitFor(second), 0) << trial;
    EXPECT_EQ(readFile(dir / "LISTS/ALLFILES.TXT"), newGreat) << trial;
    EXPECT_EQ(readFile(dir / "LISTS/NEWFILES.TXT"), newNew) << trial;
    EXPECT_EQ(temporaryFiles(), 0) << trial;
  }
}

// kolvar replaces ZORB#.DAT by renaming a whole new catalogue over it, so vostrane, reading
// beside it, reads either the old catalogue or the new one, each time it opens it: every list
// is a whole list of one of the two, and vostrane needs no lock.
TEST(ListsBesideKolvar, EachListIsAWholeListOfOneCatalogue) {
  TempDir dir;
  Lines config = {"reserved", dir.path() + "/AREA/"};
  for (int d = 0; d < 4; ++d) {
    std::string entry = "DIR" + std::to_string(d) + "/";
    config.push_back(entry);
    for (int f = 0; f < 400; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "F%04d.ZIP", f);
      writeFile(dir / ("AREA/" + entry + name), std::string(static_cast<size_t>(f % 50), 'x'));
    }
  }
  writeFile(dir / "ZORB.CNF", crlf(config));
  writeFile(dir / "VOSTRANE.PAR",
            crlf({"ALLFILES.TXT", "0", "0", " All files", "HEADING", "NEWFILES.TXT", "100000",
                  " New files of the last", "days", "", "NHEAD.TXT", "NEND.TXT", "LISTS\\",
                  "#"}));
  writeFile(dir / "NHEAD.TXT", crlf({"new header"}));
  writeFile(dir / "NEND.TXT", crlf({"new end"}));
  testing_support::makeDirs(dir / "LISTS");

  // The new catalogue is kolvar's; the old one has a record more, of a file gone since.
  ASSERT_EQ(waitFor(startProgram(program("kolvar"), dir.path(), {"/dev/null"})), 0);
  const std::string newCatalogue = readFile(dir / "ZORB#.DAT");
  const std::string gone = "DIR0/...............GONE    .ZIP     123  950101:old text\r\n";
  const std::string oldCatalog = gone + newCatalogue;
  auto listsOf = [&](const std::string& catalogue) {
    writeFile(dir / "ZORB#.DAT", catalogue);
    EXPECT_EQ(waitFor(startProgram(program("vostrane"), dir.path())), 0);
    return std::vector<std::string>{readFile(dir / "LISTS/ALLFILES.TXT"),
                                    readFile(dir / "LISTS/NEWFILES.TXT")};
  };
  const std::vector<std::string> oldLists = listsOf(oldCatalog);
  const std::vector<std::string> newLists = listsOf(newCatalogue);
  ASSERT_NE(oldLists[0], newLists[0]);

  writeFile(dir / "ZORB#.DAT", oldCatalog);
  auto started = Clock::now();
  ASSERT_EQ(waitFor(startProgram(program("kolvar"), dir.path(), {"/dev/null"})), 0);
  long kolvarMicroseconds =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started).count();

  std::mt19937 random(77);
  std::uniform_int_distribution<long> moment(0, kolvarMicroseconds);
  int sawOld = 0;
  int sawNew = 0;
  for (int trial = 0; trial < 30; ++trial) {
    writeFile(dir / "ZORB#.DAT", oldCatalog);
    pid_t kolvar = startProgram(program("kolvar"), dir.path(), {"/dev/null"});
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    pid_t vostrane = startProgram(program("vostrane"), dir.path());
    EXPECT_EQ(waitFor(vostrane), 0) << trial;
    EXPECT_EQ(waitFor(kolvar), 0) << trial;
    EXPECT_EQ(readFile(dir / "ZORB#.DAT"), newCatalogue);
    for (size_t list = 0; list < 2; ++list) {
      std::string made = readFile(dir / (list == 0 ? "LISTS/ALLFILES.TXT" : "LISTS/NEWFILES.TXT"));
      EXPECT_TRUE(made == oldLists[list] || made == newLists[list]) << trial << " list " << list;
      sawOld += made == oldLists[list];
      sawNew += made == newLists[list];
    }
  }
  std::printf("lists of the old catalogue %d, of the new one %d\n", sawOld, sawNew);
}

// The lists that a run with the heading `heading` made in bbs/data: the full list, or the
// new-files list (`listParameter` 6), at LISTS\ALLFILES.TXT.
std::function<void(const TempDir&)> publishedBefore(int listParameter, const std::string& heading) {
  return [listParameter, heading](const TempDir& dir) {
    const std::string data = dir / "bbs/data";
    Lines settings = {"OTHER.TXT", "0", "0", " All files", heading, "OTHER.TXT", "100000",
                      " New files of the last", "days", "", "NHEAD.TXT", "NEND.TXT", "LISTS\\",
                      "#"};
    settings[static_cast<size_t>(listParameter) - 1] = "ALLFILES.TXT";
    writeFile(data + "/VOSTRANE.PAR", crlf(settings));
    writeFile(data + "/NHEAD.TXT", crlf({"new header"}));
    writeFile(data + "/NEND.TXT", crlf({"new end"}));
    writeFile(data + "/ZORB#.DAT",
              crlf({"GAMES\\..............CHESS   .ZIP      29  491231:Chess", ""}));
    testing_support::makeDirs(data + "/LISTS");
    ASSERT_EQ(testing_support::runCapturingError(program("vostrane"), {}, data, "x").status, 0);
    ASSERT_NE(readFile(data + "/LISTS/ALLFILES.TXT").find(heading + "\r\n"), std::string::npos);
  };
}

// A board in the data directory `data`: its parameter file with the full list `listName`, the
// header text `header` and the heading `heading`, and its catalogue of one upload.
void writeBoard(const std::string& data, const std::string& listName, const std::string& header,
                const std::string& heading) {
  writeFile(data + "/VOSTRANE.PAR",
            crlf({listName, header, "0", " All files", heading, "NEWFILES.TXT", "0", "", "", "",
                  "", "", "", "# the last line is never read"}));
  writeFile(data + "/ZORB#.DAT",
            crlf({"GAMES\\..............CHESS   .ZIP      29  950914:Chess", ""}));
}

// A header text with LF line ends that takes `bytes` of a list, where each line gets CR LF.
std::string headerTaking(std::size_t bytes) {
  std::string text;
  for (; bytes > 100; bytes -= 76) text += std::string(74, '=') + "\n";
  return text + std::string(bytes - 2, '=') + "\n";
}

// Below the header text of GHEAD.TXT, the full list's title line " All files YYMMDD", the
// heading HEADING, the rules and their line ends take 190 bytes: its title block ends at the
// 64 KiB that tell a list when the header text takes 65346.
constexpr std::size_t kHeaderAtTheLimit = 65536 - 190;

// The data directory bbs/data below the test directory, with an upload in its file area; each
// row names the full list (parameter 1, no list directory), the heading (parameter 5), the
// header text (parameter 2) and what stands there already.
TEST(ListsReplaceOnlyLists, AnythingElseIsRefusedAndStaysAsItWas) {
  const std::string kUpload = std::string("PK\x03\x04", 4) + "chess moves\r\nHEADING?";
  const std::string kNotAList =
      "would replace a file that is not a list: its first 64 KiB hold no title block (a rule "
      "line, a line, a rule line); move the file away or name another list";
  struct {
    const char* name;
    const char* listName;
    std::function<void(const TempDir&)> prepare;
    const char* replaced;  // the file the list is, relative to the test directory
    std::string before;    // what it holds before the run ("" for none)
    std::string cause;     // the problem line of the run and of the check ("" for none)
    const char* heading = "HEADING";
    const char* header = "0";
  } cases[] = {
      {"an upload of the file area", "FILES\\GAMES\\chess.zip", nullptr,
       "bbs/data/FILES/GAMES/chess.zip", kUpload,
       "VOSTRANE.PAR line 1: full list 'FILES\\GAMES\\chess.zip' " + kNotAList},
      {"a file outside the data directory", "..\\..\\outside.txt", nullptr, "outside.txt",
       "a file of the system\n",
       "VOSTRANE.PAR line 1: full list '..\\..\\outside.txt' " + kNotAList},
      // Every CR LF once counted as a line equal to the empty heading.
      {"a text with empty lines, under an empty heading", "README.TXT", nullptr,
       "bbs/data/README.TXT", crlf({"Read me", "", "first", ""}),
       "VOSTRANE.PAR line 1: full list 'README.TXT' " + kNotAList, ""},
      {"a directory", "FILES\\GAMES", nullptr, "bbs/data/FILES/GAMES/chess.zip", kUpload,
       "VOSTRANE.PAR line 1: full list 'FILES\\GAMES' is a directory"},
      {"a link to an upload", "LISTS\\ALLFILES.TXT",
       [](const TempDir& dir) {
         testing_support::makeDirs(dir / "bbs/data/LISTS");
         std::filesystem::create_symlink("../FILES/GAMES/chess.zip",
                                         dir / "bbs/data/LISTS/ALLFILES.TXT");
       },
       "bbs/data/FILES/GAMES/chess.zip", kUpload,
       "VOSTRANE.PAR line 1: full list 'LISTS\\ALLFILES.TXT' " + kNotAList},
      {"an old list is replaced", "LISTS\\ALLFILES.TXT", nullptr, "bbs/data/LISTS/ALLFILES.TXT",
       crlf({"the list of yesterday", kRule, "HEADING", kRule, "FILES\\..."}), ""},
      // Once the heading was edited, every later run refused the lists of the earlier ones.
      {"the full list of a run under another heading", "LISTS\\ALLFILES.TXT",
       publishedBefore(1, "the heading of yesterday"), "bbs/data/LISTS/ALLFILES.TXT", "", ""},
      {"the new-files list of a run under an empty heading", "LISTS\\ALLFILES.TXT",
       publishedBefore(6, ""), "bbs/data/LISTS/ALLFILES.TXT", "", ""},
      {"a link to a list outside the data directory is replaced at its target",
       "LISTS\\ALLFILES.TXT",
       [](const TempDir& dir) {
         writeFile(dir / "lists/REAL.TXT", crlf({"the list of yesterday", kRule, "X", kRule}));
         testing_support::makeDirs(dir / "bbs/data/LISTS");
         std::filesystem::create_symlink("../../../lists/REAL.TXT",
                                         dir / "bbs/data/LISTS/ALLFILES.TXT");
       },
       "lists/REAL.TXT", "", ""},
      {"an empty file", "EMPTY.TXT",
       [](const TempDir& dir) { writeFile(dir / "bbs/data/EMPTY.TXT", ""); },
       "bbs/data/EMPTY.TXT", "", ""},
      {"a new list in a directory of the file area", "FILES\\GAMES\\ALLFILES.TXT", nullptr,
       "bbs/data/FILES/GAMES/ALLFILES.TXT", "", ""},
      // The first run made a list of such a header text, which every later run refused.
      {"a header text that would put the title block beyond 64 KiB", "ALLFILES.TXT",
       [](const TempDir& dir) { writeFile(dir / "bbs/data/GHEAD.TXT", headerTaking(69300)); },
       "bbs/data/ALLFILES.TXT", kOldGreat,
       "VOSTRANE.PAR line 2: header text 'GHEAD.TXT' takes 69300 bytes of the full list, which "
       "puts its title block beyond the first 64 KiB (65536 bytes), where the next run looks for "
       "it to know the list: shorten the header text by at least 3954 bytes",
       "HEADING", "GHEAD.TXT"},
      {"the list of a header text at the limit is replaced by the next run", "ALLFILES.TXT",
       [](const TempDir& dir) {
         const std::string data = dir / "bbs/data";
         writeFile(data + "/GHEAD.TXT", headerTaking(kHeaderAtTheLimit));
         writeBoard(data, "ALLFILES.TXT", "GHEAD.TXT", "YESTERD");  // a heading as long
         ASSERT_EQ(testing_support::runCapturingError(program("vostrane"), {}, data, "x").status,
                   0);
       },
       "bbs/data/ALLFILES.TXT", "", "", "HEADING", "GHEAD.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string data = dir / "bbs/data";
    if (c.prepare) c.prepare(dir);
    writeBoard(data, c.listName, c.header, c.heading);
    writeFile(data + "/FILES/GAMES/chess.zip", kUpload);
    if (!c.before.empty()) writeFile(dir / c.replaced, c.before);
    const std::string previous =
        std::filesystem::exists(dir / c.replaced) ? readFile(dir / c.replaced) : "";

    testing_support::CapturedRun check = testing_support::runCapturingError(
        program("vostrane"), {"--check"}, data);
    testing_support::CapturedRun run =
        testing_support::runCapturingError(program("vostrane"), {}, data, "x");
    if (c.cause.empty()) {
      EXPECT_EQ(check.output, "VOSTRANE.PAR is fine\n");
      EXPECT_EQ(run.status, 0) << run.error;
      std::string list = readFile(dir / c.replaced);
      EXPECT_NE(list.find("\r\nHEADING\r\n"), std::string::npos) << list;
      EXPECT_NE(list, previous);
    } else {
      EXPECT_EQ(check.output, c.cause + "\nVOSTRANE.PAR: 1 problem\n");
      EXPECT_EQ(check.status, 1);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.error, "vostrane: " + c.cause + "\n");
      EXPECT_EQ(readFile(dir / c.replaced), c.before);
    }
    EXPECT_EQ(readFile(data + "/FILES/GAMES/chess.zip"), kUpload);
  }
}

// While a thread swaps the name of a list with a name that leads to a file that is not a list,
// run after run: each run replaces a list or fails with a cause, and the other file is never
// replaced. The full list's name is a link to a list elsewhere swapped with a link to the other
// file; the new-files list and the other file are swapped themselves, beside each other.
TEST(ListsReplaceOnlyLists, AFileSwappedInMeanwhileIsNeverReplaced) {
  const struct {
    const char* what;
    const char* swapped;   // the list's name, in LISTS
    const char* victim;    // the file that is no list, relative to the test directory
    bool linked;
  } swaps[] = {
      {"links", "ALLFILES.TXT", "victim.conf", true},
      {"files", "NEWFILES.TXT", "bbs/LISTS/SWAP", false},
  };
  const std::string kVictim = "port = 8772\nsecret = yes\n";
  constexpr int kRuns = 300;
  for (const auto& swap : swaps) {
    SCOPED_TRACE(swap.what);
    TempDir dir;
    const std::string data = dir / "bbs";
    writeFile(data + "/VOSTRANE.PAR",
              crlf({"ALLFILES.TXT", "0", "0", " All files", "HEADING", "NEWFILES.TXT", "100000",
                    " New files of the last", "days", "", "NHEAD.TXT", "NEND.TXT", "LISTS\\",
                    "#"}));
    writeFile(data + "/NHEAD.TXT", crlf({"new header"}));
    writeFile(data + "/NEND.TXT", crlf({"new end"}));
    writeFile(data + "/ZORB#.DAT",
              crlf({"GAMES\\..............CHESS   .ZIP      29  491231:Chess", ""}));
    testing_support::makeDirs(data + "/LISTS");
    const std::string listed = swap.linked ? dir / "elsewhere/REAL.TXT"
                                           : data + "/LISTS/" + swap.swapped;
    writeFile(listed, kOldGreat);
    writeFile(dir / swap.victim, kVictim);
    if (swap.linked) {
      std::filesystem::create_symlink("../../elsewhere/REAL.TXT",
                                      data + "/LISTS/" + swap.swapped);
      std::filesystem::create_symlink("../../victim.conf", data + "/LISTS/SWAP");
    }
    const std::string name = data + "/LISTS/" + swap.swapped;
    const std::string other = data + "/LISTS/SWAP";
    // Where the other file is now: under its own name, or, swapped, under the list's.
    auto victimKept = [&] {
      return readFile(dir / swap.victim) == kVictim ||
             (!swap.linked && readFile(name) == kVictim);
    };
    // The swap works here, or the test would prove nothing.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_EQ(renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
    }
    std::map<int, int> statuses;
    int replaced = 0;
    int silentFailures = 0;
    int leftovers = 0;
    int notLists = 0;
    for (int run = 0; run < kRuns; ++run) {
      std::atomic<bool> done{false};
      std::thread swapper([&] {
        while (!done) renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
      });
      const int status =
          waitFor(startProgram(program("vostrane"), data, {.errorFile = dir / "standard-error"}));
      done = true;
      swapper.join();
      ++statuses[status];
      silentFailures += status != 0 && readFile(dir / "standard-error").find("vostrane: ") != 0;
      if (!victimKept()) {
        ++replaced;
        writeFile(dir / swap.victim, kVictim);
        if (!swap.linked) writeFile(name, kOldGreat);
      }
      // A list that a swap put under the temporary name as the other file went back is kept
      // aside ("<name>.kept-PID-N"), where no run removes it; anything else under such a name,
      // or left under the temporary name, is lost work.
      for (const std::string& where : {data + "/LISTS", dir / "elsewhere"}) {
        if (!std::filesystem::is_directory(where)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(where)) {
          const std::string file = entry.path().filename().string();
          if (file.find(".tmp-") == std::string::npos && file.find(".kept-") == std::string::npos) {
            continue;
          }
          ++leftovers;
          notLists += readFile(entry.path()).find(kRule) == std::string::npos;
          std::filesystem::remove(entry.path());
        }
      }
    }
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(silentFailures, 0);
    EXPECT_EQ(notLists, 0);
    for (const auto& [status, count] : statuses) {
      EXPECT_TRUE(status == 0 || status == 1) << status << ": " << count << " runs";
    }
    std::printf("%s: %d runs, the other file replaced %d times; exit 0: %d, exit 1: %d; "
                "lists kept aside %d\n",
                swap.what, kRuns, replaced, statuses[0], statuses[1], leftovers);
  }
}

}  // namespace
