// The proof that every crash point keeps every text: a run is killed at each of its writes,
// flushes, renames and deletions in turn (strace's fault injection kills kolvar as the call
// starts), and meets a full disk at each of its writes. Each row starts from an area of its own:
// the mixed one has a text that stays, one that leaves the catalogue for the archive, one that
// comes back from the archive, one that waits in the archive, and two journal texts of a killed
// run (one of a scanned key, one of a key no longer scanned), and its /N rows type two more; the
// torn journal adds a last journal line that a crash cut between its CR and its LF, which no run
// may take; in the last, a text comes back from the archive while another name of the same
// directory, size and date is offered it and takes it. Right after the fault, every text of the
// start and every text whose journal line was flushed is in ZORB#.DAT, ZORB#.OLD or ZORB#.JNL;
// two plain runs later the files are those of the run that was not disturbed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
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

std::string record(const std::string& base, long size, const std::string& info = "") {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-8s.%-3s%8ld  %s:", base.c_str(), "ZIP", size,
                "950914");
  return std::string("GAMES/") + std::string(14, '.') + columns + info;
}

const std::string kStays = record("A", 1, "Alpha stays");
const std::string kReturns = record("B", 2, "Bravo comes back");
const std::string kWaitingBare = record("C", 3);
const std::string kWaitingTyped = record("C", 3, "Charlie was typed");
const std::string kLeaves = record("GONE", 9, "Golf leaves");
const std::string kArchived = record("AWAY", 8, "Hotel stays archived");
const std::string kTypedUnscanned = record("LOST", 7, "India typed, file gone");

// An area of the start: its files, data files and texts.
struct Start {
  std::vector<std::pair<std::string, long>> files;  // GAMES/<base>.ZIP of that size
  std::vector<std::string> catalogue;               // the records of ZORB#.DAT
  std::vector<std::string> archive;                 // ZORB#.OLD
  std::string journal;                              // the bytes of ZORB#.JNL, "" for none
  std::vector<std::string> texts;                   // in a file at every moment
  std::string keys;                                 // what the /N rows type
  std::vector<std::string> answers;                 // the records those keys give, in order
  std::vector<std::string> restingArchive;          // ZORB#.OLD after the undisturbed run
  std::string neverTaken;                           // a text that no file may hold at rest
};

Start mixedStart() {
  return {{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}},
          {kStays, kWaitingBare, kLeaves},
          {kReturns, kArchived},
          crlf({kWaitingTyped, kTypedUnscanned}),
          {kStays, kReturns, kWaitingTyped, kLeaves, kArchived, kTypedUnscanned},
          "Delta typed\nEcho typed\n",
          {record("D", 4, "Delta typed"), record("E", 5, "Echo typed")},
          {kArchived, kLeaves, kTypedUnscanned},
          ""};
}

// The journal's last line lacks its LF: the append was cut, nothing was confirmed. The reader
// ignores it as the next append cuts it; /N asks for E.
Start tornJournalStart() {
  Start start = mixedStart();
  start.journal += record("E", 5, "Echo torn") + "\r";
  start.neverTaken = "Echo torn";
  return start;
}

// A's text waits in the archive while its directory was away; now A is back, and Z, a copy of
// it, is offered A's text and takes it with Enter. Only the next run's old catalogue holds A's.
Start returningTextOfferedStart() {
  const std::string alpha = record("A", 1, "Alpha");
  return {{{"A", 1}, {"Z", 1}}, {}, {alpha}, "", {alpha}, "\n", {record("Z", 1, "Alpha")}, {},
          ""};
}

