// Faults around a whole kolvar run: a second run while one is at work, and a disk that fills up
// during the scan, the merge and a first run. Whatever happens, the old files stay byte for
// byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/piped_run.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::crlf;
using testing_support::PipedRun;
using testing_support::program;
using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

// A catalogue line of the directory entry `entry`, padded as kolvar pads it.
std::string record(const std::string& entry, const std::string& base, const std::string& info) {
  char columns[64];
  std::snprintf(columns, sizeof columns, "%-8s.%-3s%8d  %s:", base.c_str(), "ZIP", 1, "950914");
  return entry + std::string(20 - entry.size(), '.') + columns + info;
}

// `files` one-byte files F0000.ZIP... of 14 September 1995 in AREA/`entry`.
void makeFiles(const TempDir& dir, const std::string& entry, int files) {
  for (int f = 0; f < files; ++f) {
    char base[16];
    std::snprintf(base, sizeof base, "F%04d", f);
    std::string path = dir / ("AREA/" + entry + base + ".ZIP");
    writeFile(path, "x");
    testing_support::setLocalTime(path, 1995, 9, 14);
  }
}

// kolvar /N with its keys on a pipe that stays open waits at its first question, holding the
// run lock; the merge's heading comes just before that question (the log shows no empty field).
bool waitForFirstQuestion(PipedRun& run) {
  return run.readUntil([](const std::string& log) {
    return log.find("Programinformation") != std::string::npos;
  }, 30);
}

TEST(RunFaults, ASecondRunWhileOneIsAtWorkIsRefusedAndTouchesNothing) {
  TempDir dir;
  makeFiles(dir, "GAMES/", 2);
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "GAMES/"}));
  const std::string old = crlf({record("GAMES/", "F0001", "kept"), ""});
  writeFile(dir / "ZORB#.DAT", old);

  TempDir errors;
  PipedRun first(program("kolvar"), {"/N"}, dir.path());
  ASSERT_TRUE(waitForFirstQuestion(first));
  const std::string scanFile = readFile(dir / "ZORB#.TMP");
  for (const char* mode : {"", "/N", "/K", "/I"}) {
    SCOPED_TRACE(mode);
    // Its standard error, where the cause line goes, outside the data directory.
    std::vector<std::string> args{"-c", "exec \"$0\" \"$@\" 2>" + errors / "causes",
                                  program("kolvar"), mode};
    if (*mode == '\0') args.pop_back();
    testing_support::RunResult second = runProgram("/bin/sh", args, dir.path(), "Y\n");
    if (std::string(mode) == "/I") {
      // The help is shown; the scan file of the run at work stays.
      EXPECT_EQ(second.status, 0);
    } else {
      EXPECT_EQ(second.status, 1);
      EXPECT_NE(second.output.find(" Another KOLVAR run is at work in this directory"),
                std::string::npos)
          << second.output;
      EXPECT_EQ(readFile(errors / "causes"),
                "kolvar: another kolvar run is at work in this directory (ZORB#.LCK is locked)\n");
    }
    EXPECT_EQ(readFile(dir / "ZORB#.DAT"), old);
    EXPECT_EQ(readFile(dir / "ZORB#.TMP"), scanFile);
  }
  EXPECT_EQ(first.finish("first\n"), 0);
  EXPECT_FALSE(fs::exists(dir / "ZORB#.TMP"));
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"),
            crlf({record("GAMES/", "F0000", "first"), record("GAMES/", "F0001", "kept"), ""}));
}

// A symbolic link in the lock file's place is not followed: the run is refused, and nothing is
// created where the link points.
TEST(RunFaults, ALockFileThatIsALinkRefusesTheRun) {
  TempDir dir;
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/"}));
  writeFile(dir / "ZORB#.DAT", "kept\r\n");
  fs::create_symlink(dir / "elsewhere", dir / "ZORB#.LCK");
  testing_support::RunResult result = runProgram(program("kolvar"), {}, dir.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find(" File not found !!"), std::string::npos) << result.output;
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_EQ(readFile(dir / "ZORB#.DAT"), "kept\r\n");
}

struct FullDiskCase {
  const char* name;
  long limitKb;         // the largest file any program of the run may write
  bool withCatalogue;   // an old ZORB#.DAT (else the run is a first run)
  int archiveLines;     // lines of an old ZORB#.OLD
  int leavingLines;     // old records with texts of files no longer there, for the archive
};
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

// 1000 files: the listing of a directory (19 KB) always fits; the scan file takes 51 KB, the
// new catalogue with its texts 81 KB. SIGXFSZ is ignored, so a write beyond the limit fails.
TEST_P(FullDisk, LeavesTheOldFilesByteForByte) {
  const FullDiskCase& c = GetParam();
  TempDir dir;
  std::string catalogue;
  for (const char* entry : {"BIG0/", "BIG1/"}) {
    makeFiles(dir, entry, 500);
    for (int f = 0; f < 500; ++f) {
      char base[16];
      std::snprintf(base, sizeof base, "F%04d", f);
      catalogue += record(entry, base, std::string(30, 't')) + "\r\n";
    }
  }
  for (int i = 0; i < c.leavingLines; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "L%04d", i);
    catalogue += record("LEFT/", base, std::string(30, 'l')) + "\r\n";
  }
  catalogue += "\r\n";
  writeFile(dir / "ZORB.CNF", crlf({"reserved", dir.path() + "/AREA/", "BIG0/", "BIG1/"}));
  if (c.withCatalogue) writeFile(dir / "ZORB#.DAT", catalogue);
  std::string archive;
  for (int i = 0; i < c.archiveLines; ++i) {
    char base[16];
    std::snprintf(base, sizeof base, "G%04d", i);
    archive += record("GONE/", base, std::string(30, 'g')) + "\r\n";
  }
  if (c.archiveLines > 0) writeFile(dir / "ZORB#.OLD", archive);

  testing_support::RunResult result = runProgram(
      "/bin/bash",
      {"-c", "trap '' XFSZ; ulimit -f " + std::to_string(c.limitKb) + "; exec \"$0\"",
       program("kolvar")},
      dir.path());
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find(" File not found !!"), std::string::npos) << result.output;
  if (c.withCatalogue) {
    EXPECT_TRUE(readFile(dir / "ZORB#.DAT") == catalogue) << "the old catalogue was changed";
  } else {
    EXPECT_FALSE(fs::exists(dir / "ZORB#.DAT"));
  }
  if (c.archiveLines > 0) {
    EXPECT_TRUE(readFile(dir / "ZORB#.OLD") == archive) << "the old archive was changed";
  }
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
        << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    During, FullDisk,
    testing::Values(FullDiskCase{"Scan", 30, true, 0, 0}, FullDiskCase{"Merge", 60, true, 0, 0},
                    // The new catalogue fits; the archive that takes 1500 texts (121 KB) not.
                    FullDiskCase{"Archive", 100, true, 10, 1500},
                    FullDiskCase{"FirstRun", 30, false, 10, 0}),
    [](const testing::TestParamInfo<FullDiskCase>& info) { return info.param.name; });

}  // namespace
