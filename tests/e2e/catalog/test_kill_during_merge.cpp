// A /N run over 2500 records is killed while the operator answers its questions: whatever the
// moment, ZORB#.DAT is afterwards byte for byte the old catalogue or the complete new one, and
// every answer given is in the journal ZORB#.JNL. (tests/e2e/catalog/test_crash_points.cpp
// kills the merge at each of its writes, flushes and renames.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/piped_run.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::crlf;
using testing_support::PipedRun;
using testing_support::program;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

constexpr int kDirectories = 5;
constexpr int kFilesPerDirectory = 500;
constexpr int kCarriedRecords = 2000;  // the records after these are asked for
constexpr int kQuestions = kDirectories * kFilesPerDirectory - kCarriedRecords;
// The log line of the last carried record, before the first question.
const std::string kLastCarried = "text " + std::to_string(kCarriedRecords - 1) + "\n";

// The log holds a record's line once it is finished: question n waits when the records before
// it, the carried ones and n - 1 answered ones, are in the log.
int questionsReached(const std::string& log) {
  if (log.find(kLastCarried) == std::string::npos) return 0;
  int count = 1;
  for (size_t at = log.find("answer "); at != std::string::npos; at = log.find("answer ", at + 1))
    ++count;
  return count;
}

// Reads the screen log until question number `question` (from 1) waits for its keys.
bool waitForQuestion(PipedRun& run, int question) {
  return run.readUntil([question](const std::string& log) {
    return questionsReached(log) >= question;
  }, 60);
}

// The temporary files of replacements ("ZORB#.DAT.tmp-PID-N") in `directory`.
std::vector<std::string> temporaryFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

std::string answer(int question) { return "answer " + std::to_string(question) + "\n"; }

// The lines of the journal, none when there is none.
int journalLines(const std::string& directory) {
  const std::string journal = directory + "/ZORB#.JNL";
  if (!std::filesystem::exists(journal)) return 0;
  int lines = 0;
  for (char byte : readFile(journal)) lines += byte == '\n' ? 1 : 0;
  return lines;
}

std::string allAnswers() {
  std::string keys;
  for (int q = 1; q <= kQuestions; ++q) keys += answer(q);
  return keys;
}

class KillDuringMerge : public testing::Test {
 protected:
  // 2500 files in five directories; a first run makes the catalogue, which then gets program
  // information for its first 2000 records.
  void SetUp() override {
    std::vector<std::string> config{"reserved", dir.path() + "/AREA/"};
    for (int d = 0; d < kDirectories; ++d) {
      std::string entry = "DIR" + std::to_string(d) + "/";
      config.push_back(entry);
      for (int f = 0; f < kFilesPerDirectory; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "F%04d.ZIP", f);
        std::string path = dir / ("AREA/" + entry + name);
        writeFile(path, std::string(static_cast<size_t>(f % 97), 'x'));
        testing_support::setLocalTime(path, 1996, 3, 1 + f % 28);
      }
    }
    writeFile(dir / "ZORB.CNF", crlf(config));
    testing_support::runProgram(program("kolvar"), {}, dir.path());
    std::string scanned = readFile(dir / "ZORB#.DAT");
    int index = 0;
    for (size_t start = 0; start < scanned.size();) {
      size_t end = scanned.find("\r\n", start);
      std::string line = scanned.substr(start, end - start);
      if (!line.empty() && index < kCarriedRecords) line += "text " + std::to_string(index);
      oldCatalog += line + "\r\n";
      ++index;
      start = end + 2;
    }
    ASSERT_EQ(index, kDirectories * kFilesPerDirectory + 1);

    writeFile(dir / "ZORB#.DAT", oldCatalog);
    testing_support::runProgram(program("kolvar"), {"/N"}, dir.path(), allAnswers());
    newCatalogue = readFile(dir / "ZORB#.DAT");
    ASSERT_NE(newCatalogue, oldCatalog);
    ASSERT_NE(newCatalogue.find("answer 500"), std::string::npos);
  }

  TempDir dir;
  std::string oldCatalog;
  std::string newCatalogue;
};

TEST_F(KillDuringMerge, AtAQuestionLeavesTheOldCatalogue) {
  struct Moment {
    int answered;
    int signalNumber;
  };
  for (Moment moment : {Moment{0, SIGKILL}, Moment{1, SIGKILL}, Moment{250, SIGKILL},
                        Moment{kQuestions - 1, SIGKILL}, Moment{100, SIGTERM},
                        Moment{101, SIGINT}, Moment{102, SIGHUP}}) {
    writeFile(dir / "ZORB#.DAT", oldCatalog);
    PipedRun run(program("kolvar"), {"/N"}, dir.path());
    for (int q = 1; q <= moment.answered; ++q) run.type(answer(q));
    ASSERT_TRUE(waitForQuestion(run, moment.answered + 1)) << moment.answered;
    run.stop(moment.signalNumber);
    EXPECT_TRUE(readFile(dir / "ZORB#.DAT") == oldCatalog)
        << "after " << moment.answered << " answers, signal " << moment.signalNumber;
    EXPECT_EQ(journalLines(dir.path()), moment.answered) << moment.signalNumber;
    std::filesystem::remove(dir / "ZORB#.JNL");
    // A caught signal removes the run's temporary file; SIGKILL leaves it for the next run.
    if (moment.signalNumber != SIGKILL) {
      EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{}) << moment.signalNumber;
    }
  }
}

// Killed at once after the last answer: the run may be writing, renaming or done.
TEST_F(KillDuringMerge, AfterTheLastAnswerLeavesTheOldOrTheNewCatalogue) {
  for (int delayMs : {0, 2, 5, 10, 20, 50}) {
    writeFile(dir / "ZORB#.DAT", oldCatalog);
    PipedRun run(program("kolvar"), {"/N"}, dir.path());
    run.type(allAnswers());
    ASSERT_TRUE(waitForQuestion(run, kQuestions));
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    run.stop(SIGKILL);
    std::string left = readFile(dir / "ZORB#.DAT");
    EXPECT_TRUE(left == oldCatalog || left == newCatalogue) << "delay " << delayMs << " ms";
    std::filesystem::remove(dir / "ZORB#.JNL");
  }
  // What a killed run leaves behind does not disturb the next one.
  writeFile(dir / "ZORB#.DAT", oldCatalog);
  testing_support::runProgram(program("kolvar"), {"/N"}, dir.path(), allAnswers());
  EXPECT_TRUE(readFile(dir / "ZORB#.DAT") == newCatalogue);
  EXPECT_EQ(temporaryFiles(dir.path()), std::vector<std::string>{});
}

}  // namespace