struct Row {
  const char* name;
  bool asks;  // a /N run, else a plain one
  Start (*start)();
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The complete lines (CR LF ended) of a file, none when it is missing.
std::vector<std::string> linesOf(const std::string& path) {
  std::vector<std::string> lines;
  if (!fs::exists(path)) return lines;
  const std::string bytes = readFile(path);
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

std::set<std::string> sorted(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// One call of the reference run, as strace -y shows it: its name and the file it works on.
struct Call {
  std::string name;
  std::string file;
};

const char* const kCalls[] = {"write", "fsync", "rename", "unlink"};

bool straceWorks() {
  return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
}

class CrashPoints : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    if (!straceWorks()) GTEST_SKIP() << "strace is missing or may not trace here";
    fs::create_directories(home);
  }

  // The area of the start, in `home`.
  void makeStart() {
    fs::remove_all(home);
    for (const auto& [base, size] : start.files) {
      const std::string path = home + "/AREA/GAMES/" + base + ".ZIP";
      writeFile(path, std::string(static_cast<size_t>(size), 'x'));
      testing_support::setLocalTime(path, 1995, 9, 14);
    }
    writeFile(home + "/ZORB.CNF", crlf({"reserved", "AREA/", "GAMES/"}));
    writeFile(home + "/ZORB#.DAT", crlf(start.catalogue) + "\r\n");
    writeFile(home + "/ZORB#.OLD", crlf(start.archive));
    if (!start.journal.empty()) writeFile(home + "/ZORB#.JNL", start.journal);
  }

  bool asks() const { return GetParam().asks; }
  std::vector<std::string> args() const {
    return asks() ? std::vector<std::string>{"/N"} : std::vector<std::string>{};
  }
  std::string keys() const { return asks() ? start.keys : ""; }

  // kolvar under strace with `injection`, its calls written to the trace file.
  testing_support::CapturedRun traced(const std::string& injection) {
    std::vector<std::string> straceArgs{"-o", trace, "-y", "-e", "trace=write,fsync,rename,unlink"};
    if (!injection.empty()) {
      straceArgs.push_back("-e");
      straceArgs.push_back(injection);
    }
    straceArgs.push_back(program("kolvar"));
    for (const std::string& arg : args()) straceArgs.push_back(arg);
    // The leak check of a sanitizer build cannot run under ptrace; the runs after it check.
    return testing_support::runCapturingError("/usr/bin/env", prepend("strace", straceArgs),
                                              home, keys(), {"ASAN_OPTIONS=detect_leaks=0"});
  }
  static std::vector<std::string> prepend(const std::string& first,
                                          const std::vector<std::string>& rest) {
    std::vector<std::string> all{first};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  }

  std::vector<Call> calls() const {
    std::vector<Call> calls;
    std::istringstream lines(readFile(trace));
    const std::regex call(R"re(^(\w+)\((?:\d+<([^>]*)>|"([^"]*)"))re");
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, match, call)) {
        calls.push_back({match[1], match[2].matched ? match[2].str() : match[3].str()});
      }
    }
    return calls;
  }

  // Two plain runs bring every file to rest.
  void settle() {
    for (int run = 0; run < 2; ++run) testing_support::runProgram(program("kolvar"), {}, home);
  }
  std::vector<std::string> textsNow() const {
    std::vector<std::string> texts;
    for (const char* file : {"/ZORB#.DAT", "/ZORB#.OLD", "/ZORB#.JNL"}) {
      for (const std::string& line : linesOf(home + file)) {
        if (line.size() > 49) texts.push_back(line);
      }
    }
    return texts;
  }

  const Start start = GetParam().start();
  TempDir dir;
  std::string home = dir / "data";
  std::string trace = dir / "trace.txt";
};

