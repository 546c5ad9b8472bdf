// `kolvar --check` and the run of the built kolvar over one file area: every directory the check
// says does not exist, the run says so too, and the files the check counts are those the run
// catalogues, for names that differ only in letter case, aliases, empty components, a file
// named as a directory and a wildcard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/standard_error.h"
#include "tests/support/test_support.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The lines of `text` that hold `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.find(part) != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(CheckAgreesWithRun, OnEveryEntry) {
  TempDir data;
  for (const char* file : {"AREA/Games/ONE.ZIP", "AREA/Games/TWO.ZIP", "AREA/games/ONLY.ZIP",
                           "AREA/satellite_pictures/X.ZIP", "AREA/UTIL/README",
                           "AREA/same/SAME.TXT", "AREA/same/same.txt", "AREA/d/A.ZIP"}) {
    writeFile(data / file, "x");
  }
  // Games is listed under its alias, games (in small letters) as GAMES.
  writeFile(data / "ZORB.CNF", testing_support::crlf({"reserved", "AREA/", "GAMES/",
                                                      "Games~h8/", "SATEL~FG\\", "/d/",
                                                      "UTIL/README/", "*/", "same/", ""}));
  testing_support::CapturedRun check =
      testing_support::runCapturingError(testing_support::program("kolvar"), {"--check"}, data.path());
  EXPECT_EQ(check.output,
            "ZORB.CNF line 7: directory \"AREA/UTIL/README/\" does not exist\n"
            "ZORB.CNF line 8: directory \"AREA/*/\" does not exist\n"
            "ZORB.CNF: 2 problems\n");

  testing_support::RunResult run =
      testing_support::runProgram(testing_support::program("kolvar"), {}, data.path());
  EXPECT_EQ(linesWith(run.output, "does not exist"),
            (std::vector<std::string>{" Directory \"UTIL/README/\" does not exist",
                                      " Directory \"*/\" does not exist"}));
  // Without the two problems the check counts the files the run catalogues.
  writeFile(data / "ZORB.CNF", testing_support::crlf({"reserved", "AREA/", "GAMES/",
                                                      "Games~h8/", "SATEL~FG\\", "/d/",
                                                      "same/", ""}));
  check = testing_support::runCapturingError(testing_support::program("kolvar"), {"--check"},
                                             data.path());
  EXPECT_EQ(check.output, "ZORB.CNF: 6 directories, 7 files: fine\n");
  std::string catalogue = readFile(data / "ZORB#.DAT");
  EXPECT_EQ(linesWith(catalogue, ":").size(), 7u);
  EXPECT_EQ(linesWith(catalogue, "GAMES/").size(), 1u);
  EXPECT_EQ(linesWith(catalogue, "Games~h8/").size(), 2u);
  EXPECT_EQ(linesWith(catalogue, "same/").size(), 2u);
}

}  // namespace
