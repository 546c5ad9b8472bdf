// Runs the built belkun and compares its output byte for byte.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/support/test_support.h"

using testing_support::crlf;
using testing_support::program;
using testing_support::runProgram;
using testing_support::setLocalTime;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// A small file area: two files, a long name and a subdirectory, all with known times.
void makeArea(const TempDir& temp) {
  // The sizes matter later: 1234 and 100000 bytes appear in the long form and are rounded to k in
  // the wide one, and the empty file ties with the directories at size 0.
  writeFile(temp / "area/readme.txt", std::string(1234, 'r'));
  writeFile(temp / "area/PROG.ZIP", std::string(100000, 'z'));
  writeFile(temp / "area/release notes.text", "");
  writeFile(temp / "area/sub/inner.dat", "i");
  // No expected listing contains this name, so the tests that compare the whole output also check
  // that dot files stay out.
  writeFile(temp / "area/.hidden", "h");
  // Times are set after all the writing, because creating an entry updates the modification time
  // of its directory and would undo the times of area and its parent.
  setLocalTime(temp / "area/readme.txt", 1995, 3, 5, 9, 7);
  setLocalTime(temp / "area/PROG.ZIP", 2001, 11, 20, 18, 45);
  setLocalTime(temp / "area/release notes.text", 2099, 1, 31, 0, 0);
  setLocalTime(temp / "area/sub", 1990, 7, 4, 12, 0);
  setLocalTime(temp / "area", 1990, 7, 4, 12, 30);
  // The parent supplies the time of the ".." line, 13:00, which sets it apart from "." at 12:30.
  setLocalTime(temp.path(), 1990, 7, 4, 13, 0);
}

// Dates read day-month-year. Day and hour are padded with a space, month and minute with a zero.
const char* const dotLine = ".            <DIR>      4-07-90  12:30";
const char* const dotDotLine = "..           <DIR>      4-07-90  13:00";
const char* const progLine = "PROG     ZIP   100000  20-11-01  18:45";
const char* const readmeLine = "README   TXT     1234   5-03-95   9:07";
// The name does not fit 8+3, so it is listed under an alias with the extension cut to TEX. The
// year 2099 shows as 99.
const char* const releaseLine = "RELEA~YC TEX        0  31-01-99   0:00";
const char* const subLine = "SUB          <DIR>      4-07-90  12:00";

TEST(Belkun, LongFormSortedByName) {
  TempDir temp;
  makeArea(temp);
  auto result = runProgram(program("belkun"), {"-N"}, temp / "area");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, crlf({dotLine, dotDotLine, progLine, readmeLine, releaseLine, subLine}));
}

TEST(Belkun, WithoutParametersTheCurrentDirectoryInSearchOrder) {
  TempDir temp;
  makeArea(temp);
  const std::map<std::string, const char*> lineOf{{"PROG.ZIP", progLine},
                                                  {"readme.txt", readmeLine},
                                                  {"release notes.text", releaseLine},
                                                  {"sub", subLine}};
  // Unsorted order is whatever the file system returns, so the expected list is built by reading
  // the same directory. The two dot entries are expected first wherever readdir delivers them.
  std::vector<std::string> expected{dotLine, dotDotLine};
  DIR* directory = opendir((temp / "area").c_str());
  ASSERT_NE(directory, nullptr);
  while (dirent* entry = readdir(directory)) {
    // Skips ".", ".." and .hidden by their first character. Any other name missing from the map
    // makes at() throw, which fails the test.
    if (entry->d_name[0] != '.') expected.push_back(lineOf.at(entry->d_name));
  }
  closedir(directory);
  auto result = runProgram(program("belkun"), {}, temp / "area");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, crlf(expected));
}

TEST(Belkun, SortOrdersAndWideForm) {
  TempDir temp;
  makeArea(temp);
  auto bySize = runProgram(program("belkun"), {"area", "-s"}, temp.path());
  // Ties among the size-0 entries depend on the search order; the files after them do not.
  std::string tail = crlf({readmeLine, progLine});
  // Without this check a shorter output would wrap the unsigned subtraction below, and substr
  // would throw instead of reporting a mismatch.
  ASSERT_GE(bySize.output.size(), tail.size());
  EXPECT_EQ(bySize.output.substr(bySize.output.size() - tail.size()), tail);

  // Newest come first: 2001, 1995, then the three directories of the same day in 1990 at 13:00,
  // 12:30 and 12:00.
  auto byTime = runProgram(program("belkun"), {"-T", temp / "area"}, "/");
  // 2099 has the top bit of the stamp set, so it counts as the oldest.
  EXPECT_EQ(byTime.output, crlf({progLine, readmeLine, dotDotLine, dotLine, subLine, releaseLine}));

  // Sizes round up to whole k: 100000 / 1024 is 97.7 and shows as 98k, 1234 bytes as 2k, 0 as 0k.
  // A row holds four entries, and the unfilled last row has no line end.
  auto wide = runProgram(program("belkun"), {"-wn", temp / "area/"}, "/");
  EXPECT_EQ(wide.output,
            ".             DIR   ..            DIR   PROG     ZIP  98k   README   TXT   2k\r\n"
            "RELEA~YC TEX   0k   SUB           DIR   ");
}