TEST_P(CrashPoints, KeepEveryText) {
  // The run that is not disturbed, and where the files come to rest after it.
  makeStart();
  ASSERT_EQ(traced("").status, 0);
  const std::vector<Call> reference = calls();
  ASSERT_FALSE(fs::exists(home + "/ZORB#.JNL"));
  settle();
  const std::string restingCatalogue = readFile(home + "/ZORB#.DAT");
  const std::set<std::string> restingArchive = sorted(linesOf(home + "/ZORB#.OLD"));
  ASSERT_EQ(restingArchive, sorted(start.restingArchive));
  for (const std::string& answer : start.answers) {
    EXPECT_EQ(restingCatalogue.find(answer + "\r\n") != std::string::npos, asks()) << answer;
  }
  if (!start.neverTaken.empty()) {
    EXPECT_EQ(restingCatalogue.find(start.neverTaken), std::string::npos);
  }

  struct Point {
    std::string injection;
    std::size_t at;  // its place in the reference run's calls
  };
  std::vector<Point> points;
  for (const char* name : kCalls) {
    int count = 0;
    for (std::size_t at = 0; at < reference.size(); ++at) {
      if (reference[at].name != name) continue;
      ++count;
      const std::string when = ":when=" + std::to_string(count);
      points.push_back({std::string("inject=") + name + ":signal=SIGKILL" + when, at});
      // A full disk for the data files; the screen log is no file of the disk.
      if (reference[at].name == "write" && reference[at].file.find("/ZORB") != std::string::npos) {
        points.push_back({"inject=write:error=ENOSPC" + when, at});
      }
    }
  }
  ASSERT_GT(points.size(), 15u);

  for (const Point& point : points) {
    SCOPED_TRACE(point.injection + " on " + reference[point.at].file);
    makeStart();
    const testing_support::CapturedRun run = traced(point.injection);
    // The answers whose journal line was on disk before the fault: a flush after a write (the
    // flush of a journal just made comes before its first line).
    std::size_t flushed = 0;
    bool written = false;
    for (std::size_t at = 0; at < point.at; ++at) {
      const Call& call = reference[at];
      if (!call.file.ends_with("/ZORB#.JNL")) continue;
      if (call.name == "write") written = true;
      if (call.name == "fsync" && written) {
        ++flushed;
        written = false;
      }
    }
    const std::set<std::string> texts = sorted(textsNow());
    for (const std::string& text : start.texts) EXPECT_TRUE(texts.contains(text)) << text;
    for (std::size_t answer = 0; answer < flushed; ++answer) {
      EXPECT_TRUE(texts.contains(start.answers[answer])) << start.answers[answer];
    }
    if (point.injection.find("ENOSPC") != std::string::npos) {
      EXPECT_EQ(run.status, 1) << run.error;
      if (reference[point.at].file.ends_with("/ZORB#.JNL")) {
        // The questions ended there, and what was typed reached the catalogue.
        EXPECT_EQ(run.error,
                  "kolvar: ZORB#.JNL: No space left on device: no more questions are asked in "
                  "this run\n");
        EXPECT_NE(readFile(home + "/ZORB#.DAT").find(start.answers[0]), std::string::npos);
      }
    } else {
      EXPECT_EQ(run.status, 128 + 9);
    }

    settle();
    EXPECT_EQ(sorted(linesOf(home + "/ZORB#.OLD")), restingArchive);
    EXPECT_FALSE(fs::exists(home + "/ZORB#.JNL"));
    if (!asks()) {
      EXPECT_EQ(readFile(home + "/ZORB#.DAT"), restingCatalogue);
    }
    std::set<std::string> bareAnswers;
    for (const std::string& answer : start.answers) bareAnswers.insert(answer.substr(0, 49));
    for (const std::string& line : linesOf(home + "/ZORB#.DAT")) {
      // Only an answer not yet typed at the fault may be missing; its record stays bare.
      if (restingCatalogue.find(line + "\r\n") == std::string::npos) {
        EXPECT_TRUE(bareAnswers.contains(line)) << line;
      }
    }
    if (!start.neverTaken.empty()) {
      EXPECT_EQ(readFile(home + "/ZORB#.DAT").find(start.neverTaken), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CrashPoints,
    testing::Values(Row{"Plain", false, mixedStart}, Row{"AskingNew", true, mixedStart},
                    Row{"PlainFromATornJournal", false, tornJournalStart},
                    Row{"AskingNewFromATornJournal", true, tornJournalStart},
                    Row{"AskingNewAReturningTextOfferedToAnotherName", true,
                        returningTextOfferedStart}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
