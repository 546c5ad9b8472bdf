// The proof that every crash point keeps every text: a run is killed at each of its writes,
// flushes, renames and deletions in turn (strace's fault injection kills kolvar as the call
// starts), and meets a full disk at each of its writes. The area has a text that stays, one
// that leaves the catalogue for the archive, one that comes back from the archive, one that
// waits in the archive, and two journal texts of a killed run (one of a scanned key, one of a
// key no longer scanned); the /N rows type two more. Right after the fault, every text of the
// start and every text whose journal line was flushed is in ZORB#.DAT, ZORB#.OLD or ZORB#.JNL;
// two plain runs later the files are those of the run that was not disturbed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// What the /N rows type, for the records D and E.
const std::vector<std::string> kAnswers = {"Delta typed", "Echo typed"};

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

class CrashPoints : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!straceWorks()) GTEST_SKIP() << "strace is missing or may not trace here";
    fs::create_directories(home);
  }

  // The area of the start, in `home`.
  void makeStart() {
    fs::remove_all(home);
    for (const auto& [base, size] :
         std::vector<std::pair<std::string, long>>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4},
                                                   {"E", 5}}) {
      const std::string path = home + "/AREA/GAMES/" + base + ".ZIP";
      writeFile(path, std::string(static_cast<size_t>(size), 'x'));
      testing_support::setLocalTime(path, 1995, 9, 14);
    }
    writeFile(home + "/ZORB.CNF", crlf({"reserved", "AREA/", "GAMES/"}));
    writeFile(home + "/ZORB#.DAT", crlf({kStays, kWaitingBare, kLeaves}) + "\r\n");
    writeFile(home + "/ZORB#.OLD", crlf({kReturns, kArchived}));
    writeFile(home + "/ZORB#.JNL", crlf({kWaitingTyped, kTypedUnscanned}));
  }

  bool asks() const { return std::string(GetParam()) == "/N"; }
  std::vector<std::string> args() const {
    return asks() ? std::vector<std::string>{"/N"} : std::vector<std::string>{};
  }
  std::string keys() const {
    std::string keys;
    if (asks()) {
      for (const std::string& answer : kAnswers) keys += answer + "\n";
    }
    return keys;
  }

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
  ASSERT_EQ(restingArchive, sorted({kArchived, kLeaves, kTypedUnscanned}));
  for (const std::string& answer : kAnswers) {
    EXPECT_EQ(restingCatalogue.find(answer) != std::string::npos, asks()) << answer;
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
    // The answers whose journal line was on disk before the fault.
    std::size_t flushed = 0;
    for (std::size_t at = 0; at < point.at; ++at) {
      const Call& call = reference[at];
      if (call.name == "fsync" && call.file.ends_with("/ZORB#.JNL")) ++flushed;
    }
    const std::set<std::string> texts = sorted(textsNow());
    for (const std::string& text :
         {kStays, kReturns, kWaitingTyped, kLeaves, kArchived, kTypedUnscanned}) {
      EXPECT_TRUE(texts.contains(text)) << text;
    }
    for (std::size_t answer = 0; answer < flushed; ++answer) {
      EXPECT_TRUE(texts.contains(record(answer == 0 ? "D" : "E", 4 + static_cast<long>(answer),
                                        kAnswers[answer])))
          << kAnswers[answer];
    }
    if (point.injection.find("ENOSPC") != std::string::npos) {
      EXPECT_EQ(run.status, 1) << run.error;
      if (reference[point.at].file.ends_with("/ZORB#.JNL")) {
        // The questions ended there, and what was typed reached the catalogue.
        EXPECT_EQ(run.error,
                  "kolvar: ZORB#.JNL: No space left on device: no more questions are asked in "
                  "this run\n");
        EXPECT_NE(readFile(home + "/ZORB#.DAT").find(kAnswers[0]), std::string::npos);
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
    for (const std::string& line : linesOf(home + "/ZORB#.DAT")) {
      // Only an answer not yet typed at the fault may be missing; its record stays bare.
      if (restingCatalogue.find(line + "\r\n") == std::string::npos) {
        EXPECT_TRUE(line == record("D", 4) || line == record("E", 5)) << line;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, CrashPoints, testing::Values("plain", "/N"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "/N" ? "AskingNew" : "Plain";
                         });

}  // namespace