TEST(Belkun, DosPathsAndPatterns) {
  TempDir temp;
  // Must come before makeArea: adding work to the temporary directory later would change the time
  // that the ".." line is expected to show.
  testing_support::makeDirs(temp / "work");
  makeArea(temp);
  std::string dosArea = "c:" + temp.path() + "\\AREA";
  std::replace(dosArea.begin(), dosArea.end(), '/', '\\');
  auto zip = runProgram(program("belkun"), {dosArea + "\\*.zip"}, "/");
  EXPECT_EQ(zip.output, crlf({progLine}));
  // The path goes into SUB and back out, in capitals that differ from the names on disk, and
  // README without an extension still finds readme.txt.
  auto readme = runProgram(program("belkun"), {"AREA\\SUB\\..\\README"}, temp.path());
  EXPECT_EQ(readme.output, crlf({readmeLine}));
  // An alias printed by a listing is accepted back as a pattern.
  auto alias = runProgram(program("belkun"), {"RELEA~YC.*", "-N"}, temp / "area");
  EXPECT_EQ(alias.output, crlf({releaseLine}));
  // The catalog builder's own command line, through the shell and its redirection.
  auto scan = runProgram(
      "/bin/sh", {"-c", program("belkun") + " ..\\\\AREA\\\\*.* -N > BBSZORB.QAL"}, temp / "work");
  // The backslashes were unescaped twice on the way: the C++ literal gives the shell
  // ..\\AREA\\*.*, and the shell passes on ..\AREA\*.*, since no file in work matches it as a
  // glob.
  EXPECT_EQ(scan.status, 0);
  // The output file lies in work, outside the listed directory, so it does not add a line to its
  // own listing.
  EXPECT_EQ(testing_support::readFile(temp / "work/BBSZORB.QAL"),
            crlf({dotLine, dotDotLine, progLine, readmeLine, releaseLine, subLine}));
}

TEST(Belkun, ADeepWorkingDirectoryLeavesTheGivenPathWhole) {
  TempDir temp;
  std::string deep = temp.path();
  // Each pass adds 24 characters while the number has one digit. A temporary path of 20 characters
  // would reach 212 after eight passes.
  for (int i = 0; deep.size() <= 200; ++i) deep += "/a long directory name " + std::to_string(i);
  writeFile(deep + "/SUB/file.txt", "f");
  writeFile(deep + "/sub two/other.txt", "o");
  setLocalTime(deep + "/SUB/file.txt", 1995, 3, 5, 9, 7);
  for (const char* path : {"SUB\\*.*", "sub", "SUB\\FILE.TXT"}) {
    auto result = runProgram(program("belkun"), {path, "-N"}, deep);
    EXPECT_EQ(result.status, 0) << path;
    // Searches for the line instead of comparing everything, because listing the directory can
    // also give dot entries, whose times are not set here.
    EXPECT_NE(result.output.find("FILE     TXT        1   5-03-95   9:07\r\n"), std::string::npos)
        << path << ": " << result.output;
  }
  auto other = runProgram(program("belkun"), {"SUBTW~AF\\*.TXT"}, deep);
  // Compares just the 13 characters of the name columns, as other.txt keeps the time of its
  // creation.
  EXPECT_EQ(other.output.substr(0, 13), "OTHER    TXT ");
}

TEST(Belkun, NothingToListIsNoError) {
  TempDir temp;
  makeArea(temp);
  // Three ways to find nothing: a directory that does not exist, a pattern without a match, and a
  // path that treats a file as a directory.
  for (const char* path : {"missing\\dir\\", "*.EXE", "AREA\\SUB\\INNER.DAT\\X"}) {
    auto result = runProgram(program("belkun"), {path}, temp.path());
    EXPECT_EQ(result.status, 0) << path;
    EXPECT_EQ(result.output, "No matching files\r\n") << path;
  }
}

TEST(Belkun, InvalidOptionListsNothing) {
  TempDir temp;
  // The letter is reported in the case it was typed, even after a valid n. The -q that follows
  // gets no message, so the first invalid option ends the run.
  const std::pair<const char*, const char*> cases[] = {{"-nx", "Invalid option: x\r\n"},
                                                       {"-nX", "Invalid option: X\r\n"},
                                                       {"-N3", "Invalid option: 3\r\n"}};
  for (const auto& [option, message] : cases) {
    auto result = runProgram(program("belkun"), {option, "-q"}, temp.path());
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_EQ(result.output, message) << option;
  }
}

// What the shell sees of a run: the exit status and standard error, standard output sent
// where `redirection` says.
std::string statusAndError(const std::string& arguments, const std::string& redirection,
                           const std::string& directory) {
  // echo and cat write to the shell's own output, so the result is the status on one line and then
  // the error text, whatever happens to belkun's output.
  auto result = runProgram(
      "/bin/sh",
      {"-c", program("belkun") + " " + arguments + " " + redirection + " 2>err; echo $?; cat err"},
      directory);
  return result.output;
}

TEST(Belkun, AListingThatCannotBeWrittenWholeIsAFailure) {
  TempDir temp;
  makeArea(temp);
  // Opening /dev/full succeeds and writing to it fails with ENOSPC, so status 2 depends on belkun
  // noticing the failed write. The calls below repeat this for the other kinds of output.
  EXPECT_EQ(statusAndError("-N", ">/dev/full", temp.path()),
            "2\nbelkun: standard output: No space left on device\n");
  EXPECT_EQ(statusAndError("--help", ">/dev/full", temp.path()),
            "2\nbelkun: standard output: No space left on device\n");
  EXPECT_EQ(statusAndError("--resolve area/prog.zip", ">/dev/full", temp.path()),
            "2\nbelkun: standard output: No space left on device\n");
  EXPECT_EQ(statusAndError("--send area/prog.zip", ">/dev/full", temp.path()),
            "2\nbelkun: standard output: No space left on device\n");
  // The invalid option keeps its own status.
  EXPECT_EQ(statusAndError("-x", ">/dev/full", temp.path()),
            "1\nbelkun: standard output: No space left on device\n");
}

// A directory closed to reading is a failure with the system's cause, not "No matching
// files". Root reads every directory, so as root belkun runs as another account.
TEST(Belkun, ADirectoryThatCannotBeReadIsAFailure) {
  TempDir temp;
  makeArea(temp);
  std::string account;
  if (geteuid() == 0) {
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is not installed";
    account = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  namespace fs = std::filesystem;
  // The other account needs search permission here to reach area. It needs no write permission,
  // because the shell opens err before setpriv changes the user.
  fs::permissions(temp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Read permission is missing for everyone while search remains, so the path resolves and it is
  // reading the entries that fails.
  fs::permissions(temp / "area", fs::perms::owner_write | fs::perms::owner_exec |
                                     fs::perms::group_exec | fs::perms::others_exec);
  auto result = runProgram(
      "/bin/sh", {"-c", account + program("belkun") + " 'AREA\\*.*' -N 2>err; echo $?; cat err"},
      temp.path());
  // Restored before the check, since an ordinary account could not list the directory to empty it
  // while it is unreadable.
  fs::permissions(temp / "area", fs::perms::owner_all);
  EXPECT_EQ(result.output, "3\nbelkun: " + temp.path() + "/area: Permission denied\n");
}

// Standard output a pipe whose reader is gone before belkun starts: the write fails with
// EPIPE instead of killing belkun with SIGPIPE, for a listing and a file sent alike.
TEST(Belkun, AClosedPipeIsAFailedWrite) {
  TempDir temp;
  makeArea(temp);
  const std::string path = program("belkun");
  const std::vector<std::string> listing{path, "area"};
  const std::vector<std::string> sending{path, "--send", "area/PROG.ZIP"};
  // Copies each vector, because posix_spawn wants pointers to modifiable characters and the
  // elements of the list are const.
  for (std::vector<std::string> arguments : {listing, sending}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Closing the read end before the spawn leaves no moment in which a write could still succeed.
    close(ends[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, temp.path().c_str());
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string errorFile = temp / "err";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copy of the write end, so the parent drops its descriptor here.
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Fails if a signal killed the child, which is how SIGPIPE would show. An exit status has
    // meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2) << arguments[1];
    EXPECT_EQ(testing_support::readFile(errorFile), "belkun: standard output: Broken pipe\n")
        << arguments[1];
  }
}

TEST(Belkun, ClosedStandardDescriptorsAreOpenedOnDevNull) {
  TempDir temp;
  makeArea(temp);
  // Closes output, input, and then all three. A descriptor left closed would go to the next file
  // belkun opens, since open takes the lowest free number.
  for (const char* closing : {">&-", "<&- >/dev/null", ">&- 2>&- <&-"}) {
    auto result = runProgram(
        "/bin/sh", {"-c", program("belkun") + " -N area " + closing + "; echo $?"}, temp.path());
    EXPECT_EQ(result.output, "0\n") << closing;
  }
}

TEST(Belkun, HelpAndVersionOnlyAsTheWholeTail) {
  TempDir temp;
  for (const char* word : {"--help", "-h", "/?"}) {
    auto result = runProgram(program("belkun"), {word}, temp.path());
    EXPECT_EQ(result.status, 0) << word;
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(result.output.rfind("Usage: belkun [-NSTW] [path]\n", 0), 0u) << word;
    EXPECT_NE(result.output.find("belkun(1)"), std::string::npos) << word;
  }
  auto version = runProgram(program("belkun"), {"--version"}, temp.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "belkun 1.0\n");
  // Anything more is the command tail as before.
  auto withPath = runProgram(program("belkun"), {"--help", "x"}, temp.path());
  // With a second word the tail is read as options, and the second dash of --help is the first
  // invalid letter.
  EXPECT_EQ(withPath.status, 1);
  EXPECT_EQ(withPath.output, "Invalid option: -\r\n");
  auto upper = runProgram(program("belkun"), {"-H"}, temp.path());
  EXPECT_EQ(upper.output, "Invalid option: H\r\n");
}

}  // namespace
